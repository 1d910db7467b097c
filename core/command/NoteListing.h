// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

struct Alarm;
struct NoteEntry;

// The alarm as --list prints it: "now", "YYYY-MM-DD HH:MM", "HH:MM", "YYYY-MM-DD", "every start",
// "daily HH:MM", "repeating HH:MM", "daily" or "repeating", followed by " reminder YYYY-MM-DD HH:MM"
// while a reminder is set.
std::string alarmDescription(const Alarm& alarm);

// One line of --list: the note's number, header (UTF-8), alarm and status ("editing", "desktop",
// "later" or "ok"), separated by tabs and ended by a line break.
std::string listingLine(std::size_t number, const NoteEntry& node, int codePage);
