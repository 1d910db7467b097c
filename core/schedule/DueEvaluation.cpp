#include "schedule/DueEvaluation.h"

#include "model/NoteList.h"
#include "schedule/DateTime.h"

#include <compare>
#include <optional>
#include <tuple>

namespace {

struct TimeOfDay
{
    int hour;
    int minute;
    int second;
};

TimeOfDay timeOfDay(double value)
{
    const CivilDateTime c = decodeDateTime(value);
    return {c.hour, c.minute, c.second};
}

std::strong_ordering compareWithToday(double date, const ClockValues& clock)
{
    const CivilDateTime c = decodeDateTime(date);
    return std::tie(c.year, c.month, c.day) <=> std::tie(clock.year, clock.month, clock.day);
}

bool fires(TimeOfDay alarm, const ClockValues& clock, int dueTolerance)
{
    return alarm.hour == clock.hour &&
           (alarm.minute == clock.minute || alarm.minute + dueTolerance == clock.minute) &&
           alarm.second <= clock.second;
}

// A fixed minute, not dueTolerance; the two agree only because the tolerance is always 1.
bool isLate(TimeOfDay alarm, const ClockValues& clock)
{
    return alarm.hour < clock.hour || (alarm.hour == clock.hour && alarm.minute < clock.minute - 1);
}

// An alarm with a date and a time: late once its day has passed or its minute is well gone.
DueDecision datedAlarm(double date, double time, const ClockValues& clock, int dueTolerance, DueEvent onTime)
{
    const std::strong_ordering day = compareWithToday(date, clock);
    if (day < 0) {
        return {true, DueEvent::Late};
    }
    if (day > 0) {
        return {};
    }
    const TimeOfDay t = timeOfDay(time);
    if (isLate(t, clock)) {
        return {true, DueEvent::Late};
    }
    if (fires(t, clock, dueTolerance)) {
        return {true, onTime};
    }
    return {};
}

double todayOf(const ClockValues& clock)
{
    return encodeDate(clock.year, clock.month, clock.day);
}

// The firing moment a note that is due now comes up for: its own date and time, or today's.
double dueMoment(const NoteRecord& note, const ClockValues& clock)
{
    const Alarm& alarm = note.alarm;
    if (alarm.schedule.remindOn() == 1) {
        return calendarDateOf(alarm.schedule.remindDate()) + timeOfDayOf(alarm.schedule.remindTime());
    }
    switch (alarm.kind()) {
    case AlarmKind::DateTime:
        return calendarDateOf(alarm.date) + timeOfDayOf(alarm.time);
    case AlarmKind::DateOnly:
        return calendarDateOf(alarm.date);
    case AlarmKind::TimeOnly:
    case AlarmKind::EveryWithTime:
        return todayOf(clock) + timeOfDayOf(alarm.time);
    case AlarmKind::Now:
    case AlarmKind::EveryStartup:
    case AlarmKind::EveryWithoutTime:
        break;
    }
    return todayOf(clock);
}

bool inFiringMinutes(double time, const ClockValues& clock, int dueTolerance)
{
    const TimeOfDay t = timeOfDay(time);
    const int sinceAlarm = clock.minute - t.minute;
    return clock.hour == t.hour && sinceAlarm >= 0 && sinceAlarm <= dueTolerance;
}

} // namespace

DueDecision decideDue(const NoteRecord& note, const ClockValues& clock, int dueTolerance)
{
    const Alarm& alarm = note.alarm;
    const Schedule& schedule = alarm.schedule;
    if (schedule.remindOn() == 1) {
        DueDecision d =
            datedAlarm(schedule.remindDate(), schedule.remindTime(), clock, dueTolerance, DueEvent::OnTime);
        d.clearsReminder = d.due;
        return d;
    }
    // kind() reads 7 as Now; a record with all three bits set must never come due instead.
    if (alarm.kindNumber() == 7) {
        return {};
    }
    switch (alarm.kind()) {
    case AlarmKind::Now:
    case AlarmKind::EveryStartup:
        return {true, DueEvent::None};
    case AlarmKind::DateTime:
        return datedAlarm(alarm.date, alarm.time, clock, dueTolerance, DueEvent::None);
    case AlarmKind::TimeOnly:
        return {fires(timeOfDay(alarm.time), clock, dueTolerance), DueEvent::None};
    case AlarmKind::DateOnly: {
        const std::strong_ordering day = compareWithToday(alarm.date, clock);
        return {day <= 0, day < 0 ? DueEvent::Late : DueEvent::None};
    }
    case AlarmKind::EveryWithTime:
        return {calendarAllows(schedule, clock) && fires(timeOfDay(alarm.time), clock, dueTolerance),
                DueEvent::None};
    case AlarmKind::EveryWithoutTime:
        return {calendarAllows(schedule, clock), DueEvent::None};
    }
    return {};
}

bool calendarAllows(const Schedule& schedule, const ClockValues& clock)
{
    const bool month = schedule.monthly() != 0 || schedule.month(clock.weekMonth) != 0;
    const std::uint8_t days = schedule.weekdays();
    const bool weekday = days == Schedule::everyDay || ((days >> clock.weekday) & 1) != 0;
    return month && weekday;
}

std::vector<DueNote> evaluateDueNotes(NoteList& notes, const ClockValues& clock, int dueTolerance,
                                      const TickClock& tickClock)
{
    const double today = todayOf(clock);
    const bool jumped = tickClock.jumpedTo(clock.now);
    const bool replaying = tickClock.replaying(clock.now);
    std::vector<DueNote> due;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        if (!node.idle()) {
            continue;
        }
        // A fired reminder switches itself off, so a reminder that is on has not been shown.
        const bool reminder = node.note.alarm.schedule.remindOn() == 1;
        DueDecision d = decideDue(node.note, clock, dueTolerance);
        double moment = 0.0;
        bool madeUp = false;
        if (d.due) {
            moment = dueMoment(node.note, clock);
            if (replaying && !reminder && moment == node.shownForMoment && today == node.shownOnDate) {
                continue;
            }
        } else if (jumped) {
            const std::optional<double> skipped = latestFiringIn(node.note, *tickClock.lookedUpTo, clock.now);
            if (skipped.has_value() && (reminder || *skipped != node.shownForMoment)) {
                d = {true, DueEvent::Late, reminder};
                moment = *skipped;
                madeUp = true;
            }
        }
        if (d.clearsReminder) {
            // Stored at the next save, or the reminder would fire again after a restart.
            node.note.alarm.schedule.setRemindOn(0);
            notes.dirty = true;
        }
        if (d.due) {
            due.push_back({node.note.id, d.event, moment, madeUp});
        }
    }
    return due;
}

void rememberShownNotes(NoteList& notes, const std::vector<DueNote>& due, const ClockValues& clock)
{
    for (const DueNote& d : due) {
        NoteEntry* node = notes.find(d.id);
        if (node != nullptr && node->shown != 0) {
            node->shownForMoment = d.moment;
            node->shownOnDate = todayOf(clock);
        }
    }
}

void rearmDismissedNotes(NoteList& notes, const ClockValues& clock, double& lastSeenDate, int dueTolerance)
{
    // The whole date, not only the day of the month: after a suspend or a clock change of exactly
    // a month the day alone would not notice the new day.
    const CivilDateTime seen = decodeDateTime(lastSeenDate);
    const bool dayChanged =
        std::tie(seen.year, seen.month, seen.day) != std::tie(clock.year, clock.month, clock.day);
    if (dayChanged) {
        lastSeenDate = clock.now;
    }
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        if (node.shown != 0 || node.editing != 0 || node.dismissed == 0) {
            continue;
        }
        const AlarmKind kind = node.note.alarm.kind();
        const bool newDay = dayChanged && kind != AlarmKind::EveryStartup;
        const bool windowOver =
            kind == AlarmKind::TimeOnly && !inFiringMinutes(node.note.alarm.time, clock, dueTolerance);
        if (newDay || windowOver) {
            node.dismissed = 0;
        }
    }
}

CountdownActions runCountdowns(NoteList& notes)
{
    CountdownActions actions;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        std::int32_t& ticks = node.note.laterTicks;
        if (ticks > 0) {
            // Remind later only hid the sticker; it goes now and the note comes back as a new one.
            if (node.shown != 0) {
                actions.closeStickers.push_back(node.note.id);
            }
            --ticks;
        } else if (ticks == 0) {
            ticks = -1;
            if (node.shown == 0) {
                actions.showNotes.push_back(node.note.id);
            }
            ++actions.remindSounds;
        }
    }
    return actions;
}

bool canNeverComeDueAgain(const NoteRecord& note, double now)
{
    const Alarm& alarm = note.alarm;
    if (alarm.kindNumber() == 7) {
        return false;
    }
    const CivilDateTime c = decodeDateTime(now);
    const CivilDateTime date = decodeDateTime(alarm.date);
    switch (alarm.kind()) {
    case AlarmKind::Now:
        return true;
    case AlarmKind::DateTime: {
        const TimeOfDay t = timeOfDay(alarm.time);
        return std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second) >=
               std::tie(date.year, date.month, date.day, t.hour, t.minute, t.second);
    }
    case AlarmKind::DateOnly:
        return std::tie(c.year, c.month, c.day) >= std::tie(date.year, date.month, date.day);
    case AlarmKind::TimeOnly:
    case AlarmKind::EveryStartup:
    case AlarmKind::EveryWithTime:
    case AlarmKind::EveryWithoutTime:
        return false;
    }
    return false;
}
