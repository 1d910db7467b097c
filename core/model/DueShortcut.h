// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Alarm.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// The due check's shortcut for one note, kept only while the program runs: the note cannot come due
// while the clock lies in [from, until), as long as its alarm's fields and the due tolerance are
// still those the shortcut was worked out from. Most notes are far from due on most ticks, and
// checking this is much cheaper than the due check itself.
struct DueShortcut
{
    // The alarm's fields as bits, so that a NaN compares equal to itself.
    struct Fields
    {
        std::uint64_t time = 0;
        std::uint64_t date = 0;
        std::array<std::uint8_t, 3> kindBits{};
        std::array<std::uint8_t, Schedule::namedSize> schedule{};
    };

    double from = 0.0;
    double until = 0.0; // until <= from: no shortcut
    int dueTolerance = 0;
    Fields fields;

    static Fields fieldsOf(const Alarm& alarm)
    {
        Fields f;
        f.time = std::bit_cast<std::uint64_t>(alarm.time);
        f.date = std::bit_cast<std::uint64_t>(alarm.date);
        f.kindBits = {alarm.kindBit0, alarm.kindBit1, alarm.kindBit2};
        const auto named = alarm.schedule.namedFields();
        std::memcpy(f.schedule.data(), named.data(), named.size());
        return f;
    }

    bool holds(const Alarm& alarm, double now, int tolerance) const
    {
        return now >= from && now < until && tolerance == dueTolerance && sameFields(alarm);
    }

private:
    bool sameFields(const Alarm& alarm) const
    {
        return fields.time == std::bit_cast<std::uint64_t>(alarm.time) &&
               fields.date == std::bit_cast<std::uint64_t>(alarm.date) &&
               fields.kindBits[0] == alarm.kindBit0 && fields.kindBits[1] == alarm.kindBit1 &&
               fields.kindBits[2] == alarm.kindBit2 &&
               std::memcmp(fields.schedule.data(), alarm.schedule.namedFields().data(),
                           fields.schedule.size()) == 0;
    }
};
