// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AlarmChecks.h"

#include <algorithm>

namespace {

bool anyTicked(std::span<const bool> ticks)
{
    return std::find(ticks.begin(), ticks.end(), true) != ticks.end();
}

} // namespace

// Does nothing for an empty list or an index past its end. When entry 0 was toggled it already
// holds its new state, so filling with ticks[0] spreads that state to every entry.
void applyToggle(std::span<bool> ticks, std::size_t toggled)
{
    if (ticks.empty() || toggled >= ticks.size()) {
        return;
    }
    if (toggled == 0) {
        std::fill(ticks.begin(), ticks.end(), ticks[0]);
        return;
    }
    // Here a later entry was toggled. If any entry after 0 is now unticked, the "all" entry no
    // longer holds and is cleared. Ticking the last unticked entry finds no false and so never
    // sets entry 0 again.
    if (ticks[0] && std::find(ticks.begin() + 1, ticks.end(), false) != ticks.end()) {
        ticks[0] = false;
    }
}

bool checksCanBeDue(const MonthTicks& months, const WeekdayTicks& weekdays)
{
    return anyTicked(months) && anyTicked(weekdays);
}

bool alarmValid(AlarmKind kind, const MonthTicks& months, const WeekdayTicks& weekdays)
{
    if (kind != AlarmKind::EveryWithTime && kind != AlarmKind::EveryWithoutTime) {
        return true;
    }
    return checksCanBeDue(months, weekdays);
}

// Entry 0 wins over the single ticks: entries 0 and 2 give 255, not 4. Bit 0 is never set by the
// loop, so Sunday (1) and Saturday (7) give 2 + 128 = 130.
std::uint8_t weekdaysValue(const WeekdayTicks& ticks)
{
    if (ticks[0]) {
        return Schedule::everyDay;
    }
    unsigned value = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (ticks[i]) {
            value |= 1u << i;
        }
    }
    return static_cast<std::uint8_t>(value);
}

MonthTicks monthTicks(const Schedule& schedule)
{
    MonthTicks ticks{};
    ticks[0] = schedule.monthly() != 0;
    for (int month = 1; month <= 12; ++month) {
        ticks[static_cast<std::size_t>(month)] = schedule.month(month) != 0;
    }
    return ticks;
}

// Entry 0 needs the exact mask 255. A mask of 254 ticks entries 1..7 but leaves entry 0 unticked.
WeekdayTicks weekdayTicks(const Schedule& schedule)
{
    const unsigned mask = schedule.weekdays();
    WeekdayTicks ticks{};
    ticks[0] = mask == Schedule::everyDay;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        ticks[i] = (mask >> i & 1u) != 0;
    }
    return ticks;
}

// Sets the schedule-set byte to 1 even when no entry of either list is ticked.
void storeChecks(Schedule& schedule, const MonthTicks& months, const WeekdayTicks& weekdays)
{
    schedule.setScheduleSet(1);
    schedule.setMonthly(months[0] ? 1 : 0);
    for (int month = 1; month <= 12; ++month) {
        schedule.setMonth(month, months[static_cast<std::size_t>(month)] ? 1 : 0);
    }
    schedule.setWeekdays(weekdaysValue(weekdays));
}
