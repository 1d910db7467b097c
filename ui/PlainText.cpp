// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainText.h"

#include <QLabel>

namespace {

// `text` as a text of automatic format must be given to be shown as it reads: unchanged where Qt
// takes it for plain text (the test is Qt's own), in a rich-text frame with its markup characters
// escaped where it does not. Pre-wrap keeps spaces and line breaks as they are.
QString framedIfMarkup(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

QLabel* labelIn(QWidget* parent, Qt::TextFormat format)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(format);
    return label;
}

} // namespace

QLabel* plainLabel(QWidget* parent)
{
    return labelIn(parent, Qt::PlainText);
}

QLabel* linkLabel(QWidget* parent)
{
    // Its text is only ever made by setLinkText, which escapes what it shows.
    QLabel* label = labelIn(parent, Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

void setLinkText(QLabel& label, const QString& text, const QString& href)
{
    label.setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
}

QString plainToolTip(const QString& text)
{
    // Qt's tool tip has no format of its own: it is always the automatic one.
    return framedIfMarkup(text);
}

QString plainMenuText(const QString& text)
{
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString plainWindowTitle(const QString& text)
{
    // Qt shows a doubled placeholder as one.
    QString shown = text;
    return shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text,
                                 StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, plainWindowTitle(title), QString(), buttons, parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void PlainMessageBox::setPlainInformativeText(const QString& text)
{
    // Qt gives the informative text a label of its own at the automatic format, whatever the main
    // text's.
    setInformativeText(framedIfMarkup(text));
}
