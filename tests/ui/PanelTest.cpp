// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "dialogs/LanguageDialog.h"
#include "panel/MainPanel.h"
#include "panel/PanelActions.h"
#include "panel/TrayMenu.h"
#include "settings/LanguageTables.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerMenu.h"
#include "text/CodePage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// F10 is key code 121 (a plain 121 * 65536 triggers the quick note below), and 2 is Ctrl. The
// tests pass this as refused, so its registration fails.
constexpr std::int32_t ctrlF10 = 121 * 65536 + 2;

} // namespace

TEST(Panel, HotKeysRegisterInOrderAndOnlyRegisteredOnesShowTheirShortcut)
{
    TestProgram panel;
    ASSERT_TRUE(panel.start({ctrlF10}));
    // Options, Editor, New note, Quick note, Clipboard note.
    EXPECT_EQ(panel.hotKeys->order, (std::vector<int>{2, 1, 0, 3, 4}));

    PanelActions& a = panel.program->actions();
    // Another program holds Ctrl+F10: named, but as unavailable.
    EXPECT_EQ(a.newNote->text(), "Add New Note\tCtrl+F10 (unavailable)");
    EXPECT_EQ(a.quickNote->text(), "'Quick' Note\tF10");
    EXPECT_EQ(a.clipboardNote->text(), "'Clipboard' Note\tCtrl+Shift+V");
    EXPECT_EQ(a.notesEditor->text(), "Notes Editor\tShift+F11");
    EXPECT_EQ(a.options->text(), "Options\tCtrl+F11");
    EXPECT_EQ(a.restore->text(), "Restore");
    // A button's tool tip names the hot key that reaches it, when it has one.
    EXPECT_EQ(a.notesEditor->toolTip(), "Notes Editor (Shift+F11)");
    EXPECT_EQ(a.newNote->toolTip(), "Add New Note (Ctrl+F10, unavailable)");
}

TEST(Panel, AHeldDefaultHotKeyIsToldOnceEver)
{
    const auto heldMessages = [] {
        int found = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // Only visible boxes whose text opens with the held combination are counted.
            found += box != nullptr && box->isVisible() && box->text().startsWith("Ctrl+F10:") ? 1 : 0;
        }
        return found;
    };
    TestProgram panel;
    ASSERT_TRUE(panel.start({ctrlF10}));
    EXPECT_EQ(heldMessages(), 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            box->close();
        }
    }
    // Runs the pending deferred deletions, so nothing queued for deletion during the first run is
    // left when the program is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    panel.program.reset();
    // Same paths and the same refusal. The second start shows no message, so the first one is
    // remembered across starts.
    ASSERT_TRUE(panel.start({ctrlF10}));
    EXPECT_EQ(heldMessages(), 0);
}

TEST(Panel, AHotKeyTriggersItsCommand)
{
    TestProgram panel;
    ASSERT_TRUE(panel.start());
    PanelActions& a = panel.program->actions();
    std::vector<QString> triggered;
    for (QAction* action : {a.newNote, a.quickNote, a.clipboardNote, a.notesEditor, a.options}) {
        QObject::connect(action, &QAction::triggered,
                         [&triggered, action] { triggered.push_back(action->objectName()); });
    }
    // Traced: 121 * 65536 is plain F10, the quick note. 86 * 65536 + 6 is Ctrl+Shift+V, the
    // clipboard note. 122 * 65536 + 2 is Ctrl+F11, the options. 65 * 65536 is plain A, which no
    // row holds, so it triggers nothing.
    for (const std::int32_t value : {121 * 65536, 86 * 65536 + 6, 122 * 65536 + 2, 65 * 65536}) {
        panel.hotKeys->onActivated(value);
    }
    EXPECT_EQ(triggered, (std::vector<QString>{"quickNote", "clipboardNote", "options"}));
}

TEST(Panel, ButtonsMenusAndTextsAreInPlace)
{
    TestProgram panel;
    ASSERT_TRUE(panel.start());
    const MainPanel& view = panel.program->panel();
    EXPECT_EQ(view.size(), QSize(228, 46));
    EXPECT_EQ(view.windowTitle(), "Memvara Lite Panel");

    auto* editor = view.findChild<QToolButton*>("notesEditorButton");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), QRect(156, 20, 23, 23));
    EXPECT_EQ(editor->toolTip(), "Notes Editor (Shift+F11)");
    EXPECT_EQ(editor->accessibleName(), "Notes Editor");

    QStringList tray;
    for (QAction* item : panel.program->trayMenu().menu->actions()) {
        // Keeps only the text before the tab, so shortcut names don't enter the comparison.
        // Separators are written as dashes.
        tray << (item->isSeparator() ? "-" : item->text().section('\t', 0, 0));
    }
    EXPECT_EQ(tray, (QStringList{"Add New Note", "'Quick' Note", "'Clipboard' Note", "Notes", "-",
                                 "Notes Editor", "Options", "-", "About...", "-", "Restore", "Close"}));
    const StickerMenu& menu = panel.program->stickerMenu();
    ASSERT_EQ(menu.colorItems.size(), 9u);
    EXPECT_EQ(menu.colorItems[7]->text(), "Violet");
    EXPECT_EQ(menu.colorItems[8]->text(), "Other");
    ASSERT_EQ(menu.skinItems.size(), 4u);
    EXPECT_EQ(menu.skinItems[1]->text(), "Bubbles");
    EXPECT_EQ(menu.closeNote->text(), "Close");
}

TEST(Panel, ADamagedNotesFileIsKeptAsideNotDeleted)
{
    TestProgram panel;
    QFile notes(panel.paths.dataDir + "notes.lst");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The length is given as 26, counting the two letters, the embedded zero byte and the 23
    // garbage characters. Without it, writing a C string would stop at the zero byte.
    notes.write("ZQ\0garbage garbage garbage", 26);
    notes.close();
    // The two message boxes are modal; answer them as soon as they show.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    closer.start(20);
    // The damaged file makes the start fail. The file is then renamed with a .damaged suffix
    // instead of being removed.
    EXPECT_FALSE(panel.start());
    EXPECT_FALSE(QFile::exists(panel.paths.dataDir + "notes.lst"));
    EXPECT_TRUE(QFile::exists(panel.paths.dataDir + "notes.lst.damaged"));
}

namespace {

// This is the name the language file declares and the configuration stores.
const char germanName[] = "Deutsche (German)";
// The list shows German by its own name; the stored name stays as other versions have it.
const char germanShown[] = "Deutsch (German)";
const QString russianShown = QString::fromUtf8("Русский (Russian)");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray languageFile(const QByteArray& name, const QByteArray& captions)
{
    // A file that loads: a header with Version=1, the given language name, Count=402, and caption
    // lines numbered by id.
    return "[Program]\r\nName=Memvara Lite\r\nVersion=1\r\nLanguage=" + name +
           "\r\n[Captions]\r\nCount=402\r\n" + captions;
}

// A language folder with German, Russian and traditional Chinese files that load, and a Dutch one of
// another version.
void writeLanguages(const QString& langDir)
{
    QDir().mkpath(langDir);
    writeFile(langDir + "German.txt",
              languageFile(germanName, "18=Sprache:\r\n56=Neue Notiz\r\n94=Ausw\xe4hlen\r\n"));
    writeFile(langDir + "Russian.txt",
              languageFile("\xd0\xf3\xf1\xf1\xea\xe8\xe9 (Russian)", "56=\xcd\xee\xe2\xe0\xff\r\n"));
    // The Dutch file declares Version=2 and has no captions, so it is left out of the list.
    writeFile(langDir + "Dutch.txt",
              "[Program]\r\nName=Memvara Lite\r\nVersion=2\r\nLanguage=Nederlands (Dutch)\r\n");
    writeFile(langDir + "ChineseBig5.txt", languageFile("\xc1"
                                                        "c\xc5\xe9\xa4\xa4\xa4\xe5 (Chinese Traditional)",
                                                        "56=x\r\n"));
}

QStringList itemsOf(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.itemText(i);
    }
    return items;
}

} // namespace

TEST(LanguageDialog, OffersEnglishAndTheLanguagesWhoseFilesLoad)
{
    QTemporaryDir dir;
    const QString langDir = dir.path() + "/Lang/";
    writeLanguages(langDir);
    // The folder goes in as an encoded path, the form the tables read.
    LanguageTables language(QFile::encodeName(langDir).toStdString());
    language.installBuiltIn();

    const struct
    {
        std::string current;
        QString selected;
    } cases[] = {
        {"English", "English"},
        {germanName, germanShown},
        // Polish has no file, so its choice shows the English texts: English is the one in force.
        {"Polski (Polish)", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        language.selectLanguage(c.current);
        LanguageDialog dialog(language);
        auto* list = dialog.findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        // Dutch is missing because of its version. Russian and traditional Chinese are shown
        // converted from their files' bytes.
        EXPECT_EQ(itemsOf(*list), (QStringList{germanShown, "English", russianShown,
                                               QString::fromUtf8("繁體中文 (Chinese Traditional)")}));
        EXPECT_EQ(list->currentText(), c.selected);
        EXPECT_FALSE(list->accessibleName().isEmpty());
    }

    LanguageDialog dialog(language);
    auto* list = dialog.findChild<QComboBox*>();
    list->setCurrentIndex(list->findText(russianShown));
    // The selected name comes back in the file's own code page. Converting it from 1251 must give
    // the Cyrillic name.
    EXPECT_EQ(toUtf8(dialog.selectedLanguage(), 1251), "Русский (Russian)");
}

TEST(LanguageDialog, GrowsToItsTexts)
{
    QTemporaryDir dir;
    const QString langDir = dir.path() + "/Lang/";
    QDir().mkpath(langDir);
    writeFile(langDir + "German.txt",
              languageFile(germanName,
                           "18=Bitte w\xe4hlen Sie die Sprache, in der Memvara Lite mit Ihnen spricht:\r\n"));
    LanguageTables language(QFile::encodeName(langDir).toStdString());
    language.installBuiltIn();
    LanguageDialog english(language);
    // With English texts the dialog keeps its width of 280.
    EXPECT_EQ(english.width(), 280);

    language.selectLanguage(germanName);
    LanguageDialog german(language);
    german.show();
    auto* label = german.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The long German caption must fit: the label is at least as wide as its text, and the dialog
    // grows past 280.
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GT(german.width(), 280);
}

TEST(Panel, TheFirstStartChoiceSwitchesTheTextsAndIsStored)
{
    TestProgram panel;
    // Without this marker the start counts as a first start and asks for a language.
    QFile::remove(panel.paths.configDir + "first-start-done");
    writeLanguages(panel.paths.resourceDir + "Lang/");
    // Pick German as soon as the first-start dialog shows.
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<LanguageDialog*>(QApplication::activeModalWidget())) {
            auto* list = dialog->findChild<QComboBox*>();
            list->setCurrentIndex(list->findText(germanShown));
            dialog->accept();
        }
    });
    picker.start(20);
    ASSERT_TRUE(panel.start());
    picker.stop();

    EXPECT_EQ(panel.program->actions().newNote->text().section('\t', 0, 0), "Neue Notiz");
    EXPECT_EQ(panel.program->trayMenu().menu->actions().at(0)->text().section('\t', 0, 0), "Neue Notiz");
    QFile config(panel.paths.dataDir + "notes.cfg");
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // The stored name is the file's name, Deutsche, not the shown Deutsch.
    EXPECT_TRUE(config.readAll().contains("Language=Deutsche (German)"));
    EXPECT_TRUE(QFile::exists(panel.paths.configDir + "first-start-done"));

    // The next start finds the choice stored and asks no more.
    panel.program.reset();
    ASSERT_TRUE(panel.start());
    EXPECT_EQ(panel.program->actions().newNote->text().section('\t', 0, 0), "Neue Notiz");
}

TEST(Panel, AnUnreadableNotesFileIsKeptAsideAndANewOneStarted)
{
    TestProgram panel;
    // A folder where the notes file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(panel.paths.dataDir + "notes.lst"));
    // The user is told, in a modal message answered as soon as it shows.
    QString told;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
        }
    });
    closer.start(20);
    ASSERT_TRUE(panel.start());
    EXPECT_TRUE(told.contains("could not be read")) << told.toStdString();
    // The unreadable folder is renamed with an .unreadable suffix, and a new, empty notes file
    // takes its place.
    EXPECT_TRUE(QFileInfo(panel.paths.dataDir + "notes.lst.unreadable").isDir());
    EXPECT_TRUE(QFileInfo(panel.paths.dataDir + "notes.lst").isFile());
}

TEST(Panel, KeyNamesFollowTheChosenLanguage)
{
    TestProgram panel;
    QDir().mkpath(panel.paths.resourceDir + "Lang");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/German.txt"),
                            panel.paths.resourceDir + "Lang/German.txt"));
    ASSERT_TRUE(panel.start());
    PanelActions& a = panel.program->actions();
    // Switching the language after the start re-renders the shortcut names and sets the
    // application locale.
    panel.program->context().language.selectLanguage(germanName);
    // Qt's own German names the keys, as the desktop around the program does.
    EXPECT_TRUE(a.options->text().endsWith("\tStrg+F11")) << a.options->text().toStdString();
    EXPECT_TRUE(a.options->toolTip().endsWith("(Strg+F11)")) << a.options->toolTip().toStdString();
    EXPECT_EQ(QLocale().language(), QLocale::German);
    // The month name shows the default locale now formats in German.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 14), "MMMM"), "Dezember");

    panel.program->context().language.selectLanguage("English");
    EXPECT_TRUE(a.options->text().endsWith("\tCtrl+F11")) << a.options->text().toStdString();
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

TEST(Panel, ButtonsOfWindowsThatAreNotActiveShowTheirToolTips)
{
    TestProgram panel;
    Note note = stickerNote("Tip");
    panel.writeNotes({note});
    ASSERT_TRUE(panel.start());
    panel.program->showPanel();
    NoteWindow& sticker = panel.sticker(0);
    // Another window has the focus, as the panel and stickers seldom do.
    QWidget other;
    other.show();
    // Making another window active shows whether tool tips appear for windows that are not active.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    for (QWidget* window :
         {static_cast<QWidget*>(&panel.program->panel()), static_cast<QWidget*>(&sticker)}) {
        // The third tool button of each window. If there are fewer than three, value gives null
        // and the assert stops the test.
        auto* button = window->findChildren<QToolButton*>().value(2);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->toolTip().isEmpty());
        SCOPED_TRACE(button->toolTip().toStdString());
        // Hides any earlier tip, so the wait can't be satisfied by the previous window's tip.
        QToolTip::hideText();
        QTest::mouseMove(button, button->rect().center());
        // Polls until the tip for this button is visible or qWaitFor's default timeout runs out.
        EXPECT_TRUE(QTest::qWaitFor(
            [button] { return QToolTip::isVisible() && QToolTip::text() == button->toolTip(); }));
    }
}
