#include "panel/TrayMenu.h"

#include "LangText.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"

TrayMenu::TrayMenu(const PanelActions& actions, QObject* parent) : QObject(parent), menu(new QMenu)
{
    menu->setObjectName(QStringLiteral("trayMenu"));
    menu->addAction(actions.NewNote);
    menu->addAction(actions.NewQNote);
    menu->addAction(actions.NewCNote);
    m_notesMenu = menu->addMenu(QString());
    m_notesMenu->setObjectName(QStringLiteral("notesMenu"));
    m_notesMenu->addAction(actions.Scheduled);
    m_notesMenu->addAction(actions.ShowAll);
    m_notesMenu->addAction(actions.HideAll);
    menu->addSeparator();
    menu->addAction(actions.Editor);
    menu->addAction(actions.Options);
    menu->addSeparator();
    menu->addAction(actions.About);
    menu->addSeparator();
    menu->addAction(actions.pRestore);
    menu->addAction(actions.pClose);
}

TrayMenu::~TrayMenu()
{
    delete menu;
}

void TrayMenu::applyTexts(const LanguageTables& language)
{
    m_notesMenu->setTitle(langText(language, language.captions(58)));
}
