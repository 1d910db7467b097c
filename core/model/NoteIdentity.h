// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

struct Alarm;

// A note's identity: 128 random bits as 32 lowercase hex digits, made when the note is created and
// kept through every edit and save, so that the same note is known again in another version of
// the notes file. It is the `id` field of the program's line in the third spare text (NoteFields).

// The note's identity, or empty when it has none (or its spare text is not the program's line).
std::string noteIdentity(const Alarm& alarm);
// Sets the identity, keeping the line's other fields. False, changing nothing, when the spare text
// holds something that is not the program's line.
bool setNoteIdentity(Alarm& alarm, std::string_view identity);
// A new identity from the system's random source.
std::string newNoteIdentity();
// An identity made from `seed` alone, the same on every machine: for a note two machines make
// from the same version of the file, such as a conflict copy.
std::string derivedNoteIdentity(std::string_view seed);
// Whether `text` has the form of an identity.
bool isNoteIdentity(std::string_view text);
