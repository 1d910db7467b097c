#include "NoteText.h"

#include "settings/CodePage.h"
#include "text/NoteTextSplit.h"

#include <QLocale>

namespace {
int ansiCodePage()
{
    static const int codePage = ansiCodePageForLocale(QLocale::system().name().toStdString());
    return codePage;
}
} // namespace

QString noteText(const std::string& bytes)
{
    QString text = QString::fromStdString(toUtf8(bytes, ansiCodePage()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string noteBytes(const QString& text)
{
    return fromUtf8(toCrLf(text.toStdString()), ansiCodePage());
}
