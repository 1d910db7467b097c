// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/StickerMenu.h"

#include "LangText.h"
#include "PlainText.h"
#include "model/NoteSkin.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "skin/PanelLook.h"

#include <QActionGroup>

namespace {

QAction* item(QMenu* menu, const char* name)
{
    // The action starts without text; the object name identifies it, and applyTexts sets the text
    // later.
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* submenu(QMenu* menu, const char* name)
{
    // Both the submenu and its menu action carry the name, so either can be found by it.
    QMenu* sub = menu->addMenu(QString());
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

// Three exclusive, checkable items: left, centre, right.
std::array<QAction*, 3> alignmentItems(QMenu* menu, const char* prefix)
{
    // The group is parented to the menu and gives the three items their exclusive check. The names
    // join prefix and side, e.g. "headerAlign" gives headerAlignLeft, headerAlignCentre and
    // headerAlignRight.
    auto* group = new QActionGroup(menu);
    std::array<QAction*, 3> items{};
    const std::array<const char*, 3> sides{"Left", "Centre", "Right"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = item(menu, (QByteArray(prefix) + sides[i]).constData());
        items[i]->setCheckable(true);
        group->addAction(items[i]);
    }
    return items;
}

} // namespace

// Members initialise in the header's declaration order, which here matches the order items appear
// in the menu, so reordering fields reorders the menu. Each comma expression adds a separator
// before its group. The top menu has no parent and is owned by this object.
StickerMenu::StickerMenu(const std::vector<NoteSkin>& skins, QObject* parent)
    : QObject(parent), menu(new QMenu), remindLaterMenu(submenu(menu, "remindLater")),
      remindDefault(item(remindLaterMenu, "remindDefault")),
      remind5Minutes(item(remindLaterMenu, "remind5Minutes")),
      remind15Minutes(item(remindLaterMenu, "remind15Minutes")),
      remind30Minutes(item(remindLaterMenu, "remind30Minutes")),
      remindCustom(item(remindLaterMenu, "remindCustom")), editNote(item(menu, "editNote")),
      quickEdit(item(menu, "quickEdit")),
      headerAlignMenu((menu->addSeparator(), submenu(menu, "headerAlign"))),
      textAlignMenu(submenu(menu, "textAlign")), headerAlign(alignmentItems(headerAlignMenu, "headerAlign")),
      textAlign(alignmentItems(textAlignMenu, "textAlign")),
      exportText((menu->addSeparator(), item(menu, "exportText"))), print(item(menu, "print")),
      colorMenu((menu->addSeparator(), submenu(menu, "color"))), skinMenu(submenu(menu, "skin")),
      tuck((menu->addSeparator(), item(menu, "tuck"))), deleteNote(item(menu, "deleteNote")),
      closeNote(item(menu, "closeNote"))
{
    menu->setObjectName(QStringLiteral("stickerMenu"));
    // Nine colour items carry the scheme index 0..8 as data; their texts come in applyTexts.
    for (int k = 0; k < 9; ++k) {
        QAction* a = colorMenu->addAction(QString());
        a->setData(k);
        a->setCheckable(true);
        colorItems.push_back(a);
    }
    for (std::size_t k = 0; k < skins.size(); ++k) {
        // Skin texts are set here from the skin names, unlike the other items, and the data is the
        // index into skins.
        QAction* a = skinMenu->addAction(plainMenuText(QString::fromStdString(skins[k].name)));
        a->setData(static_cast<int>(k));
        a->setCheckable(true);
        skinItems.push_back(a);
    }
}

StickerMenu::~StickerMenu()
{
    // Submenus and actions made by addMenu and addAction belong to this menu and go with it.
    delete menu;
}

void StickerMenu::popupFor(NoteKey note, QPoint at)
{
    // The key is stored before popup, which returns at once, so item handlers read it later
    // through note().
    m_note = std::move(note);
    menu->popup(at);
}

void StickerMenu::setImages(const PanelLook& look)
{
    // Each action is paired with an index into look.menuImages; the highest index is 10, so at
    // least eleven images are needed.
    const std::pair<QAction*, int> images[] = {
        {remindLaterMenu->menuAction(), 2},
        {editNote, 3},
        {quickEdit, 9},
        {exportText, 8},
        {print, 10},
        {tuck, 1},
        {deleteNote, 7},
        {closeNote, 0},
    };
    for (const auto& [action, index] : images) {
        action->setIcon(QIcon(look.menuImages[static_cast<std::size_t>(index)]));
    }
}

void StickerMenu::applyTexts(const LanguageTables& language)
{
    // Looks the index up in the captions table and passes it through langText.
    const auto caption = [&](int index) { return langText(language, language.captions(index)); };
    const std::pair<QAction*, QString> texts[] = {
        {editNote, caption(Caption::EditNote)},
        {quickEdit, caption(Caption::QuickEditor)},
        {remindDefault, caption(Caption::Remind5Minutes)},
        {remind5Minutes, caption(Caption::Remind5Minutes)},
        {remind15Minutes, caption(Caption::Remind15Minutes)},
        {remind30Minutes, caption(Caption::Remind30Minutes)},
        {remindCustom, caption(Caption::CustomDateTime)},
        {headerAlign[0], caption(Caption::AlignLeft)},
        {textAlign[0], caption(Caption::AlignLeft)},
        {headerAlign[1], caption(Caption::AlignCenter)},
        {textAlign[1], caption(Caption::AlignCenter)},
        {headerAlign[2], caption(Caption::AlignRight)},
        {textAlign[2], caption(Caption::AlignRight)},
        {exportText, caption(Caption::SaveTextToFile)},
        {print, caption(Caption::PrintNote)},
        {tuck, caption(Caption::TuckSticker)},
        {deleteNote, caption(Caption::DeletePermanently)},
        {closeNote, caption(Caption::CloseSticker)},
    };
    for (const auto& [action, text] : texts) {
        action->setText(text);
    }
    remindLaterMenu->setTitle(caption(Caption::RemindLater));
    // The alignment submenu titles come from the texts table, not the captions.
    headerAlignMenu->setTitle(langText(language, language.texts(Hint::HeaderAlignment)));
    textAlignMenu->setTitle(langText(language, language.texts(Hint::TextAlignment)));
    colorMenu->setTitle(caption(Caption::Color));
    skinMenu->setTitle(caption(Caption::Skin));
    // With nine colour items, SchemeNames.at is read for 0..8 and throws if it holds fewer.
    for (std::size_t k = 0; k < colorItems.size(); ++k) {
        colorItems[k]->setText(caption(Caption::SchemeNames.at(k)));
    }
}
