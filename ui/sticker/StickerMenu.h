// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// (StickerMenuCommands) find that sticker again through noteId().
class StickerMenu : public QObject
{
    Q_OBJECT

public:
    StickerMenu(const std::vector<NoteSkin>& skins, QObject* parent = nullptr);
    ~StickerMenu() override;

    // Opens the menu at `at` for the sticker of note `id`.
    void popupFor(std::int32_t id, QPoint at);
    std::int32_t noteId() const { return m_noteId; }
    void setNoteId(std::int32_t id) { m_noteId = id; }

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
    std::int32_t m_noteId = 0;
};
