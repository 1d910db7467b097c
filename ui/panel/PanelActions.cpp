// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/PanelActions.h"

#include "HotKeyText.h"
#include "LangText.h"
#include "PlainText.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "skin/PanelLook.h"

namespace {
// Keys of the dynamic properties each action carries, so that its caption, hint, hot key and
// language texts can be combined again whenever any one of them changes.
const char* const hotKeyProperty = "memvaraHotKey";
const char* const captionProperty = "memvaraCaption";
const char* const hintProperty = "memvaraHint";
// When this description is not empty, it replaces the text made from the stored hot key value.
const char* const descriptionProperty = "memvaraHotKeyDescription";
const char* const heldProperty = "memvaraHotKeyHeld";
// How the language names a key another program holds, in the menu and in a tool tip.
const char* const heldInMenuProperty = "memvaraHeldInMenu";
const char* const heldInHintProperty = "memvaraHeldInHint";

// The hot key that reaches the action as the user knows it; empty for none.
QString shortcutOf(const QAction* action)
{
    // A missing property converts to 0, which means no hot key.
    const std::int32_t value = action->property(hotKeyProperty).toInt();
    const QString description = action->property(descriptionProperty).toString();
    // The desktop's description wins over the stored value, and with neither the result is empty.
    // For example, value 0 and no description give an empty string, which makes showTexts and
    // toolTipOf leave the shortcut out.
    return !description.isEmpty() ? description : value != 0 ? shownHotKeyText(value) : QString();
}
} // namespace

// Every action is made by make, so each has an object name and belongs to this object.
PanelActions::PanelActions(QObject* parent)
    : QObject(parent), newNote(make("newNote")), quickNote(make("quickNote")),
      clipboardNote(make("clipboardNote")), showScheduled(make("showScheduled")), showAll(make("showAll")),
      hideAll(make("hideAll")), notesEditor(make("notesEditor")), options(make("options")),
      about(make("about")), minimize(make("minimize")), close(make("close")), restore(make("restore"))
{
}

QAction* PanelActions::make(const char* name)
{
    // With this object as parent, Qt frees the action together with PanelActions.
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void PanelActions::setImages(const PanelLook& look)
{
    // The panel buttons' glyphs, in button order; the wide ones hold a disabled state too.
    const std::array<QAction*, 9> byButton{newNote, quickNote,   clipboardNote, showScheduled, showAll,
                                           hideAll, notesEditor, options,       about};
    // Index i of byButton matches look.buttonGlyphs[i], so buttonGlyphs needs at least nine
    // pixmaps.
    for (std::size_t i = 0; i < byButton.size(); ++i) {
        const QPixmap& glyph = look.buttonGlyphs[i];
        QIcon icon;
        // A glyph wider than it is high is read as a strip of states: stateOf with 0 gives the
        // normal image and with 1 the disabled one. A square or tall glyph serves every state.
        if (glyph.width() > glyph.height()) {
            icon.addPixmap(stateOf(glyph, 0), QIcon::Normal);
            icon.addPixmap(stateOf(glyph, 1), QIcon::Disabled);
        } else {
            icon.addPixmap(glyph);
        }
        byButton[i]->setIcon(icon);
    }
    // Minimize and restore share the same image.
    minimize->setIcon(QIcon(look.actionImages[10]));
    restore->setIcon(QIcon(look.actionImages[10]));
    close->setIcon(QIcon(look.actionImages[11]));
}

void PanelActions::applyTexts(const LanguageTables& language)
{
    struct Text
    {
        QAction* action;
        int hint;    // Texts & Hints
        int caption; // Captions; -1 when the action has no menu item
    };
    const Text texts[] = {
        {newNote, Hint::AddNewNote, Caption::AddNewNote},
        {quickNote, Hint::QuickNote, Caption::QuickNote},
        {clipboardNote, Hint::ClipboardNote, Caption::ClipboardNote},
        {showScheduled, Hint::ShowScheduled, Caption::ShowScheduled},
        {showAll, Hint::ShowAll, Caption::ShowAll},
        {hideAll, Hint::HideAll, Caption::HideAll},
        {notesEditor, Hint::NotesEditor, Caption::OpenNotesEditor},
        {options, Hint::Options, Caption::Options},
        {about, Hint::About, Caption::About},
        {minimize, Hint::MinimizeToTray, -1},
        {close, Hint::ClosePanel, Caption::ClosePanel},
        {restore, -1, Caption::Restore},
    };
    for (const Text& t : texts) {
        // Restore has hint -1, so its hint is empty. Minimize has caption -1, so below it takes
        // its hint as its menu caption.
        const QString hint = t.hint >= 0 ? langText(language, language.texts(t.hint)) : QString();
        t.action->setProperty(hintProperty, hint);
        // The held-key wordings are stored on each action, so showTexts and toolTipOf can fill
        // them with the shortcut through arg() without the language tables.
        t.action->setProperty(heldInMenuProperty, programText(language, ProgramText::KeyUnavailableInMenu));
        t.action->setProperty(heldInHintProperty, programText(language, ProgramText::KeyUnavailableInHint));
        // setCaption comes last because it calls showTexts, which reads the hint and held wordings
        // stored just above.
        setCaption(t.action, t.caption >= 0 ? langText(language, language.captions(t.caption)) : hint);
    }
}

void PanelActions::setHotKey(QAction* action, std::int32_t value, const QString& description)
{
    action->setProperty(hotKeyProperty, value);
    action->setProperty(descriptionProperty, description);
    // A new hot key starts as not held, so a key that could be registered loses the unavailable
    // wording.
    action->setProperty(heldProperty, false);
    showTexts(action);
}

void PanelActions::setHeldHotKey(QAction* action, std::int32_t value)
{
    // setHotKey shows the texts with held cleared. Held is then set and the texts shown again, so
    // the value's own key text appears inside the unavailable wording.
    setHotKey(action, value);
    action->setProperty(heldProperty, true);
    showTexts(action);
}

QString PanelActions::hintOf(const QAction* action)
{
    return action->property(hintProperty).toString();
}

void PanelActions::setCaption(QAction* action, const QString& caption)
{
    action->setProperty(captionProperty, caption);
    showTexts(action);
}

void PanelActions::showTexts(QAction* action)
{
    const QString caption = action->property(captionProperty).toString();
    const QString shortcut = shortcutOf(action);
    // The held flag counts only when there is a shortcut to name.
    const bool held = !shortcut.isEmpty() && action->property(heldProperty).toBool();
    // Menus show what follows a tab as the item's shortcut column; a desktop's description of its
    // key is shown as it reads there.
    const QString column = held ? action->property(heldInMenuProperty).toString().arg(shortcut) : shortcut;
    // For example, caption "Options" with shortcut "Ctrl+Alt+O" gives "Options\tCtrl+Alt+O", and
    // without a shortcut the caption stands alone.
    action->setText(shortcut.isEmpty() ? caption : caption + '\t' + plainMenuText(column));
    // The tool tip is rebuilt together with the text, so the menu item and the button name the
    // same key.
    setPlainToolTip(*action, toolTipOf(action));
}

QString PanelActions::toolTipOf(const QAction* action)
{
    const QString hint = hintOf(action);
    const QString shortcut = shortcutOf(action);
    const bool held = !shortcut.isEmpty() && action->property(heldProperty).toBool();
    const QString noted = held ? action->property(heldInHintProperty).toString().arg(shortcut) : shortcut;
    // For example, hint "Quick note" with shortcut "Ctrl+Q" gives "Quick note (Ctrl+Q)". A held
    // key is first wrapped in the held-in-hint wording.
    return shortcut.isEmpty() ? hint : hint + QStringLiteral(" (") + noted + ')';
}
