// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteText.h"

#include "text/CodePage.h"
#include "text/EditBoxText.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>

int ansiCodePage()
{
    // Worked out once, from the system locale at the first call; later calls reuse it for the rest
    // of the run.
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
    // CRLF pairs become single newlines for the edit box; a lone CR is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool keepStorable(QPlainTextEdit& box, const QString& soundFile)
{
    const QString all = box.toPlainText();
    const std::string sound = soundFile.toStdString();
    QTextCursor cursor = box.textCursor();
    // Cut just before the cursor, where typing and pasting end; failing that (a text set whole)
    // at the end of the header line, else at the end of everything.
    qsizetype lineEnd = all.indexOf(QLatin1Char('\n'));
    // Without a newline the whole text is the header line, so its end is the end of the text.
    lineEnd = lineEnd < 0 ? all.size() : lineEnd;
    // The cut points are tried in order; editBoxKeep gets the UTF-8 text before and after the cut
    // and returns how many bytes before it to keep, and npos moves on to the next point.
    for (const qsizetype at : {qsizetype{cursor.position()}, lineEnd, all.size()}) {
        const std::string before = all.left(at).toStdString();
        const std::size_t keep = editBoxKeep(before, all.mid(at).toStdString(), sound, ansiCodePage());
        // Everything before the cut may stay, so the text already fits and the box is not changed.
        if (keep == before.size()) {
            return false;
        }
        if (keep != std::string::npos) {
            // keep counts UTF-8 bytes while the cursor counts QString units, so the kept bytes are
            // decoded first: keep 3 of "aéb" gives "aé", position 2.
            cursor.setPosition(static_cast<int>(QString::fromUtf8(before.data(), static_cast<qsizetype>(keep)).size()));
            cursor.setPosition(static_cast<int>(at), QTextCursor::KeepAnchor);
            // Removing from the kept end up to the cut drops the end of what was typed or pasted
            // last and leaves the text after the cut.
            cursor.removeSelectedText();
            box.setTextCursor(cursor);
            return true;
        }
    }
    // No cut point gave an answer, so the text stays as it is.
    return false;
}

