// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Date-time values as the files store them: a double counting whole days since 30 December 1899,
// the fraction being the time of day. Before that day the whole part counts backwards and the
// fraction still counts forwards from midnight (-1.25 is 29 December 1899, 06:00).
struct CivilDateTime
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const CivilDateTime&) const = default;
};

double encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int millisecond = 0);
double encodeDateTime(const CivilDateTime& civil);
// Rounds to the nearest millisecond.
CivilDateTime decodeDateTime(double value);
// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
int dayOfWeek(double value);
// The calendar date of a value, at midnight, and its time of day to the whole second (as the due
// check reads alarm times); their sum is the same moment each time it is computed.
double calendarDateOf(double value);
double timeOfDayOf(double value);
// The time of day of a value to the whole second, in seconds since midnight.
int secondOfDay(double value);
