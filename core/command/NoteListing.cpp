// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/NoteListing.h"

#include "model/NoteEntry.h"
#include "model/NoteStatus.h"
#include "schedule/DateTime.h"
#include "text/NoteTexts.h"

#include <cstdio>

namespace {

// 16 bytes hold "YYYY-MM-DD" and its NUL with room to spare; snprintf cuts anything longer rather
// than overrun.
std::string dateText(double value)
{
    const CivilDateTime civil = decodeDateTime(value);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return text;
}

// "HH:MM" plus its NUL needs 6 of the 8 bytes.
std::string timeText(double value)
{
    const CivilDateTime civil = decodeDateTime(value);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", civil.hour, civil.minute);
    return text;
}

// Daily means every weekday ticked and either a nonzero monthly setting or all twelve months
// ticked; a schedule missing December alone counts as "repeating".
bool everyDay(const Schedule& schedule)
{
    if (schedule.weekdays() != Schedule::everyDay) {
        return false;
    }
    if (schedule.monthly() != 0) {
        return true;
    }
    for (int month = 1; month <= 12; ++month) {
        if (schedule.month(month) == 0) {
            return false;
        }
    }
    return true;
}

std::string kindDescription(const Alarm& alarm)
{
    // Worked out once for the two repeating kinds that use it.
    const std::string repeat = everyDay(alarm.schedule) ? "daily" : "repeating";
    switch (alarm.kind()) {
    case AlarmKind::Now:
        break;
    case AlarmKind::DateTime:
        return dateText(alarm.date) + " " + timeText(alarm.time);
    case AlarmKind::TimeOnly:
        return timeText(alarm.time);
    case AlarmKind::DateOnly:
        return dateText(alarm.date);
    case AlarmKind::EveryStartup:
        return "every start";
    case AlarmKind::EveryWithTime:
        return repeat + " " + timeText(alarm.time);
    case AlarmKind::EveryWithoutTime:
        return repeat;
    }
    // Now breaks out of the switch, so it and any value the switch does not name print "now".
    return "now";
}

const char* statusWord(NoteStatus status)
{
    switch (status) {
    case NoteStatus::Editing:
        return "editing";
    case NoteStatus::Desktop:
        return "desktop";
    case NoteStatus::ShowLater:
        return "later";
    case NoteStatus::Ok:
        break;
    }
    // Ok and any value the switch does not name print "ok".
    return "ok";
}

// Tabs and line breaks would break the line's columns.
std::string oneField(std::string text)
{
    // Each such character becomes a space, so the line keeps exactly four tab-separated columns.
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

std::string alarmDescription(const Alarm& alarm)
{
    std::string text = kindDescription(alarm);
    // Only a remindOn value of exactly 1 adds the reminder; any other value prints none.
    if (alarm.schedule.remindOn() == 1) {
        text += " reminder " + dateText(alarm.schedule.remindDate()) + " " +
                timeText(alarm.schedule.remindTime());
    }
    return text;
}

std::string listingLine(std::size_t number, const NoteEntry& node, int codePage)
{
    // Only the header needs oneField; the alarm and status are built from fixed words and digits.
    return std::to_string(number) + "\t" + oneField(readNoteTexts(node.note(), codePage).header) + "\t" +
           alarmDescription(node.note().alarm) + "\t" + statusWord(noteStatus(node)) + "\n";
}
