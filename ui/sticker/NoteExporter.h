// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <vector>

class LanguageTables;
class Settings;
class NoteWindow;
class QColor;
class QFont;
class QPrinter;
class QWidget;
class StickerList;
struct RunState;

// Saves the sticker's note as a text file the user picks (the proposed name is "Note_" and the
// header, made safe for a file name); tells the user when the file cannot be written. The dialog
// starts in `folder`, the folder of the last export (the documents folder before the first), and
// `folder` becomes the one chosen. The desktop windows are lowered while the dialog is open. Does
// nothing when the note is no longer stored.
void exportNoteToText(const NoteWindow& sticker, const LanguageTables& language, RunState& run,
                      StickerList& stickers, QWidget* parent, QString& folder);

// Prints the sticker's note on the printer the user picks, in the print font, with the signature
// when it is used; tells the user when printing fails. Printing to a PDF file proposes the note's
// header as the file's name, in `folder` as the export does. The desktop windows are lowered while
// the dialog is open. Does nothing when the note is no longer stored.
void printNote(const NoteWindow& sticker, const Settings& settings, const LanguageTables& language,
               RunState& run, StickerList& stickers, QWidget* parent, QString& folder);

// Writes the lines (UTF-8), each ended by a line feed, in UTF-8 to the file at `path` (file-system
// encoding), replacing it crash-safely; a new file gets the mode the user's umask gives. On
// failure returns false with the path and the reason in `error`.
bool writeNoteText(const std::string& path, const std::vector<std::string>& lines, QString& error);

// Prints the lines as one document in `font` and `color` into the print area of the whole paper
// (the printer is switched to full-page mode, so device coordinates start at the paper's corner),
// continuing on further pages when they do not fit. On failure returns false with the reason in
// `error`.
bool paintNoteLines(QPrinter& printer, const std::vector<QString>& lines, const QFont& font,
                    const QColor& color, QString& error);
