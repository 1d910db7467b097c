// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AlarmChecks.h"

#include <gtest/gtest.h>

namespace {

// This builds a tick list with the given indices set. Index 0 is the entry that stands for all the
// others.
WeekdayTicks days(std::initializer_list<std::size_t> on)
{
    WeekdayTicks ticks{};
    for (std::size_t i : on) {
        ticks[i] = true;
    }
    return ticks;
}

} // namespace

// Toggling entry 0 copies its own state to every month, ticking all of them or unticking all of
// them.
TEST(AlarmChecks, TogglingEntryZeroTicksOrUnticksEverything)
{
    MonthTicks months{};
    months[0] = true;
    applyToggle(months, 0);
    for (bool tick : months) {
        EXPECT_TRUE(tick);
    }
    months[0] = false;
    applyToggle(months, 0);
    for (bool tick : months) {
        EXPECT_FALSE(tick);
    }
}

// Unticking Friday (index 6) also unticks entry 0. Ticking Friday back leaves entry 0 unticked,
// even though all seven days are ticked again.
TEST(AlarmChecks, UntickingAnotherEntryUnticksEntryZeroButTickingItBackDoesNot)
{
    WeekdayTicks ticks = days({0, 1, 2, 3, 4, 5, 6, 7});
    ticks[6] = false; // Friday
    applyToggle(ticks, 6);
    EXPECT_EQ(ticks, days({1, 2, 3, 4, 5, 7}));
    ticks[6] = true;
    applyToggle(ticks, 6);
    EXPECT_EQ(ticks, days({1, 2, 3, 4, 5, 6, 7}));

    // Entry 0 alone with others unticked (a hand-made mask) loses its tick at the next toggle.
    WeekdayTicks odd = days({0, 2});
    applyToggle(odd, 2);
    EXPECT_EQ(odd, days({2}));

    WeekdayTicks same = days({0, 3});
    // An index out of range, such as 99, leaves the ticks unchanged.
    applyToggle(same, 99);
    EXPECT_EQ(same, days({0, 3}));
}

// Only the weekly kinds need at least one month and one weekday ticked. Entry 0 counts as a tick
// in either list.
TEST(AlarmChecks, ValidityDependsOnTheListsOnlyForWeeklyKinds)
{
    MonthTicks none{};
    MonthTicks march{};
    march[3] = true;
    MonthTicks monthly{};
    monthly[0] = true;
    struct Case
    {
        const char* what;
        AlarmKind kind;
        MonthTicks months;
        WeekdayTicks weekdays;
        bool valid;
    };
    const Case cases[] = {
        {"date and time ignores the lists", AlarmKind::DateTime, none, {}, true},
        {"every startup ignores the lists", AlarmKind::EveryStartup, none, {}, true},
        {"weekly with nothing ticked", AlarmKind::EveryWithTime, none, {}, false},
        {"a month but no weekday", AlarmKind::EveryWithTime, march, {}, false},
        {"a weekday but no month", AlarmKind::EveryWithoutTime, none, days({2}), false},
        {"March and Monday", AlarmKind::EveryWithTime, march, days({2}), true},
        {"monthly and daily", AlarmKind::EveryWithoutTime, monthly, days({0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(alarmValid(c.kind, c.months, c.weekdays), c.valid);
    }
}

TEST(AlarmChecks, WeekdayMaskAndTicksFromAStoredSchedule)
{
    // Index i maps to bit i, so {2, 6} gives 4 + 64 = 68 and {1..7} gives 254. Entry 0 yields 255
    // whatever else is ticked.
    EXPECT_EQ(weekdaysValue(days({2, 6})), 68);
    EXPECT_EQ(weekdaysValue(days({0, 2})), 255);
    EXPECT_EQ(weekdaysValue(days({})), 0);
    EXPECT_EQ(weekdaysValue(days({1, 2, 3, 4, 5, 6, 7})), 254);

    struct Case
    {
        std::uint8_t mask;
        WeekdayTicks ticks;
    };
    // Reading a mask back, 255 ticks all eight entries. A mask of 1 ticks none.
    const Case cases[] = {
        {255, days({0, 1, 2, 3, 4, 5, 6, 7})},
        {68, days({2, 6})},
        {0, days({})},
        {1, days({})}, // bit 0 is not a weekday and not "Daily"
        {254, days({1, 2, 3, 4, 5, 6, 7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask));
        Schedule schedule;
        schedule.setWeekdays(c.mask);
        EXPECT_EQ(weekdayTicks(schedule), c.ticks);
    }
}

// Entry 0 sets the monthly flag. Entries 1 to 11 go to januaryAt onward, so November, entry 11,
// sits at januaryAt + 10, and entry 12 goes to decemberAt.
TEST(AlarmChecks, MonthsRoundTripThroughTheScheduleWithDecemberInItsOwnByte)
{
    MonthTicks months{};
    months[0] = true;
    months[1] = true;
    months[11] = true;
    months[12] = true;
    Schedule schedule;
    storeChecks(schedule, months, days({2, 6}));
    EXPECT_EQ(schedule.scheduleSet(), 1);
    EXPECT_EQ(schedule.monthly(), 1);
    EXPECT_EQ(schedule.byteAt(Schedule::januaryAt), 1);
    EXPECT_EQ(schedule.byteAt(Schedule::januaryAt + 10), 1); // November
    EXPECT_EQ(schedule.byteAt(Schedule::decemberAt), 1);
    EXPECT_EQ(schedule.weekdays(), 68);
    EXPECT_EQ(monthTicks(schedule), months);

    // Clearing every tick empties the months and the weekday mask, but the schedule flag stays at
    // 1.
    storeChecks(schedule, MonthTicks{}, days({}));
    EXPECT_EQ(monthTicks(schedule), MonthTicks{});
    EXPECT_EQ(schedule.weekdays(), 0);
    EXPECT_EQ(schedule.scheduleSet(), 1);
}
