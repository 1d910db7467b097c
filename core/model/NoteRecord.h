// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Alarm.h"
#include "model/FieldLimits.h"
#include "model/Note.h"
#include "model/TextField.h"

#include <array>
#include <cstdint>
#include <span>

// A note in its stored form: one fixed 7496-byte record of the notes file and of the default-note
// file. The record is read and written field by field at the offsets below, little-endian.
struct NoteRecord
{
    static constexpr std::size_t recordSize = 7496;

    struct Offsets
    {
        static constexpr std::size_t id = 0;
        static constexpr std::size_t backColor = 4;
        static constexpr std::size_t headerColor = 8;
        static constexpr std::size_t textColor = 12;
        static constexpr std::size_t time = 16;
        static constexpr std::size_t date = 24;
        static constexpr std::size_t kindBit0 = 32;
        static constexpr std::size_t kindBit1 = 33;
        static constexpr std::size_t kindBit2 = 34;
        static constexpr std::size_t schedule = 35;
        static constexpr std::size_t spareText = 547; // three fields of 512 bytes
        static constexpr std::size_t paddingAfterSpares = 2083;
        static constexpr std::size_t left = 2088;
        static constexpr std::size_t top = 2092;
        static constexpr std::size_t width = 2096;
        static constexpr std::size_t height = 2100;
        static constexpr std::size_t onTop = 2104;
        static constexpr std::size_t playSound = 2105;
        static constexpr std::size_t soundFile = 2106;
        static constexpr std::size_t vip = 2618;
        static constexpr std::size_t header = 2619;
        static constexpr std::size_t text = 2876;
        static constexpr std::size_t spareFlag = 6973;
        static constexpr std::size_t spareFile = 6974;
        static constexpr std::size_t tucked = 7486;
        static constexpr std::size_t paddingAfterTucked = 7487;
        static constexpr std::size_t laterTicks = 7488;
        static constexpr std::size_t paddingAtEnd = 7492;
    };

    // In memory the fields the due check reads on every tick come first (see Schedule).
    std::int32_t id = 0;
    std::int32_t laterTicks = -1;
    Alarm alarm;
    std::uint32_t backColor = 0;
    std::uint32_t headerColor = 0;
    std::uint32_t textColor = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t onTop = 0;
    std::uint8_t playSound = 0;
    TextField<maxSoundFileBytes + 1> soundFile;
    std::uint8_t vip = 0;
    TextField<maxHeaderBytes + 1> header;
    TextField<maxTextBytes + 1> text;
    std::uint8_t spareFlag = 0;
    TextField<512> spareFile;
    std::uint8_t tucked = 0;
    // Padding of the layout: 0 in new records, carried unchanged in read ones.
    std::array<std::uint8_t, 5> paddingAfterSpares{};
    std::array<std::uint8_t, 1> paddingAfterTucked{};
    std::array<std::uint8_t, 4> paddingAtEnd{};

    bool operator==(const NoteRecord&) const = default;

    // Zeroes the alarm's time and date and empties soundFile, header, text and spareFile.
    void clear();
    // Puts a NUL in the last byte of every text field, whatever the bytes came from.
    void terminateTexts();
    // Empties soundFile when playSound is 0 and spareFile when spareFlag is 0.
    void emptyUnflaggedFiles();
    // Whether emptyUnflaggedFiles would change anything.
    bool hasUnflaggedFiles() const
    {
        return (playSound == 0 && !soundFile.empty()) || (spareFlag == 0 && !spareFile.empty());
    }

    // Store rule: every stored field from the working form, strings cut to their field width.
    void store(const Note& note);
    // Only the texts a user edits (header, text, sound file) and the flag saying how they are encoded.
    void storeTexts(const Note& note);
    // Load rule: the reverse; the target's fonts are left as they are.
    void loadInto(Note& note) const;

    void writeTo(std::span<std::uint8_t, recordSize> out) const;
    // Replaces every field with the record's bytes, in place: a start with many notes reads each
    // straight into its list entry.
    void read(std::span<const std::uint8_t, recordSize> in);
    static NoteRecord readFrom(std::span<const std::uint8_t, recordSize> in);
};
