// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Alarm.h"
#include "model/FontDescription.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A note in its working form. Strings are bytes in the ANSI code page with CR LF line breaks,
// exactly as stored; conversion to display text happens in the user interface.
struct Note
{
    std::int32_t id = 0;
    std::uint32_t backColor = 0;
    std::uint32_t headerColor = 0;
    std::uint32_t textColor = 0;
    Alarm alarm;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;  // pixels, or a size code when height is 0..2
    std::int32_t height = 0; // 0, 1, 2: size code; 3 or more: pixels
    std::uint8_t onTop = 0;
    std::uint8_t playSound = 0;
    std::string soundFile;
    std::uint8_t vip = 0;
    std::string header;
    std::string text;
    std::uint8_t spareFlag = 0;
    std::string spareFile;
    FontDescription headerFont;
    FontDescription textFont;
    std::uint8_t tucked = 0;
    std::int32_t laterTicks = -1;

    bool operator==(const Note&) const = default;
};

// How a note's header and text are aligned on its sticker.
enum class HorizontalAlign
{
    Left,
    Centre,
    Right
};

HorizontalAlign displayedHeaderAlign(const Schedule& schedule);
HorizontalAlign displayedTextAlign(const Schedule& schedule);
// The stored value of an alignment: 1 left, 2 centre, 3 right.
std::uint8_t alignValue(HorizontalAlign align);
// A note that has no alignment of its own takes the displayed ones (centred header, left text)
// and keeps them from now on.
void settleAlignment(Schedule& schedule);

// The skin a note uses among `skinCount` skins (at least one): its stored index, or the first
// skin when the stored index lies outside the list.
std::size_t usableSkinIndex(std::int32_t stored, std::size_t skinCount);
