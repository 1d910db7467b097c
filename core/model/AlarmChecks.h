// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AlarmKind.h"
#include "model/Schedule.h"

#include <array>
#include <cstdint>
#include <span>

// The editor's two check lists: 13 month entries (0 "Monthly", 1..12 January to December) and
// 8 weekday entries (0 "Daily", i = 1 Sunday to 7 Saturday).
inline constexpr std::size_t monthEntryCount = 13;
inline constexpr std::size_t weekdayEntryCount = 8;
using MonthTicks = std::array<bool, monthEntryCount>;
using WeekdayTicks = std::array<bool, weekdayEntryCount>;

// After the user toggled entry `toggled` of a list: ticking entry 0 ticks every entry, unticking
// it unticks every entry; unticking another entry unticks entry 0. Ticking the last unticked
// entry by hand leaves entry 0 as it is.
void applyToggle(std::span<bool> ticks, std::size_t toggled);

// Whether a repeating alarm can ever be due: some month and some weekday entry ticked.
bool checksCanBeDue(const MonthTicks& months, const WeekdayTicks& weekdays);
// The validity shown beside the alarm: only the weekly kinds depend on the check lists.
bool alarmValid(AlarmKind kind, const MonthTicks& months, const WeekdayTicks& weekdays);

// The stored weekday mask: 255 when "Daily" is ticked, otherwise bit i for each ticked entry i.
std::uint8_t weekdaysValue(const WeekdayTicks& ticks);

// The ticks a stored schedule gives; entry 0 of the weekdays is on exactly when the mask is 255.
MonthTicks monthTicks(const Schedule& schedule);
WeekdayTicks weekdayTicks(const Schedule& schedule);

// Writes both lists into the schedule and marks it set.
void storeChecks(Schedule& schedule, const MonthTicks& months, const WeekdayTicks& weekdays);
