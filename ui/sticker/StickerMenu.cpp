#include "sticker/StickerMenu.h"

#include "LangText.h"
#include "model/NoteSkin.h"
#include "settings/LanguageTables.h"
#include "skin/PanelLook.h"

#include <QActionGroup>

namespace {

QAction* item(QMenu* menu, const char* name)
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* submenu(QMenu* menu, const char* name)
{
    QMenu* sub = menu->addMenu(QString());
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

// Three exclusive, checkable items: left, centre, right.
std::array<QAction*, 3> alignmentItems(QMenu* menu, const char* prefix)
{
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

StickerMenu::StickerMenu(const std::vector<NoteSkin>& skins, QObject* parent)
    : QObject(parent), menu(new QMenu), remindLaterMenu(submenu(menu, "remindLater")),
      remindDefault(item(remindLaterMenu, "remindDefault")),
      remind5Minutes(item(remindLaterMenu, "remind5Minutes")),
      remind15Minutes(item(remindLaterMenu, "remind15Minutes")),
      remind30Minutes(item(remindLaterMenu, "remind30Minutes")),
      remindCustom(item(remindLaterMenu, "remindCustom")), onTop(item(menu, "onTop")),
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
    for (int k = 0; k < 9; ++k) {
        QAction* a = colorMenu->addAction(QString());
        a->setData(k);
        a->setCheckable(true);
        colorItems.push_back(a);
    }
    for (std::size_t k = 0; k < skins.size(); ++k) {
        QAction* a = skinMenu->addAction(QString::fromStdString(skins[k].name));
        a->setData(static_cast<int>(k));
        a->setCheckable(true);
        skinItems.push_back(a);
    }
}

StickerMenu::~StickerMenu()
{
    delete menu;
}

void StickerMenu::popupFor(std::int32_t id, QPoint at)
{
    m_noteId = id;
    menu->popup(at);
}

void StickerMenu::setImages(const PanelLook& look)
{
    const std::pair<QAction*, int> images[] = {
        {remindLaterMenu->menuAction(), 2},
        {onTop, 3},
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
    const auto caption = [&](int index) { return langText(language, language.captions(index)); };
    const std::pair<QAction*, QString> texts[] = {
        {onTop, caption(47)},           {quickEdit, caption(68)},
        {remindDefault, caption(49)},   {remind5Minutes, caption(49)},
        {remind15Minutes, caption(50)}, {remind30Minutes, caption(51)},
        {remindCustom, caption(156)},   {headerAlign[0], caption(163)},
        {textAlign[0], caption(163)},   {headerAlign[1], caption(164)},
        {textAlign[1], caption(164)},   {headerAlign[2], caption(165)},
        {textAlign[2], caption(165)},   {exportText, caption(52)},
        {print, caption(73)},           {tuck, caption(53)},
        {deleteNote, caption(54)},      {closeNote, caption(55)},
    };
    for (const auto& [action, text] : texts) {
        action->setText(text);
    }
    remindLaterMenu->setTitle(caption(48));
    headerAlignMenu->setTitle(langText(language, language.texts(55)));
    textAlignMenu->setTitle(langText(language, language.texts(56)));
    colorMenu->setTitle(caption(69));
    skinMenu->setTitle(caption(70));
    for (std::size_t k = 0; k < colorItems.size(); ++k) {
        // Schemes 0..6 have consecutive captions; Violet and Other were added later elsewhere.
        const int index = k < 7 ? 332 + static_cast<int>(k) : (k == 7 ? 349 : 339);
        colorItems[k]->setText(caption(index));
    }
}
