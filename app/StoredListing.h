// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ProgramPaths;

// --list while no program runs: prints the notes of notes.lst as the running program lists them,
// read without starting the program, showing a sticker or changing a file. Returns the exit
// status: 0, or 1 when the file cannot be read or is damaged (said on stderr).
int listStoredNotes(const ProgramPaths& paths);
