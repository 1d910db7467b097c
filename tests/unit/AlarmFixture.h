// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AlarmKind.h"
#include "model/NoteRecord.h"
#include "schedule/DateTime.h"

#include <cstdint>

// The seconds of tolerance the due decision runs with in the due-time tests.
inline constexpr int testTolerance = 1;

// A moment as the notes file stores it.
inline double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return encodeDate(year, month, day) + encodeTime(hour, minute, second);
}

// A note with an alarm of `kind` on `date` at `time`.
inline NoteRecord alarm(AlarmKind kind, double date = 0.0, double time = 0.0)
{
    NoteRecord n;
    n.alarm.setKind(kind);
    n.alarm.date = date;
    n.alarm.time = time;
    return n;
}

// A weekly note: on the days of `weekdays` (bit 1 Sunday to bit 7 Saturday), in every month or,
// with `onlyMonth`, in that month only.
inline NoteRecord weekly(AlarmKind kind, std::uint8_t weekdays, double time = 0.0, int onlyMonth = 0)
{
    NoteRecord n = alarm(kind, 0.0, time);
    n.alarm.schedule.setMonthly(onlyMonth == 0 ? 1 : 0);
    n.alarm.schedule.setMonth(onlyMonth, 1);
    n.alarm.schedule.setWeekdays(weekdays);
    return n;
}

// A month given where the time goes would pass for a time.
NoteRecord weekly(AlarmKind kind, std::uint8_t weekdays, int onlyMonth) = delete;
