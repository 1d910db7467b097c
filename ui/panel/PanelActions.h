// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QObject>

#include <array>

class LanguageTables;
struct PanelLook;

// The panel's actions: each drives a speed button of the panel and an item of the tray menu, and
// five of them a global hot key. A tray-menu item shows its action's text, a button its hint.
class PanelActions : public QObject
{
    Q_OBJECT

public:
    explicit PanelActions(QObject* parent);

    QAction* newNote;
    QAction* quickNote;
    QAction* clipboardNote;
    QAction* showScheduled;
    QAction* showAll;
    QAction* hideAll;
    QAction* notesEditor;
    QAction* options;
    QAction* about;
    QAction* minimize;
    QAction* close;
    QAction* restore;

    void setImages(const PanelLook& look);
    // Menu captions and hints from the language tables, followed by each action's shortcut text.
    void applyTexts(const LanguageTables& language);
    // The text of the global hot key that reaches `action`, shown beside its menu caption; empty
    // when it has none.
    void setShortcutText(QAction* action, const QString& text);

private:
    QAction* make(const char* name);
    void setCaption(QAction* action, const QString& caption);
};
