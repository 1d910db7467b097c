// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class Settings;
class NoteList;
struct Note;

// Draws an integer in [low, high) (or [high, low) when high < low); the program passes a seeded
// generator, tests a fixed sequence.
using RandomInt = std::function<int(int low, int high)>;

// Places a new note: a random colour scheme (with randomColor), a random position (with
// randomPosition; top drawn before left), then cascades it 16 pixels right and down while another
// note of the list lies within 16 pixels of its top-left corner, stopping at the work area's edge.
// Screen and work area are the settings' own: the primary monitor's.
void placeNewNote(Note& note, const NoteList& notes, const Settings& settings, const RandomInt& random);
