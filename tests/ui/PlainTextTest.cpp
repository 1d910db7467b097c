// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainText.h"
#include "TestSupport.h"
#include "dialogs/NotesTableModel.h"
#include "dialogs/NotesWindow.h"
#include "dialogs/NotesWindowOwner.h"
#include "sticker/NoteExporter.h"
#include "text/NoteExport.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A folder holding a named pipe and a small picture, and a watch on it: everything that opens
// either while a case runs is named. Rich text would load the picture an <img> names; opening the
// pipe for reading waits for a writer, so one is offered all the time, and a fault shows as a
// finding instead of a test that never ends.
class Bait
{
public:
    Bait()
    {
        pipe = m_dir.filePath(QStringLiteral("pipe"));
        picture = m_dir.filePath(QStringLiteral("picture.png"));
        QImage(2, 2, QImage::Format_RGB32).save(picture);
        EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(m_watch, QFile::encodeName(m_dir.path()).constData(), IN_OPEN), 0);
        m_writer = std::jthread([path = QFile::encodeName(pipe)](std::stop_token stop) {
            while (!stop.stop_requested()) {
                // Only succeeds while someone waits to read; closed at once, the reader sees an end.
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Bait() { ::close(m_watch); }

    // The names of the files opened since the last call.
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(m_watch, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names << QString::fromUtf8(event->len > 0 ? event->name : "?");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

    QString pipe;
    QString picture;

private:
    QTemporaryDir m_dir;
    int m_watch = -1;
    std::jthread m_writer;
};

// What a person reads in a text Qt shows at the automatic format, as a tool tip is.
QString readAsAutomatic(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// What a screen reader is told a widget shows.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// The text of the tool tip up after hovering `at` in `widget`, painted once; empty when none is up.
QString hoveredToolTip(QWidget* widget, QPoint at)
{
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &hover);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible()) {
            w->grab();
        }
    }
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

struct Hostile
{
    const char* what;
    QString header;
    QString text;
};

} // namespace

TEST(PlainText, HostileNoteTextsShowAsTheyReadAndOpenNothing)
{
    Bait bait;
    // Stored as notes hold them: "\r\n" between the lines.
    const std::vector<Hostile> cases = {
        {"markup", "<b>BOLD</b>", "<i>slanted</i>\r\n<font color=red size=7>BIG</font>"},
        {"a pipe as a picture", "<img src=\"" + bait.pipe + "\">", "<img src=" + bait.pipe + ">"},
        {"a file as a picture", "<img src=" + bait.picture + ">", "see <img src='" + bait.picture + "'>"},
        {"a link", "<a href=\"file://" + bait.picture + "\">open</a>", "<a href=https://example.org>x</a>"},
        {"entities, a mnemonic and a title mark", "&amp; [*] &x", "&lt;b&gt;&nbsp;&#47;"},
        {"the longest header and text of <", QString(256, '<'), QString(4096, '<')},
    };
    TestProgram app;
    std::vector<Note> notes;
    for (const Hostile& c : cases) {
        Note note = stickerNote(c.header.toStdString());
        note.text = c.text.toStdString();
        notes.push_back(note);
    }
    app.writeNotes(notes);
    ASSERT_TRUE(app.start());
    ASSERT_EQ(app.program->stickers().entries().size(), cases.size());
    app.program->notesWindow().open();
    NotesWindow& window = *app.program->notesWindow().window();
    auto* table = child<QTableView>(&window, "NotesTable");
    QTemporaryDir exports;

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Hostile& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString text = QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

        NoteWindow& sticker = app.sticker(i);
        sticker.grab();
        auto* header = sticker.findChild<QLabel*>(QStringLiteral("HeaderLabel"));
        auto* body = sticker.findChild<QLabel*>(QStringLiteral("TextLabel"));
        EXPECT_EQ(accessibleName(header).toStdString(), c.header.toStdString());
        EXPECT_EQ(accessibleName(body).toStdString(), text.toStdString());
        EXPECT_EQ(accessibleName(&sticker).toStdString(),
                  (c.header + QStringLiteral(" \u2014 Memvara Lite")).toStdString());

        const QModelIndex cell = window.model().index(static_cast<int>(i), NotesTableModel::HeaderColumn);
        EXPECT_EQ(cell.data().toString().toStdString(), c.header.toStdString());
        table->scrollTo(cell);
        window.grab();
        const QString tip = hoveredToolTip(table->viewport(), table->visualRect(cell).center());
        EXPECT_EQ(readAsAutomatic(tip).toStdString(), c.header.toStdString());

        const std::string exported = QFile::encodeName(exports.filePath(QString::number(i))).toStdString();
        QString error;
        ASSERT_TRUE(writeNoteText(
            exported, exportLines(c.header.toStdString(), c.text.toStdString(), false, {}, {}), error));
        QFile file(QString::fromStdString(exported));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string shown = (c.header + '\n' + text + '\n').toStdString();
        EXPECT_EQ(file.readAll().toStdString().substr(0, shown.size()), shown);

        EXPECT_EQ(bait.opened().join(QStringLiteral(", ")).toStdString(), "")
            << "opened while the note was shown";
    }
}

TEST(PlainText, MessageBoxesShowFileNamesAndImportedTextsAsTheyRead)
{
    Bait bait;
    const QString name = "<img src=" + bait.picture + ">.json";
    const QString detail = "<img src=\"" + bait.pipe + "\">\n& more";
    PlainMessageBox box(QMessageBox::Warning, QStringLiteral("Import [*]"), name, QMessageBox::Ok);
    box.setPlainInformativeText(detail);
    box.grab();
    EXPECT_EQ(accessibleName(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))).toStdString(),
              name.toStdString());
    EXPECT_EQ(
        accessibleName(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))).toStdString(),
        detail.toStdString());
    EXPECT_EQ(accessibleName(&box).toStdString(), "Import [*]");
    EXPECT_EQ(bait.opened().join(QStringLiteral(", ")).toStdString(), "") << "opened while the box was shown";
}
