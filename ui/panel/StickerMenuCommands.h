// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class NoteWindow;
class StickerList;
class StickerMenu;
struct ProgramContext;

// The commands of the menu every sticker shares. Each finds its sticker again through the key
// (identity) of the note the menu was opened for, and does nothing when that sticker is gone.
class StickerMenuCommands : public QObject
{
    Q_OBJECT

public:
    StickerMenuCommands(StickerMenu& menu, StickerList& stickers, ProgramContext& context,
                        QObject* parent = nullptr);

    // Runs each time the menu opens: captions, alignment marks, checks and the default item.
    void prepare();
    void postpone(int minutes);
    void customRemind();
    void setColor(int scheme);
    void setSkin(int skin);
    void setAlignment(bool header, std::uint8_t value);

private:
    NoteWindow* findSticker() const;
    void saveNotes();

    StickerMenu& m_menu;
    StickerList& m_stickers;
    ProgramContext& m_ctx;
    // Where the last export or print to a file went: the next one starts there.
    QString m_exportFolder;
};
