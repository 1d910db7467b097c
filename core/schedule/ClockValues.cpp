// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ClockValues.h"

#include "schedule/DateTime.h"

ClockValues clockValuesAt(double now)
{
    const CivilDateTime c = decodeDateTime(now);
    ClockValues clock;
    clock.now = now;
    clock.year = c.year;
    clock.month = c.month;
    clock.day = c.day;
    clock.hour = c.hour;
    clock.minute = c.minute;
    clock.second = c.second;
    // From the decoded date, not from `now`: a value a fraction of a millisecond before midnight
    // decodes as the next day, and the weekday must agree with it.
    clock.weekday = dayOfWeek(encodeDate(c.year, c.month, c.day));
    clock.weekMonth = weekMonth(c.year, c.month, c.day);
    return clock;
}

int weekMonth(int year, int month, int day)
{
    const double date = encodeDate(year, month, day);
    const int sinceMonday = (dayOfWeek(date) + 5) % 7;
    // Of a Monday-to-Sunday week, the month holding its Thursday holds at least four of its days.
    return decodeDateTime(date - sinceMonday + 3).month;
}
