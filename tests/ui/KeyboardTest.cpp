#include "TestSupport.h"

#include "dialogs/FindDialog.h"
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
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <memory>

namespace {

template <typename T> T* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// The name a screen reader says: the one given, else what Qt makes of the control.
QString spokenName(QWidget* widget)
{
    if (!widget->accessibleName().isEmpty()) {
        return widget->accessibleName();
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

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
    activate(window);
    QWidget* const first = QApplication::focusWidget();
    std::vector<QWidget*> visited;
    QWidget* at = first;
    for (int step = 0; step < 150 && at != nullptr; ++step) {
        if (visited.empty() || visited.back() != at) {
            visited.push_back(at);
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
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
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* radio = qobject_cast<QRadioButton*>(w);
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr &&
            (radio == nullptr || radio->isChecked())) {
            stops.push_back(w);
        }
    }
    return stops;
}

// The program with a sticker on the desktop.
struct Rig
{
    Rig()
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

NoteEditor* openNewNoteEditor(Rig& rig)
{
    rig.actions().newNote->trigger();
    return shownWindow<NoteEditor>();
}

OptionsDialog* openOptionsPage(Rig& rig, int page)
{
    rig.context().settings.alphaAvailable = true;
    rig.actions().options->trigger();
    OptionsDialog& options = rig.run.program->options();
    options.findChild<QTabWidget*>(QStringLiteral("optionsPages"))->setCurrentIndex(page);
    return &options;
}

struct WalkCase
{
    const char* window;
    std::function<QWidget*(Rig&)> open;
    std::vector<std::string> expected;
};

} // namespace

TEST(Keyboard, TabVisitsEveryControlOfEveryWindowInReadingOrder)
{
    // Owned by the test where the program does not keep the window.
    std::unique_ptr<QWidget> own;
    Note remindNote = stickerNote("Dentist");
    remindNote.alarm.schedule.setRemindOn(1);
    NoteEntry remindStored;
    // The walks start at the first focus and end where Tab comes round to it again.
    const std::vector<std::string> editorWalk{
        "Text (First Line - Header):", "Include Modification Date", "Position:", "General", "Color scheme:",
        "Background", "Header", "Text", "1/25", "On Top", "VIP", "Play Sound With Alarm:", "Quick Alarm Settings",
        "OK", "Cancel", "Main", "Header Alignment", "Text Alignment"};
    const std::vector<WalkCase> cases{
        {"note editor", openNewNoteEditor, editorWalk},
        {"default-note editor",
         [&own](Rig& rig) {
             own = std::make_unique<NoteEditor>(rig.context(), rig.run.program->stickers(), EditorMode::DefaultNote,
                                                rig.context().notes.defaultNote, nullptr);
             return own.get();
         },
         editorWalk},
        {"notes window",
         [](Rig& rig) {
             rig.actions().notesEditor->trigger();
             return shownWindow<NotesWindow>();
         },
         {"Notes DataBase", "New", "Edit", "Delete", "Search", "Close"}},
        {"find",
         [](Rig& rig) {
             rig.run.program->notesWindow().showFindDialog();
             return shownWindow<FindDialog>();
         },
         {"Find What:", "Match Whole String Only", "Cancel"}},
        {"options general",
         [](Rig& rig) { return openOptionsPage(rig, OptionsDialog::General); },
         {"Start with the desktop session", "Minimize Toolbar on startup", "Warn me before deleting notes permanently",
          "Language:", "Time Between Reminders", "Classical (Old)", "Show All", "Currently Scheduled Tasks", "Hide All",
          "Select Header Font", "Select Text Font", "Transparency", "Min level:", "Max level:", "Speed:",
          "Text Font...", "Add Signature", "Add Signature", "Help Pages", "OK", "Cancel", "Help", "General"}},
        {"options others",
         [](Rig& rig) { return openOptionsPage(rig, 1); },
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
         [](Rig& rig) { return openOptionsPage(rig, 2); },
         {"Installed skins:", "Set skins directory...", "Random skin on start",
          "Warn me before deleting skin permanently", "Author:", "Author's e-mail:", "ICQ:", "Comments:", "Import...",
          "Help on Skins", "Help Pages", "OK", "Cancel", "Help", "Skin Browser"}},
        {"options about",
         [](Rig& rig) { return openOptionsPage(rig, 3); },
         {"Click here!", "Help on stickers", "Open the help pages", "Help Pages", "OK", "Cancel", "Help", "About"}},
        {"remind",
         [&](Rig& rig) {
             own = std::make_unique<RemindDialog>(rig.context().language, remindNote, &remindStored, testNow);
             return own.get();
         },
         {"Activate Reminders", "Select Date To View Note", "Select Time To View Note", "OK", "Cancel"}},
        {"language",
         [&own](Rig& rig) {
             own = std::make_unique<LanguageDialog>(rig.context().language);
             return own.get();
         },
         {"Select your preferred language:", "Select", "Cancel"}},
        {"panel",
         [](Rig& rig) { return &rig.run.program->panel(); },
         {"Add New Note", "Add Quick Note", "Add New Note With Clipboard Text", "Show All Currently Scheduled Tasks",
          "Show All Notes", "Hide All Visible Notes", "Notes Editor", "Options", "About...", "Minimize To Tray",
          "Close"}},
        {"sticker",
         [](Rig& rig) { return &rig.run.sticker(0); },
         {"Toggle Always On Top", "Edit Note", "Permanently Delete Sticker", "Remind Later", "Hide", "Close"}},
        {"quick edit",
         [](Rig& rig) {
             rig.run.sticker(0).startQuickEdit();
             return &rig.run.sticker(0);
         },
         {"Text (First Line - Header):", "OK", "Cancel", "Toggle Always On Top", "Edit Note", "Permanently Delete Sticker",
          "Remind Later", "Hide", "Close"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.window);
        Rig rig;
        QWidget* window = c.open(rig);
        ASSERT_NE(window, nullptr);
        const std::vector<QWidget*> visited = tabWalk(window);
        std::vector<std::string> names;
        for (QWidget* w : visited) {
            names.push_back(spokenName(w).toStdString());
            EXPECT_FALSE(spokenName(w).isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        EXPECT_EQ(names, c.expected);
        for (QWidget* stop : tabStops(window)) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), stop), visited.end())
                << "not reached: " << stop->metaObject()->className() << " " << stop->objectName().toStdString();
        }
        own.reset();
    }
}
