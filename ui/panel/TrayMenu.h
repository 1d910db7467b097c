// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QObject>

class LanguageTables;
class PanelActions;

// The tray icon's menu: the panel's actions, the three show and hide commands in a submenu.
class TrayMenu : public QObject
{
    Q_OBJECT

public:
    explicit TrayMenu(const PanelActions& actions, QObject* parent = nullptr);
    ~TrayMenu() override;

    void applyTexts(const LanguageTables& language);

    QMenu* const menu;

private:
    QMenu* m_notesMenu;
};
