// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteKey.h"

#include <QMenu>
#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

class LanguageTables;
struct NoteSkin;
struct PanelLook;

// The menu every sticker shares. A sticker opens it for its note; the commands behind the items
// (StickerMenuCommands) find that sticker again through the note's identity, which a reload of the
// notes file while the menu is open does not change (unlike the note's number).
class StickerMenu : public QObject
{
    Q_OBJECT

public:
    StickerMenu(const std::vector<NoteSkin>& skins, QObject* parent = nullptr);
    ~StickerMenu() override;

    // Opens the menu at `at` for the sticker of the note with this key.
    void popupFor(NoteKey note, QPoint at);
    const NoteKey& note() const { return m_note; }
    void setNote(NoteKey note) { m_note = std::move(note); }

    void setImages(const PanelLook& look);
    void applyTexts(const LanguageTables& language);

    QMenu* const menu;
    QMenu* const remindLaterMenu;
    QAction* const remindDefault; // the remind interval of the settings
    QAction* const remind5Minutes;
    QAction* const remind15Minutes;
    QAction* const remind30Minutes;
    QAction* const remindCustom; // the custom remind dialog
    QAction* const editNote;
    QAction* const quickEdit;
    QMenu* const headerAlignMenu;
    QMenu* const textAlignMenu;
    // Left, centre, right.
    const std::array<QAction*, 3> headerAlign;
    const std::array<QAction*, 3> textAlign;
    QAction* const exportText;
    QAction* const print;
    QMenu* const colorMenu;
    QMenu* const skinMenu;
    // The colour items (data 0..8, the scheme) and the skin items (data = skin index).
    std::vector<QAction*> colorItems;
    std::vector<QAction*> skinItems;
    QAction* const tuck;
    QAction* const deleteNote;
    QAction* const closeNote;

private:
    NoteKey m_note;
};
