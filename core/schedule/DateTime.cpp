// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/DateTime.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t msPerDay = 86400000;
// Days from 1970-01-01 to 1899-12-30.
constexpr std::int64_t epochOffset = -25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year.
    y -= m <= 2 ? 1 : 0;
    // Floor division for negative years; an era is a 400-year cycle of 146097 days.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives (0 + 2) / 5 = 0, and 1 January (index 10) gives
    // (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 shifts the count from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    // This is the inverse: the day count becomes days since 0000-03-01, with floor division into
    // eras.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days inside the era before dividing by 365.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Month indexes 10 and 11 are January and February, which belong to the following civil year.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

double encodeDate(int year, int month, int day)
{
    // Subtracting -25569 counts from 1899-12-30, so 1970-01-01 gives 25569.
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               epochOffset);
}

double encodeTime(int hour, int minute, int second, int millisecond)
{
    return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
           static_cast<double>(msPerDay);
}

double encodeDateTime(const CivilDateTime& c)
{
    const double date = encodeDate(c.year, c.month, c.day);
    const double time = encodeTime(c.hour, c.minute, c.second, c.millisecond);
    // Before 1899 the whole part counts backwards while the fraction still counts forwards, so
    // encoding 29 December 1899 at 06:00 gives -1 - 0.25 = -1.25.
    return date >= 0 ? date + time : date - time;
}

namespace {

// The day and the millisecond of that day a value stands for; values out of range stand for
// 30 December 1899, midnight.
struct DayAndTime
{
    double whole = 0.0;
    std::int64_t ms = 0;
};

DayAndTime splitDateTime(double value)
{
    // Non-finite values and values beyond ten million days in either direction all fall back to
    // the zero DayAndTime.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e7) {
        return {};
    }
    // trunc rounds toward zero, and the absolute fraction gives the time of day for negative
    // values as well.
    double whole = std::trunc(value);
    auto ms =
        static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * static_cast<double>(msPerDay)));
    // Rounding can reach a whole day: a fraction of 0.9999999999 gives 86400000 ms, which becomes
    // the next day at 0 ms. For negative values the whole part moves one further down.
    if (ms >= msPerDay) {
        ms -= msPerDay;
        whole += value >= 0 ? 1.0 : -1.0;
    }
    return {whole, ms};
}

} // namespace

CivilDateTime decodeDateTime(double value)
{
    const auto [whole, ms] = splitDateTime(value);
    CivilDateTime c;
    // Adding epochOffset turns days since 1899-12-30 into days since 1970-01-01.
    civilFromDays(static_cast<std::int64_t>(whole) + epochOffset, c.year, c.month, c.day);
    c.hour = static_cast<int>(ms / 3600000);
    c.minute = static_cast<int>(ms / 60000 % 60);
    c.second = static_cast<int>(ms / 1000 % 60);
    c.millisecond = static_cast<int>(ms % 1000);
    return c;
}

int dayOfWeek(double value)
{
    // 30 December 1899 was a Saturday.
    const auto days = static_cast<std::int64_t>(std::trunc(value));
    // The outer modulo keeps negative day counts in 0..6; the +6 makes day 0 a Saturday. Day 1
    // gives 7 % 7 = 0, which is Sunday, and is returned as 1.
    const std::int64_t w = ((days + 6) % 7 + 7) % 7; // 0 = Sunday
    return static_cast<int>(w) + 1;
}

// The due check calls these for every note on every tick: they skip the calendar arithmetic of
// decodeDateTime, whose day they give all the same.
double calendarDateOf(double value)
{
    // trunc(-0.25) is -0.0, and adding 0.0 turns it into +0.0.
    return splitDateTime(value).whole + 0.0; // never -0.0
}

double timeOfDayOf(double value)
{
    // Built from a whole count of seconds, so equal seconds always give the same double.
    return static_cast<double>(secondOfDay(value)) / 86400.0;
}

int secondOfDay(double value)
{
    // Truncates to the whole second, so 59.999 s reads as 59.
    return static_cast<int>(splitDateTime(value).ms / 1000);
}
