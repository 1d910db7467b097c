// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "dialogs/EventSoundsGroup.h"
#include "dialogs/HotKeysGroup.h"
#include "dialogs/KeyCaptureField.h"
#include "dialogs/OptionsDialog.h"
#include "hotkeys/VirtualKeys.h"
#include "panel/PanelActions.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The program with its options dialog open on the Others page.
struct OthersRig
{
    // Writes a configuration with Warning=0 before the start, so the run begins from it. Notes are
    // written only when some are given. Each combination in refusedHotKeys goes to start, and
    // registering that combination fails, which is how a key held by another program is made.
    explicit OthersRig(std::vector<std::int32_t> refusedHotKeys = {}, std::vector<Note> notes = {})
    {
        run.writeConfiguration("[General]\r\nWarning=0\r\n");
        if (!notes.empty()) {
            run.writeNotes(std::move(notes));
        }
        EXPECT_TRUE(run.start(std::move(refusedHotKeys)));
    }
    // Each call opens the dialog again on the Others page, so a test can reopen it after OK or
    // Cancel and see what was stored.
    void open() { run.program->showOptions(OptionsDialog::Others); }
    Settings& settings() { return run.program->context().settings; }
    OptionsDialog& dialog() { return run.program->options(); }
    HotKeysGroup& hotKeys() { return dialog().hotKeysGroup(); }
    // Every widget is found by its object name under the dialog, so renaming a widget in the
    // dialog breaks these lookups.
    KeyCaptureField* keyField(const char* row) { return child<KeyCaptureField>(&dialog(), row); }
    QCheckBox* box(const char* name) { return child<QCheckBox>(&dialog(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(&dialog(), name); }
    QLineEdit* soundPath() { return child<QLineEdit>(&dialog(), "soundPathField"); }
    QComboBox* soundEvent() { return child<QComboBox>(&dialog(), "soundEventList"); }

    TestProgram run;
};

// A key press as the X server reports it: the Qt key, the modifiers held and the keysym.
void typeKey(QWidget* field, int key, std::uint32_t keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The keysym goes in as the native virtual key, with scan code and native modifiers both 0,
    // because the field reads the key from the keysym. Only a press is sent, never a release.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, 0, keysym, 0);
    QApplication::sendEvent(field, &press);
}

// A combination is a key code times 65536 plus modifier bits. The tests show 2 for Ctrl (Ctrl+F10
// is 121 * 65536 + 2), 3 for Ctrl with Alt (N with the Ctrl and Alt boxes stores 0x4E * 65536 +
// 3), and 6 for Ctrl with Shift (Ctrl+Shift+V is 86 * 65536 + 6).
constexpr std::int32_t ctrlAltW = 0x57 * 65536 + 3;
constexpr std::int32_t ctrlAltZ = 0x5A * 65536 + 3;

TEST(OptionsHotKeys, ButtonsFillTheRowsAndOkStoresAndRegistersThem)
{
    // Each step is what the test does between opening the dialog and pressing OK.
    enum class Step
    {
        Untouched,
        SetDefault,
        TurnOff
    };
    struct Case
    {
        Step step;
        // The array is indexed in setting order: new note, editor, options, quick note, clipboard
        // note. This is the order the ids 0 to 4 take in the panel tests. The dialog's rows come
        // in another order.
        std::array<std::int32_t, Settings::HotKeyCount> stored; // in setting order
        const char* newNoteText;
    };
    // In setting order, new note gets A with modifier bits 7, which the action shows as
    // Ctrl+Shift+Alt+A. The editor gets 0, so its row is empty. Options gets 123 * 65536 + 3,
    // shown as F12 with Ctrl and Alt. Quick note gets Q with bits 4. Clipboard note gets 0.
    const std::array<std::int32_t, Settings::HotKeyCount> custom{0x41 * 65536 + 7, 0, 123 * 65536 + 3,
                                                                 0x51 * 65536 + 4, 0};
    // The default row is the panel's start-up combinations. For example, 7929858 is 121 * 65536 +
    // 2, the Ctrl+F10 the new-note action then shows, and 5636102 is 86 * 65536 + 6, Ctrl+Shift+V.
    const Case cases[] = {
        {Step::Untouched, custom, "Ctrl+Shift+Alt+A"},
        {Step::SetDefault, {7929858, 7995396, 7995394, 7929856, 5636102}, "Ctrl+F10"},
        {Step::TurnOff, {0, 0, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A fresh rig per case, so one case's OK never leaks into the next.
        OthersRig rig;
        // The settings are set after the start but before the dialog opens, so the rows are filled
        // from these values.
        rig.settings().hotKeys = custom;
        rig.open();
        // Filled from the settings: the options row holds F12 with Ctrl and Alt.
        EXPECT_EQ(rig.keyField("optionsHotKey")->text(), "F12");
        EXPECT_TRUE(rig.box("optionsCtrl")->isChecked());
        EXPECT_TRUE(rig.box("optionsAlt")->isChecked());
        EXPECT_FALSE(rig.box("optionsShift")->isChecked());
        EXPECT_EQ(rig.keyField("newNoteHotKey")->text(), "A");
        EXPECT_EQ(rig.keyField("notesEditorHotKey")->text(), "");
        if (c.step == Step::SetDefault) {
            rig.button("defaultHotKeysButton")->click();
            // The default button only refills the rows. The stored array stays custom until OK.
            EXPECT_EQ(rig.settings().hotKeys, custom) << "only OK changes the settings";
        } else if (c.step == Step::TurnOff) {
            rig.button("turnOffHotKeysButton")->click();
            for (const char* box : {"newNoteShift", "newNoteAlt", "optionsCtrl", "clipboardNoteCtrl"}) {
                EXPECT_FALSE(rig.box(box)->isChecked()) << box;
            }
            EXPECT_EQ(rig.keyField("optionsHotKey")->text(), "");
        }
        // OK writes the rows back into the settings and re-registers them. The action texts are
        // then rebuilt from what registered.
        rig.button("okButton")->click();
        EXPECT_EQ(rig.settings().hotKeys, c.stored);
        const QString newNote = rig.run.program->actions().newNote->text();
        if (c.newNoteText) {
            // A menu action's shortcut follows a tab in its text, so the new-note action must end
            // with a tab and the shortcut's name.
            EXPECT_TRUE(newNote.endsWith(QLatin1Char('\t') + QLatin1String(c.newNoteText)))
                << newNote.toStdString();
        } else {
            // With every row turned off, no action carries a tab, because no shortcut is left to
            // show.
            EXPECT_FALSE(newNote.contains(QLatin1Char('\t'))) << newNote.toStdString();
            EXPECT_FALSE(rig.run.program->actions().options->text().contains(QLatin1Char('\t')));
        }
    }
}

TEST(OptionsHotKeys, KeyFieldHoldsAKeyAloneAndRefusesKeysWithoutAVirtualKey)
{
    OthersRig rig;
    rig.open();
    KeyCaptureField* field = rig.keyField("quickNoteHotKey");
    // F12 has a virtual key, so the field shows it.
    typeKey(field, Qt::Key_F12, 0xffc9);
    EXPECT_EQ(field->text(), "F12");
    // Ctrl+N leaves N alone in the field; the Ctrl box stays as it was.
    typeKey(field, Qt::Key_N, 0x6e, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "N");
    EXPECT_FALSE(rig.box("quickNoteCtrl")->isChecked());
    struct Refused
    {
        int key;
        std::uint32_t keysym;
        Qt::KeyboardModifiers modifiers;
    };
    // None of these maps to a virtual key: each modifier alone, Print, a dead key and a Cyrillic
    // letter. So each press must leave the earlier N in place.
    const Refused refused[] = {
        {Qt::Key_Shift, 0xffe1, Qt::ShiftModifier},   {Qt::Key_Control, 0xffe3, Qt::ControlModifier},
        {Qt::Key_Alt, 0xffe9, Qt::AltModifier},       {Qt::Key_Print, 0xff61, Qt::NoModifier},
        {Qt::Key_Dead_Acute, 0xfe51, Qt::NoModifier}, {0x41a, 0x6cb, Qt::NoModifier}, // a Cyrillic letter
    };
    for (const Refused& r : refused) {
        typeKey(field, r.key, r.keysym, r.modifiers);
        EXPECT_EQ(field->text(), "N") << std::hex << r.keysym;
    }
    rig.box("quickNoteCtrl")->setChecked(true);
    rig.box("quickNoteAlt")->setChecked(true);
    rig.button("okButton")->click();
    // N is 0x4E. The Ctrl and Alt boxes add 3.
    EXPECT_EQ(rig.settings().hotKeys[Settings::HotQuickNote], 0x4E * 65536 + 3);

    // Backspace empties the field: the row is turned off.
    rig.open();
    // Backspace empties the field, and an empty field stores 0 on OK.
    typeKey(rig.keyField("quickNoteHotKey"), Qt::Key_Backspace, 0xff08);
    EXPECT_EQ(rig.keyField("quickNoteHotKey")->text(), "");
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().hotKeys[Settings::HotQuickNote], 0);
}

TEST(OptionsHotKeys, RowsHeldElsewhereOrClashingAreMarked)
{
    // Both Ctrl+Alt+W and Ctrl+Alt+Z fail to register, as if another program held them.
    OthersRig rig({ctrlAltW, ctrlAltZ});
    rig.settings().hotKeys[Settings::HotOptions] = ctrlAltZ;
    rig.open();
    // Shown: the options row's combination is held by another program.
    EXPECT_EQ(rig.hotKeys().mark(4), "In use by another program");
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(rig.hotKeys().mark(row), "") << row;
    }
    // Set in a row: marked at once.
    typeKey(rig.keyField("clipboardNoteHotKey"), Qt::Key_W, 0x77);
    rig.box("clipboardNoteShift")->setChecked(false);
    rig.box("clipboardNoteAlt")->setChecked(true);
    EXPECT_EQ(rig.hotKeys().mark(2), "In use by another program");
    // Two rows with one combination.
    typeKey(rig.keyField("newNoteHotKey"), Qt::Key_F10, 0xffc7);
    rig.box("newNoteCtrl")->setChecked(false);
    EXPECT_EQ(rig.hotKeys().mark(0), "Same as another shortcut");
    EXPECT_EQ(rig.hotKeys().mark(1), "Same as another shortcut");
    rig.box("newNoteShift")->setChecked(true);
    EXPECT_EQ(rig.hotKeys().mark(0), "");
    EXPECT_EQ(rig.hotKeys().mark(1), "");
}

// Answers the next sound file dialog with `path`.
void answerFileDialog(const QString& path)
{
    // The single shot must be queued before the click, because the click blocks inside the file
    // dialog's own event loop. The timer fires there, while that dialog is the active modal
    // widget. A failed ASSERT only leaves the lambda.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        // accept is public on QDialog. The call still dispatches to the file dialog's override.
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST(OptionsHotKeys, WhereTheDesktopKeepsTheShortcutsItsTriggersShowReadOnlyAndItsPressesRunTheCommands)
{
    OthersRig rig;
    FakeHotKeys& keys = *rig.run.hotKeys;
    // The fake reports that the desktop, not the program, keeps the shortcuts.
    keys.desktop = true;
    // The desktop's own words, shown as they read: no markup, no mnemonic.
    const QString trigger = QStringLiteral("<b>Super</b>+&N");
    keys.triggers = {{Settings::HotQuickNote, trigger}};
    // The desktop answered the bind: the menus show its triggers, not the stored combinations.
    keys.onChanged();
    PanelActions& actions = rig.run.program->actions();
    // In an action's text an ampersand marks a mnemonic, so the desktop's & comes out doubled to
    // show as itself. The markup is kept as plain characters.
    EXPECT_TRUE(actions.quickNote->text().endsWith(QStringLiteral("\t<b>Super</b>+&&N")))
        << actions.quickNote->text().toStdString();
    // The desktop gave no trigger for new note, so its action has no shortcut part.
    EXPECT_FALSE(actions.newNote->text().contains(QLatin1Char('\t')))
        << actions.newNote->text().toStdString();

    const auto stored = rig.settings().hotKeys;
    rig.open();
    HotKeysGroup& group = rig.hotKeys();
    EXPECT_EQ(group.fixedText(1), trigger); // the quick-note row
    // Plain text format, so the tags show as characters instead of bold.
    EXPECT_EQ(child<QLabel>(&rig.dialog(), "quickNoteHotKeyFixed")->textFormat(), Qt::PlainText);
    EXPECT_EQ(group.fixedText(0), "(none)");
    for (QWidget* editing : std::initializer_list<QWidget*>{
             rig.keyField("quickNoteHotKey"), rig.box("quickNoteCtrl"), rig.button("defaultHotKeysButton"),
             rig.button("turnOffHotKeysButton")}) {
        EXPECT_FALSE(editing->isVisibleTo(&rig.dialog())) << editing->objectName().toStdString();
    }
    QPushButton* configure = rig.button("configureHotKeysButton");
    ASSERT_TRUE(configure->isVisibleTo(&rig.dialog()));
    // The configure button hands the shortcuts to the desktop. The fake counts each call.
    configure->click();
    EXPECT_EQ(keys.configured, 1);
    rig.button("okButton")->click();
    EXPECT_EQ(rig.settings().hotKeys, stored) << "read-only rows changed the stored hot keys";

    const std::size_t before = rig.run.program->context().notes.count();
    // A press arrives as the setting id, not as a combination.
    keys.onIdActivated(Settings::HotQuickNote);
    EXPECT_EQ(rig.run.program->context().notes.count(), before + 1)
        << "the desktop's press made no quick note";
}

TEST(OptionsHotKeys, WithoutGlobalHotKeysTheRowsNameTheCommandsToBind)
{
    OthersRig rig;
    // The fake hot keys now claim nothing, so the rows show the command lines a user could bind by
    // hand.
    rig.run.hotKeys->registers = false;
    rig.open();
    const char* const commands[] = {"memvara-lite --new-note", "memvara-lite --quick-note",
                                    "memvara-lite --clipboard-note", "memvara-lite --notes-window",
                                    "memvara-lite --options"};
    for (int row = 0; row < hotKeyRowCount; ++row) {
        EXPECT_EQ(rig.hotKeys().fixedText(row), commands[row]);
    }
    EXPECT_FALSE(rig.button("configureHotKeysButton")->isVisibleTo(&rig.dialog()));
    EXPECT_FALSE(rig.keyField("newNoteHotKey")->isVisibleTo(&rig.dialog()));
    // Where the program claims the keys, the rows are its own again.
    rig.button("cancelButton")->click();
    rig.run.hotKeys->registers = true;
    rig.open();
    EXPECT_TRUE(rig.keyField("newNoteHotKey")->isVisibleTo(&rig.dialog()));
    EXPECT_EQ(rig.hotKeys().fixedText(0), "");
}

TEST(OptionsSounds, EditsGoToTheSettingsAtOnceAndLeavingWithoutOkPutsThemBack)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        OthersRig rig;
        // This is a reference to the live settings. The strings below copy the values as they were
        // before the dialog opens.
        const Settings& before = rig.settings();
        const std::string remind = before.soundRemind, late = before.soundLate, vip = before.soundVip,
                          showDefault = before.soundDefault;
        rig.open();
        // Event 0 is the reminder sound. Index 1 is late, 2 the default sound and 3 the VIP one,
        // as the steps below use them.
        EXPECT_EQ(rig.soundEvent()->currentIndex(), 0);
        EXPECT_EQ(rig.soundPath()->text().toStdString(), remind);

        rig.soundPath()->clear();
        // Each typed character goes into the settings at once, before any OK.
        QTest::keyClicks(rig.soundPath(), "/tmp/ring.wav");
        EXPECT_EQ(rig.settings().soundRemind, "/tmp/ring.wav");
        EXPECT_TRUE(rig.dialog().eventSoundsGroup().soundsChanged());
        rig.button("testSoundButton")->click();
        // The test button plays whatever path the field holds now.
        EXPECT_EQ(rig.run.sounds->played.back(), "/tmp/ring.wav");

        const QString wav = rig.run.dir.path() + "/late.wav";
        // Creates an empty file, so the file dialog has an existing file to select.
        QFile(wav).open(QIODevice::WriteOnly);
        rig.soundEvent()->setCurrentIndex(1);
        answerFileDialog(wav);
        rig.button("browseSoundButton")->click();
        EXPECT_EQ(rig.settings().soundLate, wav.toStdString());

        rig.soundEvent()->setCurrentIndex(3);
        // Changed behind the dialog, so the check after the default button shows it replaces the
        // value whatever it was.
        rig.settings().soundVip = "/elsewhere.wav";
        rig.button("defaultSoundButton")->click();
        EXPECT_EQ(rig.settings().soundVip, before.defaultSounds[3]);
        EXPECT_EQ(rig.soundPath()->text().toStdString(), before.defaultSounds[3]);

        // Closing the window and pressing Cancel must both put every edited sound back.
        if (closeBox) {
            rig.dialog().close();
        } else {
            rig.button("cancelButton")->click();
        }
        EXPECT_EQ(rig.settings().soundRemind, remind);
        EXPECT_EQ(rig.settings().soundLate, late);
        EXPECT_EQ(rig.settings().soundDefault, showDefault);
        EXPECT_EQ(rig.settings().soundVip, vip);
    }
}

TEST(OptionsSounds, OkCarriesANewDefaultSoundIntoNotesAndStickers)
{
    Note played = stickerNote("played");
    // This note plays the same file as the old default sound. The other note plays a file of its
    // own.
    played.playSound = 1;
    played.soundFile = "/s/old.wav";
    Note other = stickerNote("other", 400);
    other.playSound = 1;
    other.soundFile = "/s/other.wav";
    // Both notes are written before the start, so both appear as stickers.
    OthersRig rig({}, {played, other});
    ASSERT_EQ(rig.run.program->stickers().entries().size(), 2u);
    rig.settings().soundDefault = "/s/old.wav";
    rig.open();
    // Event 2 is the default sound.
    rig.soundEvent()->setCurrentIndex(2);
    rig.soundPath()->clear();
    QTest::keyClicks(rig.soundPath(), "/s/new.wav");
    rig.button("okButton")->click();

    EXPECT_EQ(rig.settings().soundDefault, "/s/new.wav");
    // Reading the notes back from disk shows that OK saved the change, not just the note in
    // memory. Only the note that played the old default takes the new path. The other keeps its
    // own.
    const NoteList stored = rig.run.reload();
    ASSERT_EQ(stored.count(), 2u);
    EXPECT_EQ(stored.at(0).note().soundFile.str(), "/s/new.wav");
    EXPECT_EQ(stored.at(1).note().soundFile.str(), "/s/other.wav");
    EXPECT_EQ(rig.run.sticker(0).note.soundFile, "/s/new.wav");
    EXPECT_EQ(rig.run.sticker(1).note.soundFile, "/s/other.wav");
}

TEST(OptionsSounds, CancelLeavesNotesCfgAsBeforeTheDialogThoughItWasWrittenMeanwhile)
{
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled);
        OthersRig rig;
        // Reads notes.cfg afresh on each call.
        const auto stored = [&rig] {
            QFile file(rig.run.paths.dataDir + "notes.cfg");
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        };
        // The page the dialog opens on is remembered whatever the dialog's end; it stays the same here.
        rig.settings().optionsTab = OptionsDialog::Others;
        rig.run.program->context().writeConfiguration();
        const QByteArray before = stored();
        rig.open();
        rig.soundPath()->clear();
        QTest::keyClicks(rig.soundPath(), "/tmp/trial.wav");
        // Something else writes notes.cfg while the trial sound is in the settings.
        rig.run.program->context().writeConfiguration();
        // Proves the trial path really reached the file, so a restored file after Cancel means
        // something.
        ASSERT_TRUE(stored().contains("/tmp/trial.wav"));
        if (cancelled) {
            rig.button("cancelButton")->click();
            // Compared as strings, so a mismatch prints the file contents.
            EXPECT_EQ(QString::fromLatin1(stored()).toStdString(), QString::fromLatin1(before).toStdString());
        } else {
            rig.button("okButton")->click();
            EXPECT_TRUE(stored().contains("/tmp/trial.wav"));
        }
    }
}

} // namespace
