/*
 * Builds the tray menu from the panel's actions and the sticker menu from nameless items of its
 * own, which are later found again by object name. The constructor must run before setImages and
 * applyTexts, because both reach the sticker menu's items only through findChild or findChildren
 * on those names. Colour and skin items carry their number in data(), and the two menus are owned
 * and freed by this object.
 */
#include "panel/PanelMenus.h"

#include "LangText.h"
#include "model/NoteSkin.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"
#include "skin/PanelLook.h"

#include <QActionGroup>

PanelMenus::PanelMenus(const PanelActions& actions, const std::vector<NoteSkin>& skins, QObject* parent)
    : QObject(parent), PopupMenu1(new QMenu), PopupMenu2(new QMenu)
{
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(actions.NewNote);
    PopupMenu1->addAction(actions.NewQNote);
    PopupMenu1->addAction(actions.NewCNote);
    // submenu gives the submenu and its menu action the same object name.
    Action1 = submenu(PopupMenu1, "Action1");
    Action1->addAction(actions.Scheduled);
    Action1->addAction(actions.ShowAll);
    Action1->addAction(actions.HideAll);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actions.Editor);
    PopupMenu1->addAction(actions.Options);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actions.About);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actions.pRestore);
    PopupMenu1->addAction(actions.pClose);

    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Remindlater1 = submenu(PopupMenu2, "Remindlater1");
    // The items start without text; applyTexts later gives each its caption by these names.
    for (const char* name : {"N5min1", "N10min1", "N151", "N30min1", "Customdateandtime1"}) {
        item(Remindlater1, name);
    }
    item(PopupMenu2, "Ontop1");
    item(PopupMenu2, "Quickedit1");
    PopupMenu2->addSeparator();
    Headalignment1 = submenu(PopupMenu2, "Headalignment1");
    Textalignment1 = submenu(PopupMenu2, "Textalignment1");
    for (auto [menu, names] :
         {std::pair{Headalignment1, std::array{"AlignLeft1", "Center1", "AlignRight1"}},
          std::pair{Textalignment1, std::array{"AlignLeft2", "Center2", "AlignRight2"}}}) {
        // The group belongs to the submenu and makes its three checkable items exclusive: checking
        // one clears the other two.
        auto* group = new QActionGroup(menu);
        for (const char* name : names) {
            QAction* a = item(menu, name);
            a->setCheckable(true);
            group->addAction(a);
        }
    }
    PopupMenu2->addSeparator();
    item(PopupMenu2, "Exporttotext1");
    item(PopupMenu2, "Printnote1");
    PopupMenu2->addSeparator();
    Color1 = submenu(PopupMenu2, "Color1");
    // Nine colour items with tags 0..8 in data(); their texts come from applyTexts.
    for (int k = 0; k < 9; ++k) {
        QAction* a = Color1->addAction(QString());
        a->setData(k);
        a->setCheckable(true);
        colorItems.push_back(a);
    }
    Skin1 = submenu(PopupMenu2, "Skin1");
    // Each skin item's tag is its position in `skins`, and its text is the skin's name, which
    // applyTexts leaves alone.
    for (std::size_t k = 0; k < skins.size(); ++k) {
        QAction* a = Skin1->addAction(QString::fromStdString(skins[k].name));
        a->setData(static_cast<int>(k));
        a->setCheckable(true);
        skinItems.push_back(a);
    }
    PopupMenu2->addSeparator();
    item(PopupMenu2, "Hidenote1");
    item(PopupMenu2, "Permanentlydelete1");
    item(PopupMenu2, "Close2");
}

PanelMenus::~PanelMenus()
{
    delete PopupMenu1;
    delete PopupMenu2;
}

QAction* PanelMenus::item(QMenu* menu, const char* name)
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* PanelMenus::submenu(QMenu* menu, const char* name)
{
    QMenu* sub = menu->addMenu(QString());
    sub->setObjectName(QString::fromLatin1(name));
    // Naming the menu action as well lets findChild<QAction*> in setImages find "Remindlater1" and
    // give the submenu's entry an icon.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

void PanelMenus::setImages(const PanelLook& look)
{
    const std::pair<const char*, int> images[] = {
        {"Remindlater1", 2}, {"Ontop1", 3},    {"Quickedit1", 9},         {"Exporttotext1", 8},
        {"Printnote1", 10},  {"Hidenote1", 1}, {"Permanentlydelete1", 7}, {"Close2", 0},
    };
    for (const auto& [name, index] : images) {
        // A name that is not found is skipped, and imageList4 must be long enough for every index
        // in the table above.
        if (auto* a = PopupMenu2->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setIcon(QIcon(look.imageList4[static_cast<std::size_t>(index)]));
        }
    }
}

void PanelMenus::applyTexts(const LanguageTables& language)
{
    const auto caption = [&](int index) { return langText(language, language.captions(index)); };
    Action1->setTitle(caption(58));

    // N5min1 and N10min1 share one caption index, and the left, centre and right items of both
    // alignment submenus share theirs.
    const std::pair<const char*, QString> texts[] = {
        {"Ontop1", caption(47)},
        {"Quickedit1", caption(68)},
        {"N5min1", caption(49)},
        {"N10min1", caption(49)},
        {"N151", caption(50)},
        {"N30min1", caption(51)},
        {"Customdateandtime1", caption(156)},
        {"AlignLeft1", caption(163)},
        {"AlignLeft2", caption(163)},
        {"Center1", caption(164)},
        {"Center2", caption(164)},
        {"AlignRight1", caption(165)},
        {"AlignRight2", caption(165)},
        {"Exporttotext1", caption(52)},
        {"Printnote1", caption(73)},
        {"Hidenote1", caption(53)},
        {"Permanentlydelete1", caption(54)},
        {"Close2", caption(55)},
    };
    for (const auto& [name, text] : texts) {
        // findChildren searches the submenus too, and every action with the name receives the
        // text.
        for (QAction* a : PopupMenu2->findChildren<QAction*>(QString::fromLatin1(name))) {
            a->setText(text);
        }
    }
    Remindlater1->setTitle(caption(48));
    Headalignment1->setTitle(langText(language, language.texts(55)));
    Textalignment1->setTitle(langText(language, language.texts(56)));
    Color1->setTitle(caption(69));
    Skin1->setTitle(caption(70));
    for (std::size_t k = 0; k < colorItems.size(); ++k) {
        // Schemes 0..6 have consecutive captions; Violet and Other were added later elsewhere.
        const int index = k < 7 ? 332 + static_cast<int>(k) : (k == 7 ? 349 : 339);
        colorItems[k]->setText(caption(index));
    }
}
