// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "dialogs/NoteEditor.h"
#include "dialogs/NotesWindow.h"
#include "dialogs/OptionsDialog.h"
#include "panel/PanelActions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>

namespace {

// Stands in for the desktop's browser: remembers the addresses it was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList sections;
public slots:
    void open(const QUrl& url) { sections << url.fragment(); }
};

template <typename T> T* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// The key goes to the active window, as a person's key press does.
void pressF1(QWidget* window)
{
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1);
}

} // namespace

TEST(HelpKey, F1OpensTheHelpAtTheWindowsOwnSection)
{
    TestProgram run;
    ASSERT_TRUE(run.start());
    OpenedUrls opened;

    run.program->actions().notesEditor->trigger();
    auto* notesWindow = shownWindow<NotesWindow>();
    ASSERT_NE(notesWindow, nullptr);
    pressF1(notesWindow);
    notesWindow->close();

    run.program->actions().newNote->trigger();
    auto* editor = shownWindow<NoteEditor>();
    ASSERT_NE(editor, nullptr);
    pressF1(editor);
    editor->reject();

    EXPECT_EQ(opened.sections, (QStringList{"notes-window", "editor"}));
}

TEST(HelpKey, AboutPageLinksOpenTheirHelpSectionsFromTheKeyboard)
{
    TestProgram run;
    ASSERT_TRUE(run.start());
    OpenedUrls opened;

    run.program->actions().about->trigger();
    OptionsDialog& options = run.program->options();
    ASSERT_TRUE(options.isVisible());
    QApplication::setActiveWindow(&options);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    // Tab along the page once round, following each of its links, as a person would.
    const QStringList links{"keysLink", "stickersLink", "helpLink", "licenceLink"};
    QWidget* const first = QApplication::focusWidget();
    QWidget* at = first;
    for (int step = 0; step < 30 && at != nullptr; ++step) {
        if (links.contains(at->objectName())) {
            // Tab inside the label puts the keyboard on its link, which Enter follows.
            QTest::keyClick(at, Qt::Key_Tab);
            QTest::keyClick(at, Qt::Key_Return);
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == first) {
            break;
        }
    }
    EXPECT_EQ(opened.sections, (QStringList{"keys", "sticker", "", "licence"}));
    EXPECT_EQ(options.findChild<QLabel*>(QStringLiteral("licenceLink"))->accessibleName(),
              QStringLiteral("GNU General Public License, version 3 or later"));
    options.reject();
}

#include "HelpKeyTest.moc"
