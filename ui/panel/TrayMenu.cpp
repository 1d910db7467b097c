// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/TrayMenu.h"

#include "LangText.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

// The actions are only added here, not handed over: a QMenu that adds a QAction does not take
// ownership of it, so they outlive this menu.
TrayMenu::TrayMenu(const PanelActions& actions, QObject* parent) : QObject(parent), menu(new QMenu)
{
    menu->setObjectName(QStringLiteral("trayMenu"));
    menu->addAction(actions.newNote);
    menu->addAction(actions.quickNote);
    menu->addAction(actions.clipboardNote);
    // The submenu's title stays empty until applyTexts sets it from the language tables.
    m_notesMenu = menu->addMenu(QString());
    m_notesMenu->setObjectName(QStringLiteral("notesMenu"));
    m_notesMenu->addAction(actions.showScheduled);
    m_notesMenu->addAction(actions.showAll);
    m_notesMenu->addAction(actions.hideAll);
    menu->addSeparator();
    menu->addAction(actions.notesEditor);
    menu->addAction(actions.options);
    menu->addSeparator();
    menu->addAction(actions.about);
    menu->addSeparator();
    menu->addAction(actions.restore);
    menu->addAction(actions.close);
}

TrayMenu::~TrayMenu()
{
    // The QMenu was made without a Qt parent, so nothing else deletes it; deleting it also deletes
    // the notes submenu that addMenu made its child.
    delete menu;
}

// Only the submenu title is set here; the other entries show their actions' own texts.
void TrayMenu::applyTexts(const LanguageTables& language)
{
    m_notesMenu->setTitle(langText(language, language.captions(Caption::NotesMenu)));
}
