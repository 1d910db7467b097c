// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "dialogs/FindDialog.h"
#include "dialogs/ImportDialog.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NotesWindow.h"
#include "dialogs/NotesWindowOwner.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RemindDialog.h"
#include "model/NoteEntry.h"
#include "panel/MainPanel.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "sticker/NoteWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

namespace {

// The name a screen reader says: the one given, else what Qt makes of the control.
QString spokenName(QWidget* widget)
{
    // An empty name is still returned when neither source gives one, and the walk test reports
    // that control by class and object name.
    if (!widget->accessibleName().isEmpty()) {
        return widget->accessibleName();
    }
    // Qt builds the name from what the control shows, such as a button's text or its buddy label,
    // when none was given explicitly.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Key clicks from the tests go to the focus widget of the active window, so each window is shown
// and made active before any key is sent. A failed wait is only an expectation, so the test goes
// on and reports the later mismatches too.
void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// The controls Tab visits from the window's first focus until it comes round again. A label with a
// link keeps the focus for a second Tab (the link itself); it counts once.
std::vector<QWidget*> tabWalk(QWidget* window)
{
    // Activation comes first so that focusWidget is the window's first focus, the point the walk
    // must return to.
    activate(window);
    QWidget* const first = QApplication::focusWidget();
    std::vector<QWidget*> visited;
    QWidget* at = first;
    // The 150-step cap ends a walk whose focus chain never comes back to the first control, and a
    // null focus widget ends it as well.
    for (int step = 0; step < 150 && at != nullptr; ++step) {
        // Only a repeat of the control just visited is dropped, which is the label-with-link case.
        // The same control reached again later is kept, so the walk can still show a loop.
        if (visited.empty() || visited.back() != at) {
            visited.push_back(at);
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        // The size check matters when the first focus is a label with a link. Its first Tab keeps
        // the focus on the label, so focus equals first while only one control is recorded, and
        // without the check the walk would stop there.
        if (at == first && visited.size() > 1) {
            break;
        }
    }
    return visited;
}

// What Tab should reach: shown, enabled controls that take focus by Tab; of a group of round
// buttons only the chosen one, the arrow keys move within the group.
std::vector<QWidget*> tabStops(QWidget* window)
{
    // findChildren searches the whole widget tree, so controls inside tab pages and group boxes
    // count too. isVisible is false for those on hidden tab pages.
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* radio = qobject_cast<QRadioButton*>(w);
        // A control with a focus proxy hands its focus to the proxy, so only the proxy is
        // expected. Unchecked round buttons are skipped because Tab enters a group at its chosen
        // button.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->focusProxy() == nullptr && (radio == nullptr || radio->isChecked())) {
            stops.push_back(w);
        }
    }
    return stops;
}

// The program with a sticker on the desktop.
struct KeyboardRig
{
    // One sticker note is written before start, so every rig has sticker(0) on the desktop and the
    // notes count starts at one.
    KeyboardRig()
    {
        run.writeNotes({stickerNote("Shopping")});
        EXPECT_TRUE(run.start());
    }
    ProgramContext& context() { return run.program->context(); }
    PanelActions& actions() { return run.program->actions(); }
    QByteArray stored(const char* name) const
    {
        QFile file(run.paths.dataDir + name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    TestProgram run;
};

// Returns null when no editor came up, which each caller checks before use.
NoteEditor* openNewNoteEditor(KeyboardRig& rig)
{
    rig.actions().newNote->trigger();
    return shownWindow<NoteEditor>();
}

// The flag is set before the options open, so the controls that depend on it are part of the
// window the walk sees. The page is chosen after the dialog is triggered, through the tab widget
// named "optionsPages".
OptionsDialog* openOptionsPage(KeyboardRig& rig, int page)
{
    rig.context().settings.alphaAvailable = true;
    rig.actions().options->trigger();
    OptionsDialog& options = rig.run.program->options();
    options.findChild<QTabWidget*>(QStringLiteral("optionsPages"))->setCurrentIndex(page);
    return &options;
}

// One row of the walk table: a label for the failure trace, a function that opens the window and
// returns it, and the spoken names expected in Tab order.
struct WalkCase
{
    const char* window;
    std::function<QWidget*(KeyboardRig&)> open;
    std::vector<std::string> expected;
};

} // namespace

TEST(Keyboard, TabVisitsEveryControlOfEveryWindowInReadingOrder)
{
    // Owned by the test where the program does not keep the window.
    std::unique_ptr<QWidget> own;
    // A reminder is switched on here so the remind dialog opens with its reminder controls in use.
    Note remindNote = stickerNote("Dentist");
    remindNote.alarm.schedule.setRemindOn(1);
    // The walks start at the first focus and end where Tab comes round to it again.
    const std::vector<std::string> editorWalk{"Text (First Line - Header):",
                                              "Include Modification Date",
                                              "Position:",
                                              "General",
                                              "Color scheme:",
                                              "Background",
                                              "Header",
                                              "Text",
                                              "1/25",
                                              "On Top",
                                              "VIP",
                                              "Play Sound With Alarm:",
                                              "Quick Alarm Settings",
                                              "OK",
                                              "Cancel",
                                              "Main",
                                              "Header Alignment",
                                              "Text Alignment"};
    const std::vector<WalkCase> cases{
        {"note editor", openNewNoteEditor, editorWalk},
        {"default-note editor",
         [&own](KeyboardRig& rig) {
             // The program does not own this editor, so it lives in own and is destroyed at the
             // end of its case.
             own = std::make_unique<NoteEditor>(rig.context(), rig.run.program->stickers(),
                                                EditorMode::DefaultNote, rig.context().notes.defaultNote,
                                                nullptr);
             return own.get();
         },
         editorWalk},
        {"notes window",
         [](KeyboardRig& rig) {
             rig.actions().notesEditor->trigger();
             return shownWindow<NotesWindow>();
         },
         {"Notes DataBase", "New", "Edit", "Delete", "Search", "Import Notes\u2026", "Close"}},
        {"find",
         [](KeyboardRig& rig) {
             // The find dialog is opened through the notes window, since that is where the program
             // offers it.
             rig.run.program->notesWindow().showFindDialog();
             return shownWindow<FindDialog>();
         },
         {"Find What:", "Match Whole String Only", "Cancel"}},
        {"options general",
         [](KeyboardRig& rig) { return openOptionsPage(rig, OptionsDialog::General); },
         {"Start with the desktop session",
          "Minimize Toolbar on startup",
          "Warn me before deleting notes permanently",
          "Language:",
          "Time Between Reminders",
          "Classical (Old)",
          "Show All",
          "Currently Scheduled Tasks",
          "Hide All",
          "Select Header Font",
          "Select Text Font",
          "Transparency",
          "Min level:",
          "Max level:",
          "Speed:",
          "Text Font...",
          "Add Signature",
          "Add Signature",
          "Help Pages",
          "OK",
          "Cancel",
          "Help",
          "General"}},
        {"options others",
         [](KeyboardRig& rig) { return openOptionsPage(rig, 1); },
         {"Create New Note:",
          "Create New Note: Shift",
          "Create New Note: Alt",
          "Create New Note: Ctrl",
          "Create Quick Note:",
          "Create Quick Note: Shift",
          "Create Quick Note: Alt",
          "Create Quick Note: Ctrl",
          "Create 'Clipboard' Note:",
          "Create 'Clipboard' Note: Shift",
          "Create 'Clipboard' Note: Alt",
          "Create 'Clipboard' Note: Ctrl",
          "Open Notes Editor:",
          "Open Notes Editor: Shift",
          "Open Notes Editor: Alt",
          "Open Notes Editor: Ctrl",
          "Options Menu:",
          "Options Menu: Shift",
          "Options Menu: Alt",
          "Options Menu: Ctrl",
          "Turn Off Shortcuts",
          "Set Default",
          "Event:",
          "Sound Path:",
          "Set Default",
          "Test",
          "Browse...",
          "Change...",
          "Reset To Default Settings",
          "Use random color for each note",
          "Use random position for each note",
          "Turn On Quick Editor For 'Clipboard' Notes",
          "Help Pages",
          "OK",
          "Cancel",
          "Help",
          "Others"}},
        {"options skins",
         [](KeyboardRig& rig) { return openOptionsPage(rig, 2); },
         {"Installed skins:", "Set skins directory...", "Random skin on start",
          "Warn me before deleting skin permanently", "Author:", "Author's e-mail:", "ICQ:", "Comments:",
          "Import...", "Help on Skins", "Help Pages", "OK", "Cancel", "Help", "Skin Browser"}},
        {"options about",
         [](KeyboardRig& rig) { return openOptionsPage(rig, 3); },
         {"Click here!", "Help on stickers", "Open the help pages",
          "GNU General Public License, version 3 or later", "Help Pages", "OK", "Cancel", "Help", "About"}},
        {"remind",
         [&](KeyboardRig& rig) {
             // testNow fixes the clock, so the date and time controls start from a known value.
             own = std::make_unique<RemindDialog>(rig.context().language, remindNote, testNow);
             return own.get();
         },
         {"Activate Reminders", "Select Date To View Note", "Select Time To View Note", "OK", "Cancel"}},
        {"language",
         [&own](KeyboardRig& rig) {
             own = std::make_unique<LanguageDialog>(rig.context().language);
             return own.get();
         },
         {"Select your preferred language:", "Select", "Cancel"}},
        {"import",
         [&own](KeyboardRig& rig) {
             // Sticky's notes found in a configuration folder of the test's own.
             QTemporaryDir config;
             // The file is laid out as "sticky/notes.json" under the temporary configuration
             // folder and holds one group named "G" with one note.
             QDir(config.path()).mkpath(QStringLiteral("sticky"));
             QFile notes(config.filePath(QStringLiteral("sticky/notes.json")));
             notes.open(QIODevice::WriteOnly);
             notes.write(R"({"G": [{"text": "a"}]})");
             notes.close();
             // The old value of the variable is saved, including whether it was set at all, so it
             // can be restored exactly and does not leak into later cases.
             const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
             const QByteArray before = qgetenv("XDG_CONFIG_HOME");
             qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
             // The variable points at the temporary folder only while the dialog is being
             // constructed. The folder is also deleted when this lambda returns, so the notes must
             // be found during construction.
             own = std::make_unique<ImportDialog>(rig.context(), nullptr);
             if (wasSet) {
                 qputenv("XDG_CONFIG_HOME", before);
             } else {
                 qunsetenv("XDG_CONFIG_HOME");
             }
             activate(own.get());
             return own.get();
         },
         {"Notes found", "Import", "From file\u2026", "Close"}},
        {"panel",
         [](KeyboardRig& rig) { return &rig.run.program->panel(); },
         {"Add New Note", "Add Quick Note", "Add New Note With Clipboard Text",
          "Show All Currently Scheduled Tasks", "Show All Notes", "Hide All Visible Notes", "Notes Editor",
          "Options", "About...", "Minimize To Tray", "Close"}},
        {"sticker",
         [](KeyboardRig& rig) { return &rig.run.sticker(0); },
         {"Toggle Always On Top", "Edit Note", "Permanently Delete Sticker", "Remind Later", "Hide",
          "Close"}},
        {"quick edit",
         [](KeyboardRig& rig) {
             // Quick edit is started before the walk, so the walk begins at its text box and then
             // reaches the sticker's own buttons.
             rig.run.sticker(0).startQuickEdit();
             return &rig.run.sticker(0);
         },
         {"Text (First Line - Header):", "OK", "Cancel", "Toggle Always On Top", "Edit Note",
          "Permanently Delete Sticker", "Remind Later", "Hide", "Close"}},
    };
    // Each case gets a fresh rig, so windows and settings from one case cannot change the walk of
    // the next.
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.window);
        KeyboardRig rig;
        QWidget* window = c.open(rig);
        ASSERT_NE(window, nullptr);
        const std::vector<QWidget*> visited = tabWalk(window);
        std::vector<std::string> names;
        for (QWidget* w : visited) {
            names.push_back(spokenName(w).toStdString());
            // A control that Tab reaches but that has no spoken name is reported by class and
            // object name.
            EXPECT_FALSE(spokenName(w).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        EXPECT_EQ(names, c.expected);
        // This is a one-way check: every expected stop must be reached, while a control that is
        // visited but not expected is caught only by the name comparison above.
        for (QWidget* stop : tabStops(window)) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), stop), visited.end())
                << "not reached: " << stop->metaObject()->className() << " "
                << stop->objectName().toStdString();
        }
        // The owned window is destroyed while the rig is still alive, because the window was built
        // on the rig's context.
        own.reset();
    }
}

namespace {

// A window opened with something changed in it that it would store.
struct KeyCase
{
    // The label in the trace, together with the key, names the failing case.
    const char* window;
    std::function<QWidget*(KeyboardRig&)> openAndChange;
    int key;
    // Whether the change reached the program once the key closed the window.
    std::function<bool(KeyboardRig&, QWidget*)> stored;
    bool expectStored;
};

} // namespace

// Each row pairs a window with Esc or Enter. The stored check then says whether the change made in
// the window reached the program.
TEST(Keyboard, EscCancelsEveryDialogAndEnterPressesItsDefaultButton)
{
    std::unique_ptr<QDialog> own;
    Note remindNote = stickerNote("Dentist");
    // The typed text makes the note worth storing. Enter on the text box would add a line instead
    // of pressing OK, so the Tab moves off it first.
    const auto typedNote = [](KeyboardRig& rig) -> QWidget* {
        NoteEditor* editor = openNewNoteEditor(rig);
        activate(editor);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Milk"));
        // Off the text box, where Enter starts a new line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return editor;
    };
    // The count is greater than one only if the editor added a note, because the rig already holds
    // the sticker note (1 before, 2 after Enter).
    const auto noteAdded = [](KeyboardRig& rig, QWidget*) { return rig.context().notes.count() > 1; };
    const auto tickedAutoRun = [](KeyboardRig& rig) -> QWidget* {
        rig.actions().options->trigger();
        activate(&rig.run.program->options());
        // Space toggles the first focus of the options, the autostart box that starts the General
        // walk.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return &rig.run.program->options();
    };
    // The box shows the ticked value still after the dialog has gone.
    const auto autoRunStored = [](KeyboardRig& rig, QWidget* w) {
        // The box keeps its toggled state after the dialog closes. After Enter the setting matches
        // it and the check is true. After Esc the setting keeps its old value, differs from the
        // box, and the check is false.
        return rig.context().settings.autoRun == child<QCheckBox>(w, "autoRun")->isChecked();
    };
    // The remind dialog opens ticked: Enter alone sets the reminder.
    const auto tickedReminder = [&](KeyboardRig& rig) -> QWidget* {
        own = std::make_unique<RemindDialog>(rig.context().language, remindNote, testNow);
        return own.get();
    };
    const auto reminderStored = [&](KeyboardRig&, QWidget*) {
        // A value of 1 means the dialog's reminder reached the note.
        return remindNote.alarm.schedule.remindOn() == 1;
    };
    const auto language = [&](KeyboardRig& rig) -> QWidget* {
        own = std::make_unique<LanguageDialog>(rig.context().language);
        return own.get();
    };
    const auto defaultNote = [&](KeyboardRig& rig) -> QWidget* {
        own = std::make_unique<NoteEditor>(rig.context(), rig.run.program->stickers(),
                                           EditorMode::DefaultNote, rig.context().notes.defaultNote, nullptr);
        return own.get();
    };
    const auto accepted = [](KeyboardRig&, QWidget* w) {
        // The cast assumes every window checked this way is a QDialog, which holds for the
        // default-note editor and the language dialog.
        return qobject_cast<QDialog*>(w)->result() == QDialog::Accepted;
    };
    // Windows with nothing to store are always expected false here. Their rows only test that the
    // key closes them.
    const auto nothing = [](KeyboardRig&, QWidget*) { return false; };
    const std::vector<KeyCase> cases{
        {"note editor", typedNote, Qt::Key_Escape, noteAdded, false},
        {"note editor", typedNote, Qt::Key_Return, noteAdded, true},
        {"default-note editor", defaultNote, Qt::Key_Escape, accepted, false},
        {"options", tickedAutoRun, Qt::Key_Escape, autoRunStored, false},
        {"options", tickedAutoRun, Qt::Key_Return, autoRunStored, true},
        {"remind", tickedReminder, Qt::Key_Escape, reminderStored, false},
        {"remind", tickedReminder, Qt::Key_Return, reminderStored, true},
        {"language", language, Qt::Key_Escape, accepted, false},
        {"language", language, Qt::Key_Return, accepted, true},
        {"notes window",
         [](KeyboardRig& rig) -> QWidget* {
             rig.actions().notesEditor->trigger();
             return shownWindow<NotesWindow>();
         },
         Qt::Key_Escape, nothing, false},
        {"find",
         [](KeyboardRig& rig) -> QWidget* {
             rig.run.program->notesWindow().showFindDialog();
             activate(shownWindow<FindDialog>());
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Shop"));
             return shownWindow<FindDialog>();
         },
         Qt::Key_Escape, nothing, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.key == Qt::Key_Escape ? " Esc" : " Enter"));
        KeyboardRig rig;
        // The guarded pointer turns null if the key also deletes the window, so the checks below
        // never touch a deleted widget.
        const QPointer<QWidget> window = c.openAndChange(rig);
        ASSERT_NE(window, nullptr);
        activate(window);
        // The key goes to the focus widget, as a real press would. Enter then reaches the default
        // button through the dialog's own key handling.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(c.key));
        // The window must be gone either way: deleted, or hidden.
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        EXPECT_EQ(c.stored(rig, window), c.expectStored);
        // The owned dialog is released before the next case builds a new rig.
        own.reset();
    }
}

TEST(Keyboard, SkinDrawnButtonsShowTheKeyboardFocusAndPressOnSpaceAndEnter)
{
    KeyboardRig rig;
    NoteWindow& sticker = rig.run.sticker(0);
    activate(&sticker);
    auto* pin = child<QToolButton>(&sticker, "PinnedButton");
    auto* edit = child<QToolButton>(&sticker, "EditButton");
    // The first focus comes with the window, not from the keyboard: no frame yet.
    ASSERT_EQ(QApplication::focusWidget(), pin);
    const QImage pinPlain = pin->grab().toImage();
    const QImage editPlain = edit->grab().toImage();
    QTest::keyClick(pin, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // After Tab the edit button's image must differ from its baseline, which shows that keyboard
    // focus is drawn.
    EXPECT_NE(edit->grab().toImage(), editPlain);
    QTest::keyClick(edit, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), pin);
    EXPECT_NE(pin->grab().toImage(), pinPlain);
    // Once focus has left the edit button, its frame must go away again, and the image must match
    // the baseline exactly.
    EXPECT_EQ(edit->grab().toImage(), editPlain);

    // Space presses the pin button, which switches the note from on top (1) to not on top (0). The
    // unpin button that then stands in for it must respond to Enter and switch it back to 1.
    QTest::keyClick(pin, Qt::Key_Space);
    EXPECT_EQ(sticker.note.onTop, 0);
    auto* unpin = child<QToolButton>(&sticker, "UnpinnedButton");
    unpin->setFocus(Qt::TabFocusReason);
    QTest::keyClick(unpin, Qt::Key_Return);
    EXPECT_EQ(sticker.note.onTop, 1);
}

TEST(Keyboard, ThePositionMapShowsTheFocusAndTheArrowsMoveTheNote)
{
    KeyboardRig rig;
    // The sticker's note: a fixed place and colours, where a new note may get random ones.
    rig.run.sticker(0).openEditor();
    auto* editor = shownWindow<NoteEditor>();
    ASSERT_NE(editor, nullptr);
    activate(editor);
    auto* map = child<QWidget>(editor, "positionMap");
    // The note's background colour is how rectOnMap picks the note's rectangle out of the map's
    // pixels.
    const std::uint32_t back = editor->workNote().backColor;
    const QRect before = rectOnMap(editor, back);
    const QImage plain = map->grab().toImage();
    // Tab is pressed until the map has focus, so its focus frame comes from the keyboard.
    while (QApplication::focusWidget() != map) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_NE(map->grab().toImage(), plain);
    // A plain arrow moves the note by 1 and a Shift arrow moves it by 10. From a top-left of (x,
    // y), Left then Shift+Down gives (x-1, y+10).
    QTest::keyClick(map, Qt::Key_Left);
    QTest::keyClick(map, Qt::Key_Down, Qt::ShiftModifier);
    // Measured without the focus frame, whose dots may share the note's colour.
    QTest::keyClick(map, Qt::Key_Tab);
    EXPECT_EQ(rectOnMap(editor, back).topLeft(), before.topLeft() + QPoint(-1, 10));
}
