#pragma once

#include <QObject>

class LanguageTables;
class Settings;
class NoteWindow;
class PanelMenus;
class QRecursiveMutex;
class QWidget;
class StickerList;
class NoteList;
struct PanelLook;

// The commands of the menu every sticker shares. Each finds its sticker again through the note id
// the sticker wrote into the menu's tag, and does nothing when that sticker is gone.
class StickerMenuCommands : public QObject
{
    Q_OBJECT

public:
    StickerMenuCommands(PanelMenus& menus, StickerList& stickers, Settings& settings, NoteList& notes, LanguageTables& language,
                        const PanelLook& look, QRecursiveMutex& lock, QObject* parent);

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

    PanelMenus& m_menus;
    StickerList& m_stickers;
    Settings& settings;
    NoteList& notes;
    LanguageTables& language;
    const PanelLook& m_look;
    QRecursiveMutex& m_lock;
};
