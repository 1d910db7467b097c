// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AlarmKind.h"
#include "model/Schedule.h"
#include "model/TextField.h"

#include <array>
#include <cstdint>

// The alarm part of a note, the same in the working and the stored form.
struct Alarm
{
    static constexpr std::size_t spareTextSize = 512;

    double time = 0.0; // only the time of day is used
    double date = 0.0; // only the date is used
    std::uint8_t kindBit0 = 0;
    std::uint8_t kindBit1 = 0;
    std::uint8_t kindBit2 = 0;
    Schedule schedule;
    std::array<TextField<spareTextSize>, 3> spareText{};

    // The raw kind number 0..7; 7 only for a record that has not entered the note list yet.
    int kindNumber() const { return (kindBit0 ? 1 : 0) + (kindBit1 ? 2 : 0) + (kindBit2 ? 4 : 0); }
    AlarmKind kind() const { return static_cast<AlarmKind>(kindNumber() == 7 ? 0 : kindNumber()); }
    void setKind(AlarmKind k)
    {
        const int v = static_cast<int>(k);
        kindBit0 = v & 1 ? 1 : 0;
        kindBit1 = v & 2 ? 1 : 0;
        kindBit2 = v & 4 ? 1 : 0;
    }

    bool operator==(const Alarm&) const = default;
};
