// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDateTime.h"

#include "schedule/DateTime.h"

// Only the calendar date of the decoded value is kept; its hours, minutes and seconds are dropped.
QDate dateOf(double value)
{
    const CivilDateTime c = decodeDateTime(value);
    return QDate(c.year, c.month, c.day);
}

// Only the time of day, to the second, is kept; the day part of the value is dropped.
QTime timeOf(double value)
{
    const CivilDateTime c = decodeDateTime(value);
    return QTime(c.hour, c.minute, c.second);
}

double encoded(QDate date)
{
    return encodeDate(date.year(), date.month(), date.day());
}

double encoded(QTime time)
{
    return encodeTime(time.hour(), time.minute(), time.second());
}
