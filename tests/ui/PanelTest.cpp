#include "PanelFakes.h"
#include "dialogs/LanguageDialog.h"
#include "panel/PanelActions.h"
#include "panel/PanelMenus.h"
#include "panel/MainPanel.h"
#include "settings/CodePage.h"
#include "settings/LanguageTables.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A panel started on a temporary folder that already had its first start.
struct Panel
{
    explicit Panel(std::vector<std::int32_t> refused = {})
    {
        const QString root = dir.path() + '/';
        paths = {root, root, root, root + "config/", root + "autostart/", root + "memvara-lite"};
        QDir().mkpath(paths.configDir);
        QFile marker(paths.configDir + "first-start-done");
        marker.open(QIODevice::WriteOnly);
        auto keys = std::make_unique<FakeHotKeys>(std::move(refused));
        hotKeys = keys.get();
        form = std::make_unique<MainPanel>(paths, std::move(keys), std::make_unique<NoAutoStart>(),
                                        std::make_unique<RecordingSounds>(played));
    }
    QTemporaryDir dir;
    std::vector<std::string> played;
    ProgramPaths paths;
    FakeHotKeys* hotKeys;
    std::unique_ptr<MainPanel> form;
};

constexpr std::int32_t ctrlF10 = 121 * 65536 + 2;

} // namespace

TEST(Panel, HotKeysRegisterInOrderAndOnlyRegisteredOnesShowTheirShortcut)
{
    Panel panel({ctrlF10});
    ASSERT_TRUE(panel.form->startUp());
    // Options, Editor, New note, Quick note, Clipboard note.
    EXPECT_EQ(panel.hotKeys->order, (std::vector<int>{2, 1, 0, 3, 4}));

    PanelActions& a = panel.form->actions();
    EXPECT_EQ(a.NewNote->text(), "Add New Note");
    EXPECT_EQ(a.NewQNote->text(), "'Quick' Note\tF10");
    EXPECT_EQ(a.NewCNote->text(), "'Clipboard' Note\tCtrl+Shift+V");
    EXPECT_EQ(a.Editor->text(), "Notes Editor\tShift+F11");
    EXPECT_EQ(a.Options->text(), "Options\tCtrl+F11");
    EXPECT_EQ(a.pRestore->text(), "Restore");
}

TEST(Panel, AHotKeyTriggersItsCommand)
{
    Panel panel;
    ASSERT_TRUE(panel.form->startUp());
    PanelActions& a = panel.form->actions();
    std::vector<QString> triggered;
    for (QAction* action : {a.NewNote, a.NewQNote, a.NewCNote, a.Editor, a.Options}) {
        QObject::connect(action, &QAction::triggered,
                         [&triggered, action] { triggered.push_back(action->objectName()); });
    }
    for (const std::int32_t value : {121 * 65536, 86 * 65536 + 6, 122 * 65536 + 2, 65 * 65536}) {
        panel.hotKeys->onActivated(value);
    }
    EXPECT_EQ(triggered, (std::vector<QString>{"NewQNote", "NewCNote", "Options"}));
}

TEST(Panel, ButtonsMenusAndTextsAreInPlace)
{
    Panel panel;
    ASSERT_TRUE(panel.form->startUp());
    EXPECT_EQ(panel.form->size(), QSize(228, 46));
    EXPECT_EQ(panel.form->windowTitle(), "Memvara Lite Panel");

    auto* editor = panel.form->findChild<QToolButton*>("SpeedButton9");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), QRect(156, 20, 23, 23));
    EXPECT_EQ(editor->toolTip(), "Notes Editor");

    PanelMenus& menus = panel.form->menus();
    QStringList tray;
    for (QAction* item : menus.PopupMenu1->actions()) {
        tray << (item->isSeparator() ? "-" : item->text().section('\t', 0, 0));
    }
    EXPECT_EQ(tray, (QStringList{"Add New Note", "'Quick' Note", "'Clipboard' Note", "Notes", "-",
                                 "Notes Editor", "Options", "-", "About...", "-", "Restore", "Close"}));
    ASSERT_EQ(menus.colorItems.size(), 9u);
    EXPECT_EQ(menus.colorItems[7]->text(), "Violet");
    EXPECT_EQ(menus.colorItems[8]->text(), "Other");
    ASSERT_EQ(menus.skinItems.size(), 4u);
    EXPECT_EQ(menus.skinItems[1]->text(), "Bubbles");
    EXPECT_EQ(menus.PopupMenu2->findChild<QAction*>("Close2")->text(), "Close");
}

TEST(Panel, ADamagedNotesFileIsKeptAsideNotDeleted)
{
    Panel panel;
    QFile notes(panel.paths.dataDir + "notes.lst");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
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
    EXPECT_FALSE(panel.form->startUp());
    EXPECT_FALSE(QFile::exists(panel.paths.dataDir + "notes.lst"));
    EXPECT_TRUE(QFile::exists(panel.paths.dataDir + "notes.lst.damaged"));
}

TEST(LanguageDialog, OffersTenLanguagesSortedWithTheCurrentOneSelected)
{
    LanguageTables language("/nonexistent/");
    language.installBuiltIn();
    language.selectLanguage("Polski (Polish)");
    LanguageDialog dialog(language);
    auto* list = dialog.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 10);
    for (int i = 1; i < list->count(); ++i) {
        EXPECT_LE(QString::localeAwareCompare(list->itemText(i - 1), list->itemText(i)), 0);
    }
    EXPECT_EQ(list->currentText(), "Polski (Polish)");
    EXPECT_EQ(dialog.selectedLanguage(), "Polski (Polish)");
    EXPECT_NE(list->findText(QString::fromUtf8("Русский (Russian)")), -1);
    EXPECT_EQ(list->findText(QString::fromUtf8("繁體中文 (Chinese Traditional)")), -1);

    list->setCurrentIndex(list->findText(QString::fromUtf8("Русский (Russian)")));
    EXPECT_EQ(toUtf8(dialog.selectedLanguage(), 1251), "Русский (Russian)");
}

TEST(Panel, AnUnreadableNotesFileIsKeptAsideAndANewOneStarted)
{
    Panel panel;
    // A folder where the notes file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(panel.paths.dataDir + "notes.lst"));
    ASSERT_TRUE(panel.form->startUp());
    EXPECT_TRUE(QFileInfo(panel.paths.dataDir + "notes.lst.unreadable").isDir());
    EXPECT_TRUE(QFileInfo(panel.paths.dataDir + "notes.lst").isFile());
}
