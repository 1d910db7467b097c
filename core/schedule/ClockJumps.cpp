// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ClockJumps.h"

#include "model/NoteList.h"
#include "schedule/DateTime.h"
#include "schedule/DueEvaluation.h"

#include <algorithm>

namespace {

constexpr double secondsPerDay = 86400.0;
// Every pairing of week month and weekday recurs within a year and a week, so a weekly note that
// has no firing moment in that span before `upTo` has none further back either.
constexpr double weeklySearchDays = 372.0;

std::optional<double> within(double moment, double after, double upTo)
{
    return moment > after && moment <= upTo ? std::optional<double>(moment) : std::nullopt;
}

// The latest day at or before `upTo` whose moment at `time` is not after `upTo`, walking back day
// by day while `allows` turns days down.
template <typename Allows>
std::optional<double> latestDaily(double time, double after, double upTo, Allows allows)
{
    const double earliest = std::max(calendarDateOf(after), calendarDateOf(upTo) - weeklySearchDays);
    for (double day = calendarDateOf(upTo); day >= earliest; day -= 1.0) {
        const double moment = day + time;
        if (moment <= after) {
            return std::nullopt;
        }
        if (moment <= upTo && allows(day)) {
            return moment;
        }
    }
    return std::nullopt;
}

} // namespace

bool TickClock::jumpedTo(double now) const
{
    return lookedUpTo.has_value() && (now - *lookedUpTo) * secondsPerDay > jumpAfterSeconds;
}

bool TickClock::replaying(double now) const
{
    return calendarDateOf(now) <= calendarDateOf(setBackFrom);
}

void TickClock::advance(double now, const std::vector<DueNote>& due, const NoteList& notes)
{
    if (lookedUpTo.has_value() && now < *lookedUpTo) {
        setBackFrom = std::max(setBackFrom, *lookedUpTo);
        lookedUpTo = now;
        return;
    }
    for (const DueNote& d : due) {
        const NoteEntry* node = notes.find(d.id);
        if (d.madeUp && node != nullptr && node->shown == 0) {
            return;
        }
    }
    lookedUpTo = now;
}

std::optional<double> latestFiringIn(const NoteRecord& note, double after, double upTo)
{
    const Alarm& alarm = note.alarm;
    const Schedule& schedule = alarm.schedule;
    if (schedule.remindOn() == 1) {
        return within(calendarDateOf(schedule.remindDate()) + timeOfDayOf(schedule.remindTime()), after,
                      upTo);
    }
    if (alarm.kindNumber() == 7) {
        return std::nullopt;
    }
    const auto anyDay = [](double) { return true; };
    const auto filtersPass = [&schedule](double day) { return calendarAllows(schedule, clockValuesAt(day)); };
    switch (alarm.kind()) {
    case AlarmKind::Now:
    case AlarmKind::EveryStartup:
        return std::nullopt;
    case AlarmKind::DateTime:
        return within(calendarDateOf(alarm.date) + timeOfDayOf(alarm.time), after, upTo);
    case AlarmKind::DateOnly:
        return within(calendarDateOf(alarm.date), after, upTo);
    case AlarmKind::TimeOnly:
        return latestDaily(timeOfDayOf(alarm.time), after, upTo, anyDay);
    case AlarmKind::EveryWithTime:
        return latestDaily(timeOfDayOf(alarm.time), after, upTo, filtersPass);
    case AlarmKind::EveryWithoutTime:
        return latestDaily(0.0, after, upTo, filtersPass);
    }
    return std::nullopt;
}
