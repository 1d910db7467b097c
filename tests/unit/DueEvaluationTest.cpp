// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/DueEvaluation.h"
#include "AlarmFixture.h"
#include "model/NoteList.h"
#include "schedule/ClockValues.h"
#include "schedule/DateTime.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Most cases run on Sunday 13 December 2026.
double today(int hour, int minute, int second)
{
    return at(2026, 12, 13, hour, minute, second);
}

// Alarm dates carry a time and alarm times carry a date, as the editor stores them; only the
// date part of the one and the time part of the other may count.
const double yesterday = at(2026, 12, 12, 23, 0, 0);
// Late in the day, so only its date makes it today's.
const double thisDay = at(2026, 12, 13, 23, 59, 0);
const double tomorrow = at(2026, 12, 14, 0, 0, 0);
// These times carry a 2019 date, which must be ignored.
const double t101530 = at(2019, 3, 7, 10, 15, 30);
// Twenty seconds before 11:00, for cases where the hour changes during the alarm's minutes.
const double t105940 = at(2019, 3, 7, 10, 59, 40);

// A reminder on a Now note, so that a reminder which is not due shows that it replaced the kind.
NoteRecord reminder(double date, double time, std::uint8_t on = 1)
{
    // A Now note on its own is always due, so a "no" for a pending reminder shows that the
    // reminder decided instead of the kind.
    NoteRecord n = alarm(AlarmKind::Now);
    // Only the value 1 switches the reminder on; the table's row with 2 treats it as off.
    n.alarm.schedule.setRemindOn(on);
    n.alarm.schedule.setRemindDate(date);
    n.alarm.schedule.setRemindTime(time);
    return n;
}

// All three kind bits set give kind value 7, which names no alarm kind and is never due.
NoteRecord kindSeven()
{
    NoteRecord n;
    n.alarm.kindBit0 = n.alarm.kindBit1 = n.alarm.kindBit2 = 1;
    return n;
}

struct Status
{
    std::uint8_t shown = 0;
    std::uint8_t editing = 0;
    std::uint8_t dismissed = 0;
};

struct Entry
{
    NoteRecord note;
    Status status;
};

// The notes get ids 1, 2, 3 and so on in the order given, which the tests' find calls rely on;
// "/dev/null" keeps the list away from any real file.
NoteList listOf(const std::vector<Entry>& entries)
{
    NoteList list("/dev/null", {}, {0, 0, 1024, 768}, 0.0);
    for (const Entry& e : entries) {
        list.addRecord(e.note, 0);
        NoteEntry& node = list.at(list.count() - 1);
        node.shown = e.status.shown;
        node.editing = e.status.editing;
        node.dismissed = e.status.dismissed;
    }
    // Clearing dirty lets a test see only the changes the due check itself makes.
    list.dirty = false;
    return list;
}

std::vector<std::int32_t> ids(const std::vector<DueNote>& due)
{
    std::vector<std::int32_t> out;
    for (const DueNote& d : due) {
        out.push_back(d.id);
    }
    return out;
}

constexpr Status dismissed{0, 0, 1};

} // namespace

TEST(ClockValues, DecomposesOnceWithRounding)
{
    // 10:15:30 summed from its parts lands a hair below 30 seconds.
    const double value = 46369.0 + 10.0 / 24 + 15.0 / 1440 + 30.0 / 86400;
    // clockValuesAt splits the value once and rounds, so the second comes out as 30, the weekday
    // as 1 (Sunday) and the week's month as 12.
    const ClockValues c = clockValuesAt(value);
    EXPECT_EQ(c.now, value);
    EXPECT_EQ((std::vector{c.year, c.month, c.day, c.hour, c.minute, c.second, c.weekday, c.weekMonth}),
              (std::vector{2026, 12, 13, 10, 15, 30, 1, 12}));

    // Rounds up into Monday 14 December; the weekday follows the rounded date.
    const ClockValues midnight = clockValuesAt(at(2026, 12, 13) + 0.99999999999);
    EXPECT_EQ((std::vector{midnight.day, midnight.hour, midnight.weekday}), (std::vector{14, 0, 2}));
}

// weekMonth gives the month that holds at least four days of the date's Monday-to-Sunday week. 29
// December 2024 still belongs to December's week, while 30 and 31 December already belong to
// January's.
TEST(WeekMonth, MatchesTheMonthHoldingFourDaysOfTheWeek)
{
    struct Case
    {
        int year, month, day, expected;
    };
    const Case cases[] = {
        {2024, 12, 29, 12}, {2024, 12, 30, 1},  {2024, 12, 31, 1}, // 31 Dec 2024 is a Tuesday
        {2021, 1, 1, 12},   {2021, 1, 3, 12},   {2021, 1, 4, 1},   // 1 Jan 2021 is a Friday
        {2026, 4, 30, 4},   {2026, 5, 1, 4},    {2026, 5, 4, 5},   // May 2026 begins on a Friday
        {2026, 3, 1, 2},    {2026, 3, 2, 3},    {2026, 6, 1, 6},   // begins on a Sunday / Monday
        {2026, 9, 27, 9},   {2026, 9, 28, 10},  {2026, 9, 30, 10}, // September ends on a Wednesday
        {2026, 10, 1, 10},  {2026, 12, 31, 12}, {2027, 1, 1, 12},  // begins / ends on a Thursday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekMonth(c.year, c.month, c.day), c.expected) << c.year << '-' << c.month << '-' << c.day;
    }

    // Every day of a dozen years against a plain count of the week's days per month.
    for (double date = encodeDate(2020, 1, 1); date < encodeDate(2032, 1, 1); date += 1.0) {
        // dayOfWeek gives 1 for Sunday, so (d + 5) % 7 is the number of days back to Monday: 0 on
        // Monday, 6 on Sunday, 5 on Saturday.
        const double monday = date - (dayOfWeek(date) + 5) % 7;
        std::map<int, int> daysIn;
        for (int k = 0; k < 7; ++k) {
            ++daysIn[decodeDateTime(monday + k).month];
        }
        const CivilDateTime c = decodeDateTime(date);
        const int got = weekMonth(c.year, c.month, c.day);
        // Seven days split between two months leave at most one month with four or more, so this
        // check pins down the month.
        ASSERT_GE(daysIn[got], 4) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(DueDecisionTable, EveryRow)
{
    struct Case
    {
        const char* what;
        NoteRecord note;
        double now;
        DueDecision expected;
    };
    // A decision holds whether the note is due, its event, and whether firing clears the reminder;
    // the default is not due.
    const DueDecision no{};
    const DueDecision onTime{true, DueEvent::None};
    const DueDecision late{true, DueEvent::Late};
    const DueDecision reminderLate{true, DueEvent::Late, true};
    const DueDecision reminderOnTime{true, DueEvent::OnTime, true};

    // A DateTime at 10:15:30 is on time through 10:15:59, quiet from 10:16:00 to 10:16:29, on time
    // again from 10:16:30 to 10:16:59 within the tolerance, and late from 10:17:00. TimeOnly has
    // the same windows but is never made up afterwards. In weekday masks bit n stands for
    // dayOfWeek's n, 1 for Sunday to 7 for Saturday, so bit 0 is no day.
    const Case cases[] = {
        {"reminder for yesterday", reminder(yesterday, t101530), today(9, 0, 0), reminderLate},
        {"reminder today, long gone", reminder(thisDay, t101530), today(10, 17, 0), reminderLate},
        {"reminder today, firing", reminder(thisDay, t101530), today(10, 15, 30), reminderOnTime},
        {"reminder today, not yet: replaces Now", reminder(thisDay, t101530), today(10, 15, 29), no},
        {"reminder tomorrow", reminder(tomorrow, t101530), today(10, 15, 30), no},
        {"reminder byte 2 is off", reminder(tomorrow, t101530, 2), today(10, 15, 30), onTime},

        {"Now", alarm(AlarmKind::Now), today(3, 0, 0), onTime},

        {"DateTime yesterday", alarm(AlarmKind::DateTime, yesterday, t101530), today(0, 0, 5), late},
        {"DateTime second before", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 15, 29), no},
        {"DateTime on the second", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 15, 30), onTime},
        {"DateTime end of minute", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 15, 59), onTime},
        {"DateTime gap starts", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 16, 0), no},
        {"DateTime gap ends", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 16, 29), no},
        {"DateTime tolerance", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 16, 30), onTime},
        {"DateTime tolerance end", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 16, 59), onTime},
        {"DateTime late", alarm(AlarmKind::DateTime, thisDay, t101530), today(10, 17, 0), late},
        {"DateTime hour changed", alarm(AlarmKind::DateTime, thisDay, t105940), today(11, 0, 20), late},
        {"DateTime tomorrow", alarm(AlarmKind::DateTime, tomorrow, t101530), today(10, 15, 30), no},

        {"TimeOnly any day", alarm(AlarmKind::TimeOnly, tomorrow, t101530), today(10, 15, 30), onTime},
        {"TimeOnly tolerance", alarm(AlarmKind::TimeOnly, 0.0, t101530), today(10, 16, 45), onTime},
        {"TimeOnly gap", alarm(AlarmKind::TimeOnly, 0.0, t101530), today(10, 16, 10), no},
        {"TimeOnly not made up", alarm(AlarmKind::TimeOnly, 0.0, t101530), today(10, 17, 0), no},
        {"TimeOnly hour changed", alarm(AlarmKind::TimeOnly, 0.0, t105940), today(11, 0, 20), no},

        {"DateOnly yesterday", alarm(AlarmKind::DateOnly, yesterday), today(0, 0, 0), late},
        {"DateOnly today", alarm(AlarmKind::DateOnly, thisDay), today(0, 0, 0), onTime},
        {"DateOnly tomorrow", alarm(AlarmKind::DateOnly, tomorrow), today(23, 59, 59), no},

        {"EveryStartup", alarm(AlarmKind::EveryStartup), today(3, 0, 0), onTime},

        {"weekly with time, firing", weekly(AlarmKind::EveryWithTime, 255, t101530), today(10, 15, 45),
         onTime},
        {"weekly with time, not made up", weekly(AlarmKind::EveryWithTime, 255, t101530), today(10, 17, 0),
         no},
        {"weekly with time, other weekday", weekly(AlarmKind::EveryWithTime, 1 << 2, t101530),
         today(10, 15, 45), no},
        {"weekly with time, other month", weekly(AlarmKind::EveryWithTime, 255, t101530, 11),
         today(10, 15, 45), no},
        {"weekly, December flag", weekly(AlarmKind::EveryWithoutTime, 255, 0.0, 12), today(8, 0, 0), onTime},
        {"weekly, November flag", weekly(AlarmKind::EveryWithoutTime, 255, 0.0, 11), today(8, 0, 0), no},
        {"weekly, bit 1 on Sunday", weekly(AlarmKind::EveryWithoutTime, 1 << 1), today(8, 0, 0), onTime},
        {"weekly, bit 1 on Monday", weekly(AlarmKind::EveryWithoutTime, 1 << 1), at(2026, 12, 14, 8), no},
        {"weekly, bit 7 on Saturday", weekly(AlarmKind::EveryWithoutTime, 1 << 7), at(2026, 12, 12, 8),
         onTime},
        {"weekly, bit 0 alone is no day", weekly(AlarmKind::EveryWithoutTime, 1), today(8, 0, 0), no},
        {"weekly, no weekday", weekly(AlarmKind::EveryWithoutTime, 0), today(8, 0, 0), no},
        {"weekly, no month", weekly(AlarmKind::EveryWithoutTime, 255, 0.0, -1), today(8, 0, 0), no},

        {"kind 7", kindSeven(), today(8, 0, 0), no},
    };
    for (const Case& c : cases) {
        const DueDecision d = decideDue(c.note, clockValuesAt(c.now), testTolerance);
        EXPECT_EQ(d.due, c.expected.due) << c.what;
        EXPECT_EQ(d.event, c.expected.event) << c.what;
        EXPECT_EQ(d.clearsReminder, c.expected.clearsReminder) << c.what;
    }
}

TEST(DueDecisionTable, WeekAcrossNewYearBelongsToItsMonth)
{
    // Only December checked, every weekday.
    const NoteRecord note = weekly(AlarmKind::EveryWithoutTime, 255, 0.0, 12);
    // The month flag is checked against weekMonth, so the Monday and Tuesday that end 2024 belong
    // to January's week and are not due, while the first days of 2021 belong to December's week
    // and are.
    const std::map<double, bool> dueOn = {
        {at(2024, 12, 29, 12), true}, {at(2024, 12, 30, 12), false}, {at(2024, 12, 31, 12), false},
        {at(2021, 1, 1, 12), true},   {at(2021, 1, 3, 12), true},    {at(2021, 1, 4, 12), false},
    };
    for (const auto& [now, due] : dueOn) {
        const CivilDateTime c = decodeDateTime(now);
        EXPECT_EQ(decideDue(note, clockValuesAt(now), testTolerance).due, due)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(DueNotes, SkipsBusyNotesAndSwitchesFiredRemindersOff)
{
    // A reminder from yesterday on a note whose own alarm is tomorrow.
    NoteRecord reminded = alarm(AlarmKind::DateTime, tomorrow, t101530);
    // The note's own alarm is tomorrow, and the reminder from yesterday alone makes it due, as
    // late.
    reminded.alarm.schedule.setRemindOn(1);
    reminded.alarm.schedule.setRemindDate(yesterday);
    // Ids 1 to 8, in this order. Notes 2, 3 and 4 are shown, being edited or dismissed, and are
    // skipped even though Now is always due; 5 is a dismissed reminder and 6 is due tomorrow.
    NoteList list = listOf({
        {alarm(AlarmKind::Now), {}},
        {alarm(AlarmKind::Now), {1, 0, 0}},
        {alarm(AlarmKind::Now), {0, 1, 0}},
        {alarm(AlarmKind::Now), dismissed},
        {reminder(yesterday, t101530), dismissed},
        {alarm(AlarmKind::DateTime, tomorrow, t101530), {}},
        {reminded, {}},
        {alarm(AlarmKind::DateOnly, yesterday), {}},
    });
    const ClockValues clock = clockValuesAt(today(9, 0, 0));

    const std::vector<DueNote> due = evaluateDueNotes(list, clock, testTolerance);
    // Due are the idle Now note 1, on time, the reminder on note 7, late, and yesterday's DateOnly
    // note 8, late.
    EXPECT_EQ(ids(due), (std::vector<std::int32_t>{1, 7, 8}));
    EXPECT_EQ(due[0].event, DueEvent::None);
    EXPECT_EQ(due[1].event, DueEvent::Late);
    EXPECT_EQ(due[2].event, DueEvent::Late);
    // Firing switches the reminder off and marks the list dirty.
    EXPECT_EQ(list.find(7)->note().alarm.schedule.remindOn(), 0);
    EXPECT_TRUE(list.dirty);
    EXPECT_EQ(list.find(5)->note().alarm.schedule.remindOn(), 1) << "a busy note keeps its reminder";

    // The fired reminder is gone and the note's own alarm, tomorrow, decides again.
    list.dirty = false;
    // With its reminder gone, note 7 is decided by its own alarm for tomorrow and drops out;
    // nothing changes, so the list stays clean.
    EXPECT_EQ(ids(evaluateDueNotes(list, clock, testTolerance)), (std::vector<std::int32_t>{1, 8}));
    EXPECT_FALSE(list.dirty);
}

// The due check skips notes it found far from due on an earlier tick; tick after tick it must
// bring up exactly the notes the decision table calls due, also when a note's alarm is changed in
// place or the clock goes back.
TEST(DueNotes, SkippingNotesFarFromDueNeverHidesADueOne)
{
    // Weekday bit 2 is Monday. The run ends at 00:05 on Monday, so this 23:59:40 is never reached,
    // while the Monday note without a time comes due at midnight.
    NoteRecord weekly = alarm(AlarmKind::EveryWithTime, 0.0, at(2019, 3, 7, 23, 59, 40));
    weekly.alarm.schedule.setMonthly(1);
    weekly.alarm.schedule.setWeekdays(1 << 2); // Monday
    NoteRecord mondays = alarm(AlarmKind::EveryWithoutTime);
    mondays.alarm.schedule.setMonthly(1);
    mondays.alarm.schedule.setWeekdays(1 << 2);
    // The notes come due at different points of the run: today at 10:15:30, tomorrow's date at
    // midnight, 10:59:40 every day, Monday, a reminder today at 12:00, and one next year.
    NoteList list = listOf({
        {alarm(AlarmKind::DateTime, thisDay, t101530), {}},
        {alarm(AlarmKind::DateOnly, tomorrow), {}},
        {alarm(AlarmKind::TimeOnly, 0.0, t105940), {}},
        {weekly, {}},
        {mondays, {}},
        {reminder(thisDay, at(2019, 3, 7, 12, 0, 0)), {}},
        {alarm(AlarmKind::DateTime, at(2027, 1, 1), t101530), {}},
    });

    int changed = 0;
    double now = today(9, 58, 3);
    // Steps of 7 seconds from 09:58:03 on Sunday to 00:05 on Monday. After step 3000, at 15:48:03,
    // the clock goes back to 15:18:03.
    for (int step = 0; now < at(2026, 12, 14, 0, 5, 0); ++step) {
        // Step 500 falls 3500 seconds in, at 10:56:23; the edit goes through changeNote, so the
        // skip must notice a change made in place.
        if (step == 500) {
            // Edited in place: the alarm of the note for next year comes due at once.
            list.at(6).changeNote().alarm.date = now;
            ++changed;
        }
        const ClockValues clock = clockValuesAt(now);
        std::vector<std::int32_t> expected;
        // The reference: decideDue on every note, with no skipping.
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (decideDue(list.at(i).note(), clock, testTolerance).due) {
                expected.push_back(list.at(i).note().id);
            }
        }
        // The check, with its skipping, must match the reference exactly at every step.
        ASSERT_EQ(ids(evaluateDueNotes(list, clock, testTolerance)), expected) << "step " << step;
        // Mostly 7 seconds on; once, the clock is set back half an hour.
        now += step == 3000 ? -1800.0 / 86400.0 : 7.0 / 86400.0;
    }
    EXPECT_EQ(changed, 1);
}

TEST(Rearm, DayChangeReleasesAllButStartupNotesAndBusyOnes)
{
    NoteList list = listOf({
        {alarm(AlarmKind::Now), dismissed},
        {alarm(AlarmKind::EveryStartup), dismissed},
        {alarm(AlarmKind::Now), {1, 0, 1}},
        {alarm(AlarmKind::Now), {0, 1, 1}},
        {alarm(AlarmKind::DateOnly, yesterday), dismissed},
    });
    // scanTick reads this as the time of the previous tick and moves it on.
    double lastSeen = at(2026, 12, 12, 23, 59, 0); // hidden at 23:59

    const ClockValues sameDay = clockValuesAt(at(2026, 12, 12, 23, 59, 59));
    EXPECT_TRUE(scanTick(list, sameDay, lastSeen, testTolerance, {}).due.empty());
    EXPECT_EQ(list.find(1)->dismissed, 1);

    const ClockValues midnight = clockValuesAt(today(0, 0, 0));
    const std::vector<DueNote> due = scanTick(list, midnight, lastSeen, testTolerance, {}).due;
    EXPECT_EQ(lastSeen, midnight.now);
    // At midnight the Now and DateOnly notes 1 and 5 are released, while the startup note 2 and
    // the shown or edited notes 3 and 4 stay dismissed.
    EXPECT_EQ((std::vector<int>{list.find(1)->dismissed, list.find(2)->dismissed, list.find(3)->dismissed,
                                list.find(4)->dismissed, list.find(5)->dismissed}),
              (std::vector<int>{0, 1, 1, 1, 0}));
    // Released notes are checked in the same tick: 1 comes due at once, and 5, dated yesterday,
    // comes due late.
    EXPECT_EQ(ids(due), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(due[1].event, DueEvent::Late);
}

TEST(Rearm, SameDayOfAnotherMonthIsADayChange)
{
    NoteList list = listOf({{alarm(AlarmKind::Now), dismissed}});
    double lastSeen = at(2026, 11, 13, 9, 0, 0);
    // Same day number and time a month later: the whole date is compared, so the note is released.
    scanTick(list, clockValuesAt(today(9, 0, 0)), lastSeen, testTolerance, {});
    EXPECT_EQ(list.find(1)->dismissed, 0);
}

TEST(Rearm, TimeOnlyStaysDismissedThroughItsFiringMinutes)
{
    struct Case
    {
        double alarmTime;
        double now;
        bool staysDismissed;
    };
    // The TimeOnly note stays dismissed from the start of its alarm's minute, 10:15:00, through
    // the end of the tolerance minute, 10:16:59, and is released outside that span. A 10:59:40
    // alarm seen at 11:00:00 is released as well.
    const Case cases[] = {
        {t101530, today(10, 15, 0), true},   {t101530, today(10, 16, 59), true},
        {t101530, today(10, 17, 0), false},  {t101530, today(10, 14, 59), false},
        {t101530, today(11, 15, 40), false}, {t105940, today(11, 0, 0), false},
    };
    for (const Case& c : cases) {
        NoteList list = listOf({
            {alarm(AlarmKind::TimeOnly, 0.0, c.alarmTime), dismissed},
            {weekly(AlarmKind::EveryWithTime, 255, c.alarmTime), dismissed},
        });
        // lastSeen equals now, so no day change plays a part.
        double lastSeen = c.now;
        scanTick(list, clockValuesAt(c.now), lastSeen, testTolerance, {});
        EXPECT_EQ(list.find(1)->dismissed, c.staysDismissed ? 1 : 0) << decodeDateTime(c.now).minute;
        EXPECT_EQ(list.find(2)->dismissed, 1) << "only a day change releases other kinds";
    }
}

TEST(Rearm, TimeOnlyClosedWhileFiringIsNotShownAgainThatDay)
{
    NoteList list = listOf({{alarm(AlarmKind::TimeOnly, 0.0, t101530), {}}});
    double lastSeen = today(10, 0, 0);
    std::vector<double> shownAt;
    // One tick per second, from 10:15:00 to 10:19:59.
    for (int s = 0; s < 300; ++s) {
        const double now = today(10, 15, 0) + encodeTime(0, 0, s);
        const ClockValues clock = clockValuesAt(now);
        for (const DueNote& d : scanTick(list, clock, lastSeen, testTolerance, {}).due) {
            // Marked shown, so the following ticks treat the note as busy.
            list.find(d.id)->shown = 1;
            shownAt.push_back(now);
        }
        // The user closes it at 10:15:40, inside its firing minutes.
        if (clock.minute == 15 && clock.second == 40) {
            NoteEntry& node = *list.find(1); // the user closes the sticker
            node.shown = 0;
            node.dismissed = 1;
        }
    }
    // Only the 10:15:30 showing happens. Closed while firing, the note is not shown again in its
    // tolerance minute, and from 10:17:00 the dismissal is lifted without showing it.
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_EQ(decodeDateTime(shownAt[0]).second, 30);
    EXPECT_EQ(list.find(1)->dismissed, 0) << "eligible again for tomorrow";
}

// The tick's countdown step over the notes its scan finds counting down, busy ones included; none
// of the notes below is idle, so none comes due.
CountdownActions countdownTick(NoteList& list)
{
    const ClockValues clock = clockValuesAt(today(9, 0, 0));
    // Equal to now, so the scan sees no day change.
    double lastSeen = clock.now;
    const TickScan scan = scanTick(list, clock, lastSeen, testTolerance, {});
    EXPECT_TRUE(scan.due.empty());
    // Only the notes the scan listed as counting down are stepped.
    return runCountdowns(list, scan.countingDown);
}

TEST(Countdown, EachStateOfTheCountdown)
{
    NoteList list = listOf({
        {alarm(AlarmKind::Now), {1, 0, 1}}, // postponed, sticker only hidden
        {alarm(AlarmKind::Now), dismissed}, // postponed, sticker gone
        {alarm(AlarmKind::Now), dismissed}, // expiring
        {alarm(AlarmKind::Now), {1, 0, 0}}, // expiring, shown again meanwhile
        {alarm(AlarmKind::Now), {1, 0, 0}}, // idle
    });
    // laterTicks for each note; -1 means no countdown.
    const std::int32_t ticks[] = {5, 1, 0, 0, -1};
    for (std::int32_t id = 1; id <= 5; ++id) {
        list.find(id)->changeNote().laterTicks = ticks[id - 1];
    }

    const CountdownActions a = countdownTick(list);
    // Note 1 is above zero with its sticker up, so it is closed and counts down to 4. Note 2 goes
    // from 1 to 0 without acting. At 0, notes 3 and 4 end with a sound each, but only note 3,
    // which is not shown, is shown again.
    EXPECT_EQ(a.closeStickers, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(a.showNotes, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(a.remindSounds, 2);
    std::vector<std::int32_t> after;
    for (std::int32_t id = 1; id <= 5; ++id) {
        after.push_back(list.find(id)->note().laterTicks);
    }
    EXPECT_EQ(after, (std::vector<std::int32_t>{4, 0, -1, -1, -1}));
    // Countdown steps leave the list clean.
    EXPECT_FALSE(list.dirty);
}

TEST(Countdown, FiveMinutePostponementShowsAtTheThreeHundredAndFirstTick)
{
    NoteList list = listOf({{alarm(AlarmKind::Now), {1, 0, 1}}});
    NoteEntry& node = *list.find(1);
    node.changeNote().laterTicks = 300;

    // After tick k the count is 300 - k, so tick 300 leaves 0 without acting and tick 301 shows
    // the note.
    for (int tick = 1; tick <= 300; ++tick) {
        const CountdownActions a = countdownTick(list);
        // Only the first tick finds the sticker up, because the test clears shown itself after
        // each tick.
        ASSERT_EQ(a.closeStickers.size(), tick == 1 ? 1u : 0u) << tick;
        ASSERT_TRUE(a.showNotes.empty()) << tick;
        ASSERT_EQ(a.remindSounds, 0) << tick;
        node.shown = 0; // closing the sticker by id
    }
    const CountdownActions expired = countdownTick(list);
    EXPECT_EQ(expired.showNotes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(expired.remindSounds, 1);
    // Expiry ends the countdown at -1, so the next tick does nothing.
    EXPECT_EQ(node.note().laterTicks, -1);

    const CountdownActions idle = countdownTick(list);
    EXPECT_TRUE(idle.showNotes.empty());
    EXPECT_EQ(idle.remindSounds, 0);
}

TEST(NeverDue, PerKind)
{
    // neverDue: closing the sticker loses the note; datedHasCome: the editor warns that the note
    // comes up at once.
    struct Case
    {
        const char* what;
        NoteRecord note;
        bool neverDue;
        bool datedHasCome;
    };
    const Case cases[] = {
        {"Now", alarm(AlarmKind::Now, tomorrow), true, false},
        {"DateTime, that second", alarm(AlarmKind::DateTime, thisDay, t101530), true, true},
        {"DateTime, a second ahead", alarm(AlarmKind::DateTime, thisDay, at(2019, 3, 7, 10, 15, 31)), false, false},
        {"DateTime, yesterday later in the day", alarm(AlarmKind::DateTime, yesterday, t105940), true, true},
        {"DateTime, tomorrow earlier in the day", alarm(AlarmKind::DateTime, tomorrow, at(2019, 3, 7, 1)), false,
         false},
        {"DateOnly today", alarm(AlarmKind::DateOnly, thisDay), true, true},
        {"DateOnly yesterday", alarm(AlarmKind::DateOnly, yesterday), true, true},
        {"DateOnly tomorrow", alarm(AlarmKind::DateOnly, tomorrow), false, false},
        {"TimeOnly", alarm(AlarmKind::TimeOnly, yesterday, t101530), false, false},
        {"EveryStartup", alarm(AlarmKind::EveryStartup, yesterday), false, false},
        {"EveryWithTime", weekly(AlarmKind::EveryWithTime, 255, t101530), false, false},
        {"EveryWithoutTime", weekly(AlarmKind::EveryWithoutTime, 255), false, false},
        {"kind 7", kindSeven(), false, false},
    };
    for (const Case& c : cases) {
        // Checked at 10:15:30 on 13 December. A dated kind has come when its full date and time
        // are not after now, so yesterday at 10:59:40 counts and tomorrow at 01:00 does not. Now
        // can never come due again, yet it has no dated moment.
        EXPECT_EQ(canNeverComeDueAgain(c.note, today(10, 15, 30)), c.neverDue) << c.what;
        EXPECT_EQ(datedMomentHasCome(c.note.alarm, today(10, 15, 30)), c.datedHasCome) << c.what;
    }
}
