// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QObject>

#include <array>
#include <cstdint>

class LanguageTables;
struct PanelLook;

// The panel's actions: each drives a speed button of the panel and an item of the tray menu, and
// five of them a global hot key. A tray-menu item shows its action's text, a button its tool tip:
// the hint, followed by the hot key that reaches the action.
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
    // The global hot key that reaches `action` (a stored hot key value, 0 for none), named beside
    // its menu caption and in its tool tip, in the language of Qt's translation at the time; where
    // the desktop decides the key, its `description` is named instead.
    void setHotKey(QAction* action, std::int32_t value, const QString& description = {});
    // The hot key `value` was meant to reach `action` but another program holds it: it is named
    // as unavailable.
    void setHeldHotKey(QAction* action, std::int32_t value);
    // The hint alone, without the hot key: what screen readers call the action's button.
    static QString hintOf(const QAction* action);
    // The tool tip's text: the hint, followed by the hot key that reaches the action.
    static QString toolTipOf(const QAction* action);

private:
    QAction* make(const char* name);
    void setCaption(QAction* action, const QString& caption);
    void showTexts(QAction* action);
};
