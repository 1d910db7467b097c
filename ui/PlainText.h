// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// Text from outside the program's own code - a note, a file name, an imported text, a language
// file, another program's reply - is shown as it reads. Where its format is left to Qt (labels, tool
// tips, message boxes) anything that looks like markup is taken for rich text, and rich text loads
// the pictures it names: <img src="/dev/zero"> allocates until the program aborts, a named pipe
// blocks it for good. So the program's labels, tool tips, message boxes and window titles are all
// made here; scripts/plain-text-check.py, run by the tests, names any made elsewhere.

// A label that shows its text as plain text, whatever the text holds.
QLabel* plainLabel(QWidget* parent);

// A label for one link of the program's own; setLinkText gives it its text and target.
QLabel* linkLabel(QWidget* parent);
// Shows `text` as it reads, as a link that emits the label's linkActivated(href).
void setLinkText(QLabel& label, const QString& text, const QString& href);

// `text` as a tool tip must be given for Qt to show it as it reads: unchanged where Qt would take it
// for plain text, in a rich-text frame with its markup characters escaped where it would not.
QString plainToolTip(const QString& text);

// Sets the tool tip of a widget, an action or a tray icon, shown as `text` reads.
template <typename Target> void setPlainToolTip(Target& target, const QString& text)
{
    target.setToolTip(plainToolTip(text));
}

// A menu item's text showing `text` as it reads: an ampersand in it is no mnemonic.
QString plainMenuText(const QString& text);

// A window title showing `text` as it reads: a "[*]" in it is no place for the modified mark.
QString plainWindowTitle(const QString& text);

// A message box that shows its texts as plain text. The format is set before any text, so a text is
// never read as markup, not even once while the box is made.
class PlainMessageBox : public QMessageBox
{
public:
    PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                    QWidget* parent = nullptr);
    // The smaller text under the main one, also as plain text.
    void setPlainInformativeText(const QString& text);
};
