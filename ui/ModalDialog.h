// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QWidget;
struct RunState;

// The one way the program runs a dialog, message box or file dialog modally. Its nested event
// loop still runs the tick, so the run state counts the dialogs open this way and the notes file
// is never reloaded under one. Callers hold no note pointer across the call: they find their note
// again by its key (NoteKey) afterwards. `parent` is the window the dialog belongs to (nullptr for
// none); the window manager keeps the dialog above it, and the dialog stays on top, above every
// on-top window of the program, while it is open. Returns what QDialog::exec returns.
int execModal(RunState& run, QWidget* parent, QDialog& dialog);
