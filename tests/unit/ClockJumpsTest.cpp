// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ClockJumps.h"
#include "AlarmFixture.h"
#include "model/NoteList.h"
#include "schedule/ClockValues.h"
#include "schedule/DateTime.h"
#include "schedule/DueEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Sunday 13 December 2026 and the days after it.
double sun(int h, int m, int s = 0)
{
    return at(2026, 12, 13, h, m, s);
}
double mon(int h, int m, int s = 0)
{
    return at(2026, 12, 14, h, m, s);
}
double tue(int h, int m, int s = 0)
{
    return at(2026, 12, 15, h, m, s);
}
double wed(int h, int m, int s = 0)
{
    return at(2026, 12, 16, h, m, s);
}
// Local wall-clock values of the nights the clocks go forward (29 March 2026, 02:00 becomes 03:00)
// and back (25 October 2026, 03:00 becomes 02:00).
double springNight(int h, int m, int s = 0)
{
    return at(2026, 3, 29, h, m, s);
}
double autumnNight(int h, int m, int s = 0)
{
    return at(2026, 10, 25, h, m, s);
}

// Alarm times carry some date, as the editor stores them; only their time may count.
double alarmTime(int h, int m, int s = 0)
{
    // The fixed date differs from every tick's day, so a case passes only if the due check ignores
    // the date part of an alarm time.
    return at(2019, 3, 7, h, m, s);
}

NoteRecord daily(int h, int m, int s = 0)
{
    // A time-only alarm with date 0, so it counts on every day at that time.
    return alarm(AlarmKind::TimeOnly, 0.0, alarmTime(h, m, s));
}

// With bit 1 for Sunday, bit 2 is Monday, so this value 4 selects Mondays alone.
constexpr std::uint8_t mondays = 1 << 2;

// A reminder on a note whose own alarm is far ahead.
NoteRecord reminderAt(double moment)
{
    // The note's own alarm lies in 2030, past every tick in these tests, so anything that fires
    // comes from the reminder.
    NoteRecord n = alarm(AlarmKind::DateTime, at(2030, 1, 1), alarmTime(9, 0));
    n.alarm.schedule.setRemindOn(1);
    n.alarm.schedule.setRemindDate(calendarDateOf(moment));
    // The reminder time is stored like alarm times: the fixed editor date plus the moment's time
    // of day.
    n.alarm.schedule.setRemindTime(at(2019, 3, 7) + timeOfDayOf(moment));
    return n;
}

struct Fired
{
    std::size_t tick;
    DueEvent event;
    bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fired& f)
{
    // Indexed by the numeric value of the event, so the order of these names has to follow the
    // order of DueEvent's values.
    const char* names[] = {"none", "late", "on time"};
    return out << "tick " << f.tick << ' ' << names[static_cast<int>(f.event)];
}

// One note through a run of ticks as the scheduler tick drives it: re-arming, the due check with
// the tick's clock, the show procedure (refused at the ticks listed), and the user closing every
// sticker right after it came up.
struct TickRun
{
    NoteList list{"/dev/null", {}, {0, 0, 1024, 768}, 0.0};
    TickClock tickClock;
    std::vector<Fired> fired;

    explicit TickRun(const NoteRecord& note) { list.addRecord(note, 0); }

    void ticks(const std::vector<double>& clockValues, const std::vector<std::size_t>& refusedAt = {})
    {
        // `lastSeen` starts at the first clock value, so the first tick has no elapsed interval
        // behind it. The last case relies on this: nothing is made up for time when the program
        // was not running.
        double lastSeen = clockValues.front();
        for (std::size_t i = 0; i < clockValues.size(); ++i) {
            const ClockValues clock = clockValuesAt(clockValues[i]);
            const std::vector<DueNote> due = scanTick(list, clock, lastSeen, testTolerance, tickClock).due;
            // At a refused tick the due notes are neither marked shown nor recorded, as if the
            // show procedure declined them. The full due list still goes to `rememberShownNotes`
            // and `advance` below.
            const bool refused = std::find(refusedAt.begin(), refusedAt.end(), i) != refusedAt.end();
            for (const DueNote& d : due) {
                if (!refused) {
                    // Setting `shown` stands for the sticker coming up on screen.
                    list.find(d.id)->shown = 1;
                    fired.push_back({i, d.event});
                }
            }
            // The order matters: the shown notes are remembered first, then the tick clock
            // advances with this tick's due list, and only after that does the user close the
            // sticker.
            rememberShownNotes(list, due, clock);
            tickClock.advance(clock.now, due, list);
            // The list holds only the one note the constructor added, so index 0 is that note.
            NoteEntry& node = list.at(0);
            // Closing turns a shown note into a dismissed one, which is what the following ticks
            // see.
            if (node.shown != 0) {
                node.shown = 0;
                node.dismissed = 1;
            }
        }
    }
};

} // namespace

TEST(ClockJumps, WhatFiresAndWithWhichSound)
{
    struct Case
    {
        const char* what;
        NoteRecord note;
        std::vector<double> ticks;
        std::vector<Fired> expected;
    };
    const DueEvent none = DueEvent::None;
    const DueEvent late = DueEvent::Late;
    // Each expected pair is a tick index and its event. For example, in "30 minutes across a daily
    // alarm" the clock goes from 13:58 to 14:28 and passes 14:00, so tick 1 fires late. Ticks
    // 14:28:01 and 14:29 then fire nothing, because the note was dismissed after tick 1.
    const Case cases[] = {
        {"2 minutes, not across the alarm: it comes in its own second",
         daily(14, 0),
         {sun(13, 55), sun(13, 57), sun(13, 59, 59), sun(14, 0)},
         {{3, none}}},
        {"2 minutes, landing in the firing minutes: on time",
         daily(14, 0),
         {sun(13, 59, 30), sun(14, 1, 30)},
         {{1, none}}},
        {"2 minutes, landing past the firing minutes: late",
         daily(14, 0, 30),
         {sun(14, 0, 10), sun(14, 2, 10)},
         {{1, late}}},
        {"a few seconds' delay is no jump", daily(14, 0, 59), {sun(14, 0, 58), sun(14, 1, 2)}, {}},
        {"30 minutes across a daily alarm",
         daily(14, 0),
         {sun(13, 58), sun(14, 28), sun(14, 28, 1), sun(14, 29)},
         {{1, late}}},
        {"30 minutes across a Date & Time alarm",
         alarm(AlarmKind::DateTime, sun(0, 0), alarmTime(14, 0)),
         {sun(13, 58), sun(14, 28), sun(14, 28, 1)},
         {{1, late}}},
        {"30 minutes across a reminder",
         reminderAt(sun(14, 0)),
         {sun(13, 58), sun(14, 28), sun(14, 28, 1)},
         {{1, late}}},
        {"3 days across a daily alarm: once",
         daily(14, 0),
         {sun(13, 58), wed(14, 30), wed(14, 30, 1), wed(15, 0)},
         {{1, late}}},
        {"3 days, landing before the day's own alarm, which still comes",
         daily(14, 0),
         {sun(13, 58), wed(9, 0), wed(9, 0, 1), wed(14, 0)},
         {{1, late}, {3, none}}},
        {"a weekly alarm across a filtered-out weekday",
         weekly(AlarmKind::EveryWithTime, mondays, alarmTime(10, 0)),
         {sun(9, 50), sun(10, 30), sun(10, 30, 1)},
         {}},
        {"a weekly alarm across its weekday",
         weekly(AlarmKind::EveryWithTime, mondays, alarmTime(10, 0)),
         {sun(9, 50), tue(11, 0), tue(11, 0, 1)},
         {{1, late}}},
        {"a weekly alarm across its weekday in a filtered-out month",
         weekly(AlarmKind::EveryWithTime, mondays, alarmTime(10, 0), 11),
         {sun(9, 50), tue(11, 0)},
         {}},
        {"a weekly note without time across its day",
         weekly(AlarmKind::EveryWithoutTime, mondays),
         {sun(23, 0), tue(1, 0), tue(1, 0, 1)},
         {{1, late}}},
        {"a Date note whose whole day was skipped",
         alarm(AlarmKind::DateOnly, mon(12, 0), 0.0),
         {sun(23, 0), tue(1, 0), tue(1, 0, 1)},
         {{1, late}}},
        {"spring-forward night with a 02:30 alarm",
         daily(2, 30),
         {springNight(1, 59, 58), springNight(1, 59, 59), springNight(3, 0), springNight(3, 0, 1)},
         {{2, late}}},
        {"fall-back night: 02:30 comes twice, fires once",
         daily(2, 30),
         {autumnNight(2, 29, 59), autumnNight(2, 30), autumnNight(2, 59, 59), autumnNight(2, 0),
          autumnNight(2, 29, 59), autumnNight(2, 30), autumnNight(2, 31), autumnNight(3, 0)},
         {{1, none}}},
        {"backwards correction across a daily alarm",
         daily(10, 0),
         {sun(10, 0), sun(10, 5), sun(9, 55), sun(10, 0), sun(10, 1), sun(10, 2)},
         {{0, none}}},
        {"backwards correction, then a jump across the same moment",
         daily(10, 0),
         {sun(10, 0), sun(10, 5), sun(9, 50), sun(10, 30), sun(10, 30, 1)},
         {{0, none}}},
        {"backwards across midnight: a Date & Time alarm is not shown again that day",
         alarm(AlarmKind::DateTime, mon(0, 0), alarmTime(0, 5)),
         {mon(0, 5), mon(0, 10), sun(23, 50), mon(0, 0), mon(0, 5), mon(0, 7)},
         {{0, none}}},
        {"backwards, the next day: a dismissed Date & Time note is late again as on every new day",
         alarm(AlarmKind::DateTime, sun(0, 0), alarmTime(10, 0)),
         {sun(10, 0), sun(10, 5), sun(9, 55), sun(10, 0), mon(8, 0)},
         {{0, none}, {4, late}}},
        {"the program was not running: no make-up at the first tick",
         daily(14, 0),
         {sun(14, 30), sun(14, 30, 1)},
         {}},
    };
    for (const Case& c : cases) {
        // A fresh run for every case, so no shown, dismissed or clock state carries from one case
        // to the next.
        TickRun run(c.note);
        run.ticks(c.ticks);
        EXPECT_EQ(run.fired, c.expected) << c.what;
    }
}

TEST(ClockJumps, AMadeUpReminderSwitchesItselfOff)
{
    // Landing between the reminder's two firing minutes, where the plain check sees nothing.
    TickRun run(reminderAt(sun(14, 0, 30)));
    // The reminder is at 14:00:30, and the clock jumps from 14:00:10 to 14:01:10 across it. The
    // crossing is made up at tick 1 as a late event.
    run.ticks({sun(14, 0, 10), sun(14, 1, 10)});
    EXPECT_EQ(run.fired, (std::vector<Fired>{{1, DueEvent::Late}}));
    // After being made up, the reminder is switched off in the note and the list is marked dirty.
    EXPECT_EQ(run.list.at(0).note().alarm.schedule.remindOn(), 0);
    EXPECT_TRUE(run.list.dirty);
}

TEST(ClockJumps, ARefusedLateNoteComesAtTheNextTickOnce)
{
    TickRun run(daily(14, 0));
    // Tick 1 (13:58 to 14:28 across 14:00) is refused. Tick 2 then delivers the late note, and
    // tick 3 delivers nothing more.
    run.ticks({sun(13, 58), sun(14, 28), sun(14, 28, 1), sun(14, 28, 2)}, {1});
    EXPECT_EQ(run.fired, (std::vector<Fired>{{2, DueEvent::Late}}));
}

TEST(ClockJumps, BusyNotesAreNotMadeUp)
{
    TickRun run(daily(14, 0));
    // The note is being edited while the clock jumps. After editing ends, the following ticks
    // still do not make up the alarm that was passed during the edit.
    run.list.at(0).editing = 1;
    run.ticks({sun(13, 58), sun(14, 28)});
    run.list.at(0).editing = 0;
    run.ticks({sun(14, 28, 1), sun(14, 28, 2)});
    EXPECT_TRUE(run.fired.empty());
}

TEST(ClockJumps, LatestFiringMomentPerKind)
{
    struct Case
    {
        const char* what;
        NoteRecord note;
        double after, upTo;
        std::optional<double> expected;
    };
    // `latestFiringIn(note, after, upTo)` looks at the interval after `after` up to and including
    // `upTo`. For example, "today's not yet come" runs from Sunday 13:00 to Wednesday 13:00:
    // Wednesday's 14:00 lies past the end, so Tuesday 14:00 is the latest. Kinds with no firing
    // moment, and weekly notes with no weekday, give nullopt.
    const Case cases[] = {
        {"daily, latest of many days", daily(14, 0), sun(13, 0), wed(15, 0), wed(14, 0)},
        {"daily, today's not yet come", daily(14, 0), sun(13, 0), wed(13, 0), tue(14, 0)},
        {"daily, the interval's end counts", daily(14, 0), sun(13, 0), sun(14, 0), sun(14, 0)},
        {"daily, the interval's start does not", daily(14, 0), sun(14, 0), sun(14, 30), std::nullopt},
        {"weekly, only its weekday", weekly(AlarmKind::EveryWithTime, mondays, alarmTime(10, 0)), sun(0, 0),
         wed(23, 0), mon(10, 0)},
        {"weekly, a year without its month", weekly(AlarmKind::EveryWithTime, 255, alarmTime(10, 0), 11),
         at(2020, 1, 1), at(2026, 12, 13), at(2026, 11, 29, 10, 0)},
        {"weekly, no weekday at all", weekly(AlarmKind::EveryWithTime, 0, alarmTime(10, 0)), at(2000, 1, 1),
         sun(12, 0), std::nullopt},
        {"Now has no moment", alarm(AlarmKind::Now, 0.0, 0.0), sun(0, 0), wed(0, 0), std::nullopt},
        {"startup has no moment", alarm(AlarmKind::EveryStartup, 0.0, 0.0), sun(0, 0), wed(0, 0),
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(latestFiringIn(c.note, c.after, c.upTo), c.expected) << c.what;
    }
}
