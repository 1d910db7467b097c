// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "HelpWindow.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NotesWindow.h"
#include "dialogs/OptionsDialog.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

namespace {

// Stands in for the desktop's browser: remembers the addresses it was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls()
    {
        for (const char* scheme : {"file", "https"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    ~OpenedUrls() override
    {
        for (const char* scheme : {"file", "https"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The key goes to the active window, as a person's key press does.
void pressF1(QWidget* window)
{
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1);
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A help page with the sections the windows ask for, a link between sections and one to the web.
QByteArray helpPage(const char* title)
{
    QByteArray page = QByteArray("<html><head><title>") + title + "</title></head><body>";
    for (const char* section :
         {"panel", "editor", "notes-window", "options-general", "options-others", "keys"}) {
        page += QByteArray("<h2 id=\"") + section + "\">" + section + "</h2>" +
                QByteArray(40, 'x').replace("x", "<p>.</p>");
    }
    page += "<p><a href=\"#keys\">Keys</a> <a href=\"https://example.org/skins\">Skins</a></p></body></html>";
    return page;
}

struct HelpRun
{
    HelpRun()
    {
        writeFile(run.paths.resourceDir + "help/index.html", helpPage("Help"));
        EXPECT_TRUE(run.start());
    }
    HelpWindow& help() { return run.program->help(); }
    QTextBrowser* browser() { return child<QTextBrowser>(&help(), "helpText"); }
    TestProgram run;
    OpenedUrls desktop;
};

} // namespace

TEST(HelpKey, F1ShowsTheHelpAtTheWindowsOwnSectionInTheProgramsHelpWindow)
{
    HelpRun h;
    h.run.program->actions().notesEditor->trigger();
    auto* notesWindow = shownWindow<NotesWindow>();
    ASSERT_NE(notesWindow, nullptr);
    pressF1(notesWindow);
    ASSERT_TRUE(h.help().isVisible());
    EXPECT_EQ(h.help().source().fragment(), "notes-window");
    EXPECT_EQ(h.help().windowTitle(), "Help");
    h.help().close();
    notesWindow->close();

    h.run.program->actions().newNote->trigger();
    auto* editor = shownWindow<NoteEditor>();
    ASSERT_NE(editor, nullptr);
    pressF1(editor);
    EXPECT_TRUE(h.help().isVisible());
    EXPECT_EQ(h.help().source().fragment(), "editor");
    editor->reject();

    // F1 in the options asks for the page shown.
    h.run.program->showOptions(OptionsDialog::Others);
    pressF1(&h.run.program->options());
    EXPECT_EQ(h.help().source().fragment(), "options-others");
    h.run.program->options().reject();

    // Nothing went to the desktop: the help needs no browser.
    EXPECT_TRUE(h.desktop.urls.isEmpty()) << h.desktop.urls.first().toString().toStdString();
}

TEST(HelpKey, LinksBetweenSectionsStayInTheHelpAndWebLinksGoToTheDesktop)
{
    HelpRun h;
    h.run.program->context().showHelp("panel");
    QTextBrowser* browser = h.browser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.help()));

    browser->setFocus();
    // The two links at the page's end: Tab reaches them in order, Enter follows one.
    const auto follow = [browser](int tabs) {
        browser->moveCursor(QTextCursor::Start);
        browser->setTextCursor(QTextCursor(browser->document()));
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(browser, Qt::Key_Tab);
        }
        QTest::keyClick(browser, Qt::Key_Return);
    };
    follow(1);
    EXPECT_EQ(browser->source().fragment(), "keys");
    EXPECT_TRUE(h.desktop.urls.isEmpty());
    follow(2);
    ASSERT_EQ(h.desktop.urls.size(), 1);
    EXPECT_EQ(h.desktop.urls.first(), QUrl("https://example.org/skins"));
    EXPECT_EQ(browser->source().fragment(), "keys");
}

TEST(HelpKey, TheChosenLanguagesHelpIsShownWhereItIsInstalled)
{
    HelpRun h;
    writeFile(h.run.paths.resourceDir + "help/de/index.html", helpPage("Hilfe"));
    QDir().mkpath(h.run.paths.resourceDir + "Lang");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/German.txt"),
                            h.run.paths.resourceDir + "Lang/German.txt"));
    h.run.program->context().language.selectLanguage("Deutsche (German)");
    h.run.program->context().showHelp("keys");
    EXPECT_EQ(h.help().windowTitle(), "Hilfe");
    EXPECT_EQ(h.help().source().fragment(), "keys");

    // Russian has no help of its own: the English one stands in.
    QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/Russian.txt"),
                h.run.paths.resourceDir + "Lang/Russian.txt");
    h.run.program->context().language.selectLanguage("\xd0\xf3\xf1\xf1\xea\xe8\xe9 (Russian)");
    h.run.program->context().showHelp("keys");
    EXPECT_EQ(h.help().windowTitle(), "Help");
}

TEST(HelpKey, AboutPageLinksOpenTheirHelpSectionsFromTheKeyboard)
{
    HelpRun h;
    h.run.program->actions().about->trigger();
    OptionsDialog& options = h.run.program->options();
    ASSERT_TRUE(options.isVisible());
    QApplication::setActiveWindow(&options);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    // Tab along the page once round, following each of its links, as a person would.
    const QStringList links{"keysLink", "stickersLink", "helpLink", "licenceLink"};
    QStringList sections;
    QWidget* const first = QApplication::focusWidget();
    QWidget* at = first;
    for (int step = 0; step < 30 && at != nullptr; ++step) {
        if (links.contains(at->objectName())) {
            // Tab inside the label puts the keyboard on its link, which Enter follows.
            QTest::keyClick(at, Qt::Key_Tab);
            QTest::keyClick(at, Qt::Key_Return);
            sections << h.help().source().fragment();
            // The help window came up; the person goes back to the options.
            QApplication::setActiveWindow(&options);
            at->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == first) {
            break;
        }
    }
    EXPECT_EQ(sections, (QStringList{"keys", "sticker", "", "licence"}));
    EXPECT_EQ(options.findChild<QLabel*>(QStringLiteral("licenceLink"))->accessibleName(),
              QStringLiteral("GNU General Public License, version 3 or later"));
    EXPECT_TRUE(h.desktop.urls.isEmpty());
    options.reject();
}

#include "HelpKeyTest.moc"
