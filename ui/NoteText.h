// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/NoteTexts.h"

#include <QString>

#include <string>

class QPlainTextEdit;

// The user interface's edge for note texts: core keeps them as stored bytes and decides how they
// are encoded; here they become what a person sees and back.

// The ANSI code page of the user's locale, worked out once.
int ansiCodePage();

// The note's header, text and sound file as UTF-8 (see readNoteTexts).
NoteTexts noteTexts(const Note& note);

// UTF-8 text from core (CR LF line breaks) as shown, with plain line feeds.
QString shownText(const std::string& utf8);

// Cuts what was just typed or pasted into the note's edit box (before the cursor; text set as a
// whole at its end) so that everything the box shows is stored, in the encoding the note will
// take with `soundFile`. Returns whether anything was cut.
bool keepStorable(QPlainTextEdit& box, const QString& soundFile);

