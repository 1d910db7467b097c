// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"
#include "schedule/ClockValues.h"
#include "schedule/DateTime.h"
#include "schedule/DueEvaluation.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

// The core work of one scheduler tick on a large list in which nothing comes due, and of the
// first tick after the clock jumped a year forward.
namespace {

// Sunday 13 December 2026, 10:15:30.
const double now = encodeDate(2026, 12, 13) + encodeTime(10, 15, 30);
const double tomorrow = encodeDate(2026, 12, 14);
const double threeAm = encodeTime(3, 0, 0);

Note quietNote(int i)
{
    Note n;
    n.alarm.time = threeAm;
    n.alarm.date = tomorrow;
    Schedule& s = n.alarm.schedule;
    switch (i % 6) {
    case 0:
        n.alarm.setKind(AlarmKind::DateTime);
        break;
    case 1:
        n.alarm.setKind(AlarmKind::TimeOnly);
        break;
    case 2:
        n.alarm.setKind(AlarmKind::DateOnly);
        break;
    case 3:
        n.alarm.setKind(AlarmKind::EveryWithTime);
        s.setMonthly(1);
        s.setWeekdays(Schedule::everyDay);
        break;
    case 4:
        n.alarm.setKind(AlarmKind::EveryWithoutTime);
        s.setMonth(11, 1);
        s.setWeekdays(Schedule::everyDay);
        break;
    default:
        n.alarm.setKind(AlarmKind::Now);
        s.setRemindOn(1);
        s.setRemindDate(tomorrow);
        s.setRemindTime(threeAm);
        break;
    }
    n.laterTicks = -1;
    return n;
}

void BM_TickNothingDue(benchmark::State& state)
{
    NoteList list("/dev/null", {}, {0, 0, 1920, 1080}, now);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Note n = quietNote(i);
        list.addNote(n, 0);
        // Every seventh note was closed today and waits for the next day.
        list.at(list.count() - 1).dismissed = i % 7 == 0 ? 1 : 0;
    }
    double lastSeenDate = now;
    TickClock tickClock;
    tickClock.lookedUpTo = now - encodeTime(0, 0, 1);

    for (auto _ : state) {
        const ClockValues clock = clockValuesAt(now);
        const TickScan scan = scanTick(list, clock, lastSeenDate, Settings::dueTolerance, tickClock);
        const CountdownActions countdowns = runCountdowns(list, scan.countingDown);
        if (!scan.due.empty() || countdowns.remindSounds != 0) {
            state.SkipWithError("a note came due");
            break;
        }
        benchmark::DoNotOptimize(lastSeenDate);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickNothingDue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every repeating note searches the skipped year for its latest firing moment; a weekly note
// whose month is far back searches longest.
void BM_DueCheckAfterAYearLongJump(benchmark::State& state)
{
    NoteList list("/dev/null", {}, {0, 0, 1920, 1080}, now);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Note n = quietNote(i);
        list.addNote(n, 0);
    }
    TickClock tickClock;
    tickClock.lookedUpTo = now - 365.0;
    const ClockValues clock = clockValuesAt(now);

    for (auto _ : state) {
        const std::vector<DueNote> due = evaluateDueNotes(list, clock, Settings::dueTolerance, tickClock);
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DueCheckAfterAYearLongJump)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
