// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "dialogs/OptionsDialog.h"
#include "dialogs/SkinBrowserPage.h"
#include "panel/MainPanel.h"
#include "settings/Settings.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "skin/PanelSkin.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

const QString shippedSkinFolder = QStringLiteral(MEMVARA_SHIPPED_SKINS "/");

// The program with Graphite and Paper in its skin folder and the options dialog on the Skin
// Browser page; the page's dialogs and boxes answered from the fields below.
struct BrowserRig
{
    // Copies only Graphite and Paper, so the list holds exactly three rows: the built-in skin and
    // these two.
    BrowserRig()
    {
        skins = run.paths.dataDir + "Skins/Main/";
        QDir().mkpath(skins);
        for (const char* name : {"Graphite.vds", "Paper.vds"}) {
            QFile::copy(shippedSkinFolder + name, skins + name);
        }
        // The prompts are installed after start() because page() needs the running program's
        // options dialog.
        EXPECT_TRUE(run.start());
        // In order, the callbacks answer the import source, the export target (recording the
        // proposed name), the folder choice, a yes/no question (counted), a message, and an error
        // with its detail. They capture this, so they read the fields as they are when the page
        // calls them.
        page().setPrompts({[this](const QString&) { return importFrom; },
                           [this](const QString&, const QString& proposed) {
                               proposedExport = proposed;
                               return exportTo;
                           },
                           [this](const QString&, const QString&) { return folder; },
                           [this](const QString&) {
                               ++questions;
                               return answerYes;
                           },
                           [this](const QString& text) { said << text; },
                           [this](const QString& text, const QString& detail) {
                               said << text;
                               details << detail;
                           }});
        run.program->options().showPage(OptionsDialog::SkinBrowser);
    }

    SkinBrowserPage& page() { return run.program->options().skinBrowser(); }
    QListWidget& list() { return *child<QListWidget>(&page(), "skinList"); }
    QPushButton& button(const char* name) { return *child<QPushButton>(&page(), name); }
    SkinCatalog& catalog() { return run.program->panelSkin().catalog(); }
    // The row texts in list order, for example " Classic Skin 1.0" followed by "Name version" for
    // each file skin.
    QStringList rows()
    {
        QStringList out;
        for (int i = 0; i < list().count(); ++i) {
            out << list().item(i)->text();
        }
        return out;
    }
    // Returns -1 when no row has that text.
    int rowOf(const QString& text) { return static_cast<int>(rows().indexOf(text)); }
    // The name of the skin in use.
    QString current() { return QString::fromStdU16String(catalog().inUse().name); }
    // An empty string when the list has no current item.
    QString selected() { return list().currentItem() ? list().currentItem()->text() : QString(); }
    QImage panel() { return run.program->panel().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // If notes.cfg cannot be opened, the result is empty, so every contains() check on it fails.
    QByteArray configuration()
    {
        QFile file(run.paths.dataDir + "notes.cfg");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // The result lists the enabled state of each non-separator menu action for `row`, then the
    // Export and Delete buttons. The buttons follow the list's selection, not `row`.
    std::vector<bool> enabled(int row)
    {
        QMenu& menu = page().contextMenuFor(row);
        std::vector<bool> out;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                out.push_back(action->isEnabled());
            }
        }
        out.push_back(button("exportSkinButton").isEnabled());
        out.push_back(button("deleteSkinButton").isEnabled());
        return out;
    }

    TestProgram run;
    QString skins;
    QString importFrom, exportTo, folder;
    QString proposedExport;
    bool answerYes = true;
    int questions = 0;
    QStringList said, details;
};

} // namespace

TEST(SkinBrowser, ListsTheBuiltInSkinFirstAndSwitchesOnAClick)
{
    BrowserRig rig;
    // The built-in entry's text starts with a space and is listed first, and it is selected at
    // start.
    EXPECT_EQ(rig.rows(), (QStringList{" Classic Skin 1.0", "Graphite 1.0", "Paper 1.0"}));
    EXPECT_EQ(rig.selected(), " Classic Skin 1.0");
    const QImage classic = rig.panel();

    // Selecting a row applies that skin at once: the settings, notes.cfg, the panel and the
    // preview all change with no further call.
    rig.list().setCurrentRow(rig.rowOf("Paper 1.0"));
    EXPECT_EQ(rig.current(), "Paper");
    EXPECT_EQ(rig.run.program->context().settings.skinFile, QFile::encodeName(rig.skins + "Paper.vds").toStdString());
    EXPECT_TRUE(rig.configuration().contains("FileName=" + QFile::encodeName(rig.skins + "Paper.vds")));
    EXPECT_NE(rig.panel(), classic);
    EXPECT_FALSE(child<QLabel>(&rig.page(), "skinPreview")->pixmap().isNull());

    // Back to the built-in skin: no file named, the panel as it was.
    rig.list().setCurrentRow(0);
    EXPECT_EQ(rig.current(), "Classic Skin");
    // The built-in skin is stored as an empty FileName.
    EXPECT_TRUE(rig.configuration().contains("FileName=\r\n"));
    EXPECT_EQ(rig.panel(), classic);
    EXPECT_TRUE(rig.said.isEmpty());
}

TEST(SkinBrowser, EnablingRulesFollowTheEntryAndTheSkinInUse)
{
    BrowserRig rig;
    rig.list().setCurrentRow(rig.rowOf("Graphite 1.0"));
    struct Case
    {
        const char* what;
        int row;
        // Switch, export, delete in the menu; the Export and Delete buttons (on the selection).
        std::vector<bool> enabled;
    };
    // Graphite is selected and in use, so both buttons stay enabled in every row. The menu
    // disables Switch for the skin in use and for no entry (-1), and disables Export and Delete
    // for the built-in skin and for no entry.
    const Case cases[] = {
        {"over no entry", -1, {false, false, false, true, true}},
        {"the built-in skin", 0, {true, false, false, true, true}},
        {"the skin in use", 1, {false, true, true, true, true}},
        {"another skin", 2, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rig.enabled(c.row), c.enabled) << c.what;
    }
    // With the built-in skin selected, the buttons turn off, while the menu for Paper's row stays
    // fully enabled.
    rig.list().setCurrentRow(0);
    EXPECT_EQ(rig.enabled(2), (std::vector<bool>{true, true, true, false, false}));

    // The menu's Switch to skin puts on the entry under the mouse.
    QMenu& menu = rig.page().contextMenuFor(2);
    // The first action is Switch to skin.
    menu.actions().constFirst()->trigger();
    EXPECT_EQ(rig.current(), "Paper");
    EXPECT_EQ(rig.selected(), "Paper 1.0");
}

TEST(SkinBrowser, ImportingBlueTwiceKeepsBothCopiesAndPutsOnTheNewOne)
{
    BrowserRig rig;
    QDir().mkpath(rig.run.paths.dataDir + "Downloads");
    rig.importFrom = rig.run.paths.dataDir + "Downloads/Blue.vds";
    // The file is named Blue.vds while the skin inside is named Harbour, so the copies are named
    // after the source file and the rows after the skin.
    QFile::copy(shippedSkinFolder + "Harbour.vds", rig.importFrom);

    rig.page().importSkin();
    // The second import finds Blue.vds taken and writes Blue1.vds. The newest copy is the one put
    // on.
    rig.page().importSkin();
    EXPECT_TRUE(QFile::exists(rig.skins + "Blue.vds"));
    EXPECT_TRUE(QFile::exists(rig.skins + "Blue1.vds"));
    EXPECT_EQ(rig.said, (QStringList{"The skin has been imported", "The skin has been imported"}));
    EXPECT_EQ(rig.rows().count(QStringLiteral("Harbour 1.0")), 2);
    EXPECT_EQ(rig.catalog().currentPath(), QFile::encodeName(rig.skins + "Blue1.vds").toStdString());
    EXPECT_EQ(rig.current(), "Harbour");
    EXPECT_TRUE(rig.configuration().contains("Blue1.vds"));
}

TEST(SkinBrowser, ImportOfBadInputSaysWhatFailedAndWritesNothing)
{
    BrowserRig rig;
    const QString outside = rig.run.paths.dataDir + "Downloads/";
    QDir().mkpath(outside);
    QFile text(outside + "notes.vds");
    text.open(QIODevice::WriteOnly);
    text.write("just some text, no skin");
    text.close();
    QFile large(outside + "Large.vds");
    large.open(QIODevice::WriteOnly);
    // 16 MiB of 0xff bytes.
    large.write(QByteArray(16 * 1024 * 1024, '\xff'));
    large.close();

    struct Case
    {
        const char* what;
        QString source;
        QString said;
    };
    // Reimporting a file from the skin folder itself is reported as imported, yet, as the loop
    // checks, it writes no file, adds no row and leaves the skin in use unchanged.
    const Case cases[] = {
        {"no skin", outside + "notes.vds", "Error occurs during the operation. Skin has not been imported."},
        {"16 MB", outside + "Large.vds", "Error occurs during the operation. Skin has not been imported."},
        {"gone", outside + "Missing.vds", "Error occurs during the operation. Skin has not been imported."},
        {"already listed", rig.skins + "Paper.vds", "The skin has been imported"},
    };
    // A snapshot of the folder, so each case can show that it wrote nothing.
    const QStringList before = QDir(rig.skins).entryList(QDir::Files);
    for (const Case& c : cases) {
        rig.said.clear();
        rig.importFrom = c.source;
        rig.page().importSkin();
        EXPECT_EQ(rig.said, QStringList{c.said}) << c.what;
        EXPECT_EQ(QDir(rig.skins).entryList(QDir::Files), before) << c.what;
        EXPECT_EQ(rig.rows().size(), 3) << c.what;
        EXPECT_EQ(rig.current(), "Classic Skin") << c.what;
    }

    // The skin folder gone since it was listed: the import fails, says so and creates nothing.
    const QString moved = rig.run.paths.dataDir + "Moved";
    // The folder is moved away after it was listed. The import must not create it again.
    ASSERT_TRUE(QDir().rename(rig.skins, moved));
    rig.said.clear();
    rig.importFrom = shippedSkinFolder + "Harbour.vds";
    rig.page().importSkin();
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation. Skin has not been imported."});
    EXPECT_FALSE(QFileInfo::exists(rig.skins));
    // Details are never cleared, so they gather the source path of every failed import. The
    // already-listed case adds none.
    EXPECT_EQ(rig.details, (QStringList{outside + "notes.vds", outside + "Large.vds", outside + "Missing.vds",
                                        shippedSkinFolder + "Harbour.vds"}));
}

TEST(SkinBrowser, ExportOverAnotherListedSkinReplacesItsFileAndText)
{
    BrowserRig rig;
    rig.list().setCurrentRow(rig.rowOf("Paper 1.0"));
    rig.exportTo = rig.skins + "Paper.vds";
    // Exports Graphite while Paper is selected. The proposed name is Graphite's own file name, and
    // the answer is Paper's file.
    rig.page().exportSkin(rig.rowOf("Graphite 1.0"));

    EXPECT_EQ(rig.proposedExport, rig.skins + "Graphite.vds");
    EXPECT_EQ(rig.said, QStringList{"The skin has been exported"});
    EXPECT_EQ(rig.rows(), (QStringList{" Classic Skin 1.0", "Graphite 1.0", "Graphite 1.0"}));
    // Paper's file was the one in use: what it holds now is put on.
    EXPECT_EQ(rig.current(), "Graphite");
    // The path in use is still Paper.vds, whose contents are now Graphite.
    EXPECT_EQ(rig.catalog().currentPath(), QFile::encodeName(rig.skins + "Paper.vds").toStdString());

    rig.said.clear();
    rig.exportTo = rig.run.paths.dataDir + "no-such-folder/Out.vds";
    // The target's folder does not exist, so writing fails and the page reports it.
    rig.page().exportSkin();
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation. Skin has not been exported."});
}

TEST(SkinBrowser, DeletingTheCurrentSkinAsksRemovesItsFileAndPutsOnTheNextEntry)
{
    BrowserRig rig;
    rig.list().setCurrentRow(rig.rowOf("Graphite 1.0"));
    const int row = rig.list().currentRow();

    // Answering no asks exactly once, says nothing and keeps the file.
    rig.answerYes = false;
    rig.page().deleteSkin();
    EXPECT_EQ(rig.questions, 1);
    EXPECT_TRUE(rig.said.isEmpty());
    EXPECT_TRUE(QFile::exists(rig.skins + "Graphite.vds"));

    rig.answerYes = true;
    rig.page().deleteSkin();
    EXPECT_FALSE(QFile::exists(rig.skins + "Graphite.vds"));
    EXPECT_EQ(rig.said, QStringList{"The skin has been deleted"});
    EXPECT_EQ(rig.rows(), (QStringList{" Classic Skin 1.0", "Paper 1.0"}));
    // The row index stays the same and now holds Paper, which moved up; Paper is put on in
    // Graphite's place.
    EXPECT_EQ(rig.list().currentRow(), row);
    EXPECT_EQ(rig.current(), "Paper");
    EXPECT_TRUE(rig.configuration().contains("Paper.vds"));

    // Removed by another program while listed: said, and the list shows what is there.
    rig.said.clear();
    // Removed behind the page's back: deleting it reports an error, and the list is rebuilt from
    // what is on disk.
    QFile::remove(rig.skins + "Paper.vds");
    rig.run.program->context().settings.skinWarning = false;
    rig.page().deleteSkin();
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation."});
    EXPECT_EQ(rig.rows(), QStringList{" Classic Skin 1.0"});
    EXPECT_EQ(rig.current(), "Classic Skin");

    // The built-in skin is never deleted.
    rig.said.clear();
    // Row 0 is refused with the same error.
    rig.page().deleteSkin(0);
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation."});
}

TEST(SkinBrowser, AnotherSkinDirectoryIsListedWithTheBuiltInSkinPutOn)
{
    BrowserRig rig;
    rig.list().setCurrentRow(rig.rowOf("Paper 1.0"));
    const QString empty = rig.run.paths.dataDir + "Empty";
    QDir().mkpath(empty);

    // A folder that does not exist is reported, and the list stays as it was.
    rig.folder = rig.run.paths.dataDir + "Gone";
    rig.page().chooseSkinDirectory();
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation."});
    EXPECT_EQ(rig.rows().size(), 3);

    // The folder beside the program stays listed as the shipped skins, which are not the user's
    // to delete.
    rig.said.clear();
    rig.folder = empty;
    rig.page().chooseSkinDirectory();
    EXPECT_EQ(rig.rows(), (QStringList{" Classic Skin 1.0", "Graphite 1.0", "Paper 1.0"}));
    EXPECT_EQ(rig.selected(), " Classic Skin 1.0");
    EXPECT_EQ(rig.current(), "Classic Skin");
    // The new folder is stored with a trailing slash.
    EXPECT_TRUE(rig.configuration().contains("Dir=" + QFile::encodeName(empty + "/")));
    // For Paper, Switch and Export are on and Delete is off. Both buttons are off because the
    // selection is the built-in skin.
    EXPECT_EQ(rig.enabled(rig.rowOf("Paper 1.0")), (std::vector<bool>{true, true, false, false, false}));
    rig.page().deleteSkin(rig.rowOf("Paper 1.0"));
    EXPECT_EQ(rig.said, QStringList{"Error occurs during the operation."});
    EXPECT_TRUE(QFile::exists(rig.skins + "Paper.vds"));
}

TEST(PanelSkinStartUp, RandomDrawOfTheBuiltInLookMakesItTheCurrentSkin)
{
    QTemporaryDir dir;
    const QString skins = dir.path() + "/";
    for (const char* name : {"Graphite.vds", "Paper.vds"}) {
        ASSERT_TRUE(QFile::copy(shippedSkinFolder + name, skins + name));
    }
    Settings settings("/nonexistent/", skins.toStdString(), {1024, 768}, {{0, 0, 1024, 768}});
    settings.skinDir = skins.toStdString();
    // With shippedSkinDir cleared, only `skins` is listed.
    settings.shippedSkinDir.clear();
    settings.skinFile = (skins + "Paper.vds").toStdString();
    settings.randomSkin = true;
    // A seed whose draw is the built-in skin.
    unsigned seed = 0;
    // Builds a catalog the way PanelSkin does, over the same folder with the built-in skin
    // registered, and takes the first seed whose start-up draw is index 0.
    for (;; ++seed) {
        SkinCatalog probe(settings.skinDir, "", "");
        probe.registerBuiltIn(SkinFile{});
        std::mt19937 draw(seed);
        if (probe.startUpIndex(true, draw) == 0) {
            break;
        }
    }
    PanelLook look = classicLook(1.0);
    PanelSkin skin(settings, look, [] {});
    // Before startUp, the stored skinFile has already made Paper current.
    ASSERT_GT(skin.catalog().currentIndex(), 0);
    std::mt19937 random(seed);
    // The same seed repeats the draw of the built-in skin. startUp then makes it current, loads no
    // file and clears skinFile.
    EXPECT_TRUE(skin.startUp(settings, random, classicSkinSheet()));
    EXPECT_EQ(skin.catalog().currentIndex(), 0);
    EXPECT_FALSE(skin.catalog().fileSkinLoaded());
    EXPECT_EQ(settings.skinFile, "");
}
