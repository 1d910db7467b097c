#include "NoteText.h"

#include "settings/CodePage.h"
#include "text/EditBoxText.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>

int ansiCodePage()
{
    static const int codePage = ansiCodePageForLocale(QLocale::system().name().toStdString());
    return codePage;
}

NoteTexts noteTexts(const Note& note)
{
    return readNoteTexts(note, ansiCodePage());
}

QString shownText(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void keepStorable(QPlainTextEdit& box, const QString& soundFile)
{
    const QString all = box.toPlainText();
    QTextCursor cursor = box.textCursor();
    const int position = cursor.position();
    const std::string before = all.left(position).toStdString();
    const std::string sound = soundFile.toStdString();
    std::size_t keep = editBoxKeep(before, all.mid(position).toStdString(), sound, ansiCodePage());
    if (keep == before.size()) {
        return;
    }
    int from = 0;
    int to = position;
    if (keep == std::string::npos) {
        const std::string whole = all.toStdString();
        keep = editBoxKeep(whole, {}, sound, ansiCodePage());
        from = static_cast<int>(QString::fromUtf8(whole.data(), static_cast<qsizetype>(keep)).size());
        to = static_cast<int>(all.size());
    } else {
        from = static_cast<int>(QString::fromUtf8(before.data(), static_cast<qsizetype>(keep)).size());
    }
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    box.setTextCursor(cursor);
}
