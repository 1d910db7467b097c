#pragma once

#include <QMenu>
#include <QObject>

#include <vector>

class LanguageTables;
class PanelActions;
struct PanelLook;
struct NoteSkin;

// The tray menu (PopupMenu1) and the menu every sticker shares (PopupMenu2), owned by the panel.
// Sticker commands find their sticker through the note id the sticker writes into `stickerNoteId`
// before it opens the menu.
class PanelMenus : public QObject
{
    Q_OBJECT

public:
    PanelMenus(const PanelActions& actions, const std::vector<NoteSkin>& skins, QObject* parent);
    ~PanelMenus() override;

    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    int stickerNoteId = 0;

    // The colour items (tag 0..8) and the skin items (tag = skin index) of the sticker menu.
    std::vector<QAction*> colorItems;
    std::vector<QAction*> skinItems;

    void setImages(const PanelLook& look);
    void applyTexts(const LanguageTables& language);

private:
    QAction* item(QMenu* menu, const char* name);
    QMenu* submenu(QMenu* menu, const char* name);

    QMenu* Action1;
    QMenu* Remindlater1;
    QMenu* Headalignment1;
    QMenu* Textalignment1;
    QMenu* Color1;
    QMenu* Skin1;
};
