// SPDX-License-Identifier: GPL-3.0-or-later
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
    const int s = secondOfDay(value);
    return {s / 3600, s / 60 % 60, s % 60};
}

double todayOf(const ClockValues& clock)
{
    return encodeDate(clock.year, clock.month, clock.day);
}

std::strong_ordering compareWithToday(double date, const ClockValues& clock)
{
    const double day = calendarDateOf(date);
    const double today = todayOf(clock);
    return day < today ? std::strong_ordering::less
                       : (day > today ? std::strong_ordering::greater : std::strong_ordering::equal);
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

// A clock value before which a note that is not due now cannot come due, judged from its alarm
// alone; `clock.now` when there is no such value. A second's margin keeps clear of the rounding of
// clock values to the millisecond.
double quietUntil(const NoteRecord& note, const ClockValues& clock, int dueTolerance)
{
    constexpr double margin = 1.0 / 86400.0;
    const double now = clock.now;
    // Before 1899 a value's fraction counts the other way; with a negative tolerance an alarm can
    // fire in the minute before its time.
    if (now < 0.0 || dueTolerance < 0) {
        return now;
    }
    const auto before = [now](double moment) { return now < moment - margin ? moment - margin : now; };
    const Alarm& alarm = note.alarm;
    const Schedule& schedule = alarm.schedule;
    if (schedule.remindOn() == 1) {
        return before(calendarDateOf(schedule.remindDate()) + timeOfDayOf(schedule.remindTime()));
    }
    if (alarm.kindNumber() == 7) {
        return now;
    }
    const double today = todayOf(clock);
    switch (alarm.kind()) {
    case AlarmKind::DateTime:
        return before(calendarDateOf(alarm.date) + timeOfDayOf(alarm.time));
    case AlarmKind::DateOnly:
        return before(calendarDateOf(alarm.date));
    case AlarmKind::TimeOnly:
    case AlarmKind::EveryWithTime: {
        const double firing = today + timeOfDayOf(alarm.time);
        // Every minute the alarm fires in ends within tolerance + 2 minutes of its time.
        const double windowEnd = firing + (dueTolerance + 2) / 1440.0;
        return now >= windowEnd ? firing + 1.0 - margin : before(firing);
    }
    case AlarmKind::EveryWithoutTime:
        // The month and weekday filters change their answer only at midnight.
        return today + 1.0 - margin;
    case AlarmKind::Now:
    case AlarmKind::EveryStartup:
        break;
    }
    return now;
}

bool inFiringMinutes(double time, const ClockValues& clock, int dueTolerance)
{
    const TimeOfDay t = timeOfDay(time);
    const int sinceAlarm = clock.minute - t.minute;
    return clock.hour == t.hour && sinceAlarm >= 0 && sinceAlarm <= dueTolerance;
}

// Where the calendar date stands against the last one a tick saw.
struct Rearming
{
    bool dayChanged;
    int dueTolerance;
};

Rearming startRearming(const ClockValues& clock, double& lastSeenDate, int dueTolerance)
{
    // The whole date, not only the day of the month: after a suspend or a clock change of exactly
    // a month the day alone would not notice the new day.
    const CivilDateTime seen = decodeDateTime(lastSeenDate);
    const bool dayChanged =
        std::tie(seen.year, seen.month, seen.day) != std::tie(clock.year, clock.month, clock.day);
    if (dayChanged) {
        lastSeenDate = clock.now;
    }
    return {dayChanged, dueTolerance};
}

void rearm(NoteEntry& node, const ClockValues& clock, Rearming rearming)
{
    if (node.shown != 0 || node.editing != 0 || node.dismissed == 0) {
        return;
    }
    const AlarmKind kind = node.note().alarm.kind();
    const bool newDay = rearming.dayChanged && kind != AlarmKind::EveryStartup;
    const bool windowOver =
        kind == AlarmKind::TimeOnly && !inFiringMinutes(node.note().alarm.time, clock, rearming.dueTolerance);
    if (newDay || windowOver) {
        node.dismissed = 0;
    }
}

// What one walk over the list needs to know of the moment.
struct DueCheck
{
    const ClockValues& clock;
    int dueTolerance;
    const TickClock& tickClock;
    double today;
    bool jumped;
    bool replaying;
};

DueCheck startDueCheck(const ClockValues& clock, int dueTolerance, const TickClock& tickClock)
{
    return {clock,
            dueTolerance,
            tickClock,
            todayOf(clock),
            tickClock.jumpedTo(clock.now),
            tickClock.replaying(clock.now)};
}

// Whether the due check can pass over the note at once: most notes on most ticks. Kept apart from
// checkDue so that this part is inlined into the walk over the list.
bool passesOver(const NoteEntry& node, const DueCheck& check)
{
    // After a jump every note is looked at in full, for the firing moments the jump passed over.
    return !node.idle() ||
           (!check.jumped && node.dueShortcut.holds(check.clock.now, check.dueTolerance));
}

void checkDue(NoteList& notes, NoteEntry& node, const DueCheck& check, std::vector<DueNote>& due)
{
    const ClockValues& clock = check.clock;
    const int dueTolerance = check.dueTolerance;
    // A fired reminder switches itself off, so a reminder that is on has not been shown.
    const bool reminder = node.note().alarm.schedule.remindOn() == 1;
    DueDecision d = decideDue(node.note(), clock, dueTolerance);
    double moment = 0.0;
    bool madeUp = false;
    if (!d.due && !check.jumped) {
        DueShortcut& shortcut = node.dueShortcut;
        shortcut.from = clock.now;
        shortcut.until = quietUntil(node.note(), clock, dueTolerance);
        shortcut.dueTolerance = dueTolerance;
        return;
    }
    if (d.due) {
        moment = dueMoment(node.note(), clock);
        if (check.replaying && !reminder && moment == node.shownForMoment &&
            check.today == node.shownOnDate) {
            return;
        }
    } else if (check.jumped) {
        const std::optional<double> skipped =
            latestFiringIn(node.note(), *check.tickClock.lookedUpTo, clock.now);
        if (skipped.has_value() && (reminder || *skipped != node.shownForMoment)) {
            d = {true, DueEvent::Late, reminder};
            moment = *skipped;
            madeUp = true;
        }
    }
    if (d.clearsReminder) {
        // Stored at the next save, or the reminder would fire again after a restart.
        node.changeNote().alarm.schedule.setRemindOn(0);
        notes.dirty = true;
    }
    if (d.due) {
        due.push_back({node.note().id, d.event, moment, madeUp});
    }
}

// How many notes ahead a walk over the list asks for the next notes' memory. On a long list the time
// goes in waiting for each note to arrive from memory; asked for early, several arrive at once.
constexpr std::size_t fetchAhead = 8;

// A tick reads a note's first cache line (the status bytes, the shortcut, the countdown, and for a
// dismissed note the alarm's kind and time).
void fetchEarly(const NoteEntry& node)
{
    __builtin_prefetch(&node);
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
    const DueCheck check = startDueCheck(clock, dueTolerance, tickClock);
    std::vector<DueNote> due;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        if (!passesOver(node, check)) {
            checkDue(notes, node, check, due);
        }
    }
    return due;
}

TickScan scanTick(NoteList& notes, const ClockValues& clock, double& lastSeenDate, int dueTolerance,
                  const TickClock& tickClock)
{
    const Rearming rearming = startRearming(clock, lastSeenDate, dueTolerance);
    const DueCheck check = startDueCheck(clock, dueTolerance, tickClock);
    TickScan scan;
    const std::size_t count = notes.count();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + fetchAhead < count) {
            fetchEarly(notes.at(i + fetchAhead));
        }
        NoteEntry& node = notes.at(i);
        rearm(node, clock, rearming);
        if (!passesOver(node, check)) {
            checkDue(notes, node, check, scan.due);
        }
        if (node.note().laterTicks >= 0) {
            scan.countingDown.push_back(node.note().id);
        }
    }
    return scan;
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

CountdownActions runCountdowns(NoteList& notes, const std::vector<std::int32_t>& countingDown)
{
    CountdownActions actions;
    for (const std::int32_t id : countingDown) {
        NoteEntry* node = notes.find(id);
        if (node == nullptr) {
            continue;
        }
        const std::int32_t ticks = node->note().laterTicks;
        if (ticks > 0) {
            // Remind later only hid the sticker; it goes now and the note comes back as a new one.
            if (node->shown != 0) {
                actions.closeStickers.push_back(id);
            }
            node->setLaterTicks(ticks - 1);
        } else if (ticks == 0) {
            node->setLaterTicks(-1);
            if (node->shown == 0) {
                actions.showNotes.push_back(id);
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
    return alarm.kind() == AlarmKind::Now || datedMomentHasCome(alarm, now);
}

bool datedMomentHasCome(const Alarm& alarm, double now)
{
    const CivilDateTime c = decodeDateTime(now);
    const CivilDateTime date = decodeDateTime(alarm.date);
    switch (alarm.kind()) {
    case AlarmKind::DateTime: {
        const TimeOfDay t = timeOfDay(alarm.time);
        return std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second) >=
               std::tie(date.year, date.month, date.day, t.hour, t.minute, t.second);
    }
    case AlarmKind::DateOnly:
        return std::tie(c.year, c.month, c.day) >= std::tie(date.year, date.month, date.day);
    case AlarmKind::Now:
    case AlarmKind::TimeOnly:
    case AlarmKind::EveryStartup:
    case AlarmKind::EveryWithTime:
    case AlarmKind::EveryWithoutTime:
        return false;
    }
    return false;
}

std::optional<double> showLaterMoment(const NoteRecord& note, double now, int tickMs)
{
    constexpr double msPerDay = 86400000.0;
    if (note.laterTicks > 0) {
        return now + note.laterTicks * (tickMs / msPerDay);
    }
    const Schedule& schedule = note.alarm.schedule;
    if (schedule.remindOn() == 1) {
        return calendarDateOf(schedule.remindDate()) + timeOfDayOf(schedule.remindTime());
    }
    return std::nullopt;
}
