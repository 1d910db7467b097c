// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The clock as the due check reads it, decomposed once per evaluation from a local date-time.
struct ClockValues
{
    double now = 0.0; // the date-time itself (days since 30 December 1899)
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 7;    // 1 = Sunday ... 7 = Saturday
    int weekMonth = 12; // the month the current Monday-to-Sunday week belongs to (see weekMonth())
};

ClockValues clockValuesAt(double now);

// The month (1..12) to which the Monday-to-Sunday week holding this date belongs: the month that
// holds at least four of the week's days.
int weekMonth(int year, int month, int day);
