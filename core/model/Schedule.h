// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/ByteReader.h"
#include "io/ByteWriter.h"
#include "io/ZeroTail.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

// The 512-byte schedule block of a note's alarm. It is kept as raw bytes so that bytes this program
// does not use (the reserved ranges) survive a load and a save unchanged; the accessors below read
// and write the named fields at their offsets in the block.
//
// In memory the block is held in another order than in the file: the bytes the due check reads on
// every tick (the reminder, the month and weekday filters) come first, so that checking a note
// touches one or two cache lines rather than bytes 350 apart.
class Schedule
{
public:
    static constexpr std::size_t size = 512;

    static constexpr std::size_t scheduleSetAt = 0;
    static constexpr std::size_t monthlyAt = 1;
    static constexpr std::size_t januaryAt = 2; // January at 2 through November at 12
    static constexpr std::size_t weekdaysAt = 13;
    // December has no byte among the eleven month flags; it takes the first reserved byte, right
    // after the weekday mask.
    static constexpr std::size_t decemberAt = 14;
    // The note's texts are UTF-8 (1) rather than the ANSI code page (0): the next reserved byte,
    // which other writers of the layout leave 0.
    static constexpr std::size_t utf8TextsAt = 15;
    static constexpr std::size_t showModDateAt = 337;
    static constexpr std::size_t modDateAt = 338;
    static constexpr std::size_t useSkinAt = 346;
    static constexpr std::size_t skinIndexAt = 347;
    static constexpr std::size_t remindOnAt = 351;
    static constexpr std::size_t remindDateAt = 352;
    static constexpr std::size_t remindTimeAt = 360;
    static constexpr std::size_t alignSetAt = 368;
    static constexpr std::size_t headerAlignAt = 369;
    static constexpr std::size_t textAlignAt = 370;

    static constexpr std::uint8_t everyDay = 255;

    // How many bytes hold the named fields (see namedFields).
    static constexpr std::size_t namedSize = (textAlignAt + 1 - showModDateAt) + (utf8TextsAt + 1);
    // The bytes of every named field, in the order they are held: two schedules whose named
    // fields are all equal have equal namedFields.
    std::span<const std::uint8_t, namedSize> namedFields() const { return m_hot; }

    // The byte at offset `at` of the block (0..511), reserved ones included.
    std::uint8_t byteAt(std::size_t at) const { return u8(at); }
    void setByteAt(std::size_t at, std::uint8_t v) { setU8(at, v); }
    // The block in file order.
    void copyTo(std::span<std::uint8_t, size> out) const
    {
        std::copy(m_hot.begin() + startHeldAt, m_hot.end(), out.begin());
        std::copy(m_hot.begin(), m_hot.begin() + startHeldAt, out.begin() + hotFrom);
        std::fill(out.begin() + startSize, out.begin() + hotFrom, std::uint8_t{0});
        std::fill(out.begin() + hotTo, out.end(), std::uint8_t{0});
        for (std::size_t i = 0; i < m_rest.size(); ++i) {
            out[fileAtOfRest(i)] = static_cast<std::uint8_t>(m_rest[i]);
        }
    }
    void copyFrom(std::span<const std::uint8_t, size> in)
    {
        std::copy(in.begin() + hotFrom, in.begin() + hotTo, m_hot.begin());
        std::copy(in.begin(), in.begin() + startSize, m_hot.begin() + startHeldAt);
        // The reserved bytes lie in two runs of the block: before the hot range and after it.
        const auto before = in.subspan(startSize, hotFrom - startSize);
        const auto after = in.subspan(hotTo);
        const std::size_t afterLength = lengthWithoutZeroTail(after);
        if (afterLength == 0) {
            m_rest.assign(before.begin(),
                          before.begin() + static_cast<std::ptrdiff_t>(lengthWithoutZeroTail(before)));
            return;
        }
        m_rest.assign(before.begin(), before.end());
        m_rest.append(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(afterLength));
    }

    std::uint8_t scheduleSet() const { return u8(scheduleSetAt); }
    void setScheduleSet(std::uint8_t v) { setU8(scheduleSetAt, v); }
    std::uint8_t monthly() const { return u8(monthlyAt); }
    void setMonthly(std::uint8_t v) { setU8(monthlyAt, v); }

    // Month flag for `month` 1..12 (December in its own byte); other months read as 0.
    std::uint8_t month(int month) const { return validMonth(month) ? u8(monthAt(month)) : 0; }
    void setMonth(int month, std::uint8_t v)
    {
        if (validMonth(month)) {
            setU8(monthAt(month), v);
        }
    }

    std::uint8_t weekdays() const { return u8(weekdaysAt); }
    void setWeekdays(std::uint8_t v) { setU8(weekdaysAt, v); }

    std::uint8_t utf8Texts() const { return u8(utf8TextsAt); }
    void setUtf8Texts(std::uint8_t v) { setU8(utf8TextsAt, v); }

    std::uint8_t showModDate() const { return u8(showModDateAt); }
    void setShowModDate(std::uint8_t v) { setU8(showModDateAt, v); }
    double modDate() const { return f64(modDateAt); }
    void setModDate(double v) { setF64(modDateAt, v); }

    std::uint8_t useSkin() const { return u8(useSkinAt); }
    void setUseSkin(std::uint8_t v) { setU8(useSkinAt, v); }
    std::int32_t skinIndex() const { return i32(skinIndexAt); }
    void setSkinIndex(std::int32_t v) { setI32(skinIndexAt, v); }

    std::uint8_t remindOn() const { return u8(remindOnAt); }
    void setRemindOn(std::uint8_t v) { setU8(remindOnAt, v); }
    double remindDate() const { return f64(remindDateAt); }
    void setRemindDate(double v) { setF64(remindDateAt, v); }
    double remindTime() const { return f64(remindTimeAt); }
    void setRemindTime(double v) { setF64(remindTimeAt, v); }

    std::uint8_t alignSet() const { return u8(alignSetAt); }
    void setAlignSet(std::uint8_t v) { setU8(alignSetAt, v); }
    std::uint8_t headerAlign() const { return u8(headerAlignAt); }
    void setHeaderAlign(std::uint8_t v) { setU8(headerAlignAt, v); }
    std::uint8_t textAlign() const { return u8(textAlignAt); }
    void setTextAlign(std::uint8_t v) { setU8(textAlignAt, v); }

    bool operator==(const Schedule&) const = default;

private:
    // Held first: the range from showModDate to textAlign, then the block's start up to the
    // reserved bytes; together they hold every named field, and each field of more than one byte
    // stays contiguous. The reserved bytes follow in file order, kept only up to the last one
    // that is not 0 (they are 0 in nearly every note).
    static constexpr std::size_t hotFrom = showModDateAt;
    static constexpr std::size_t hotTo = textAlignAt + 1;
    static constexpr std::size_t startSize = utf8TextsAt + 1;
    static constexpr std::size_t startHeldAt = hotTo - hotFrom;
    static constexpr std::size_t hotSize = startHeldAt + startSize;
    static_assert(hotSize == namedSize);
    static constexpr std::size_t heldAt(std::size_t at)
    {
        if (at >= hotFrom && at < hotTo) {
            return at - hotFrom;
        }
        if (at < startSize) {
            return startHeldAt + at;
        }
        return at < hotFrom ? hotSize + (at - startSize) : hotSize + (at - startSize) - (hotTo - hotFrom);
    }
    static constexpr std::size_t fileAtOfRest(std::size_t i)
    {
        return i < hotFrom - startSize ? startSize + i : startSize + i + (hotTo - hotFrom);
    }
    static_assert(modDateAt >= hotFrom && remindTimeAt + 8 <= hotTo && skinIndexAt >= hotFrom);

    static bool validMonth(int month) { return month >= 1 && month <= 12; }
    static std::size_t monthAt(int month)
    {
        return month == 12 ? decemberAt : januaryAt + static_cast<std::size_t>(month - 1);
    }
    std::uint8_t u8(std::size_t at) const
    {
        const std::size_t held = heldAt(at);
        if (held < hotSize) {
            return m_hot[held];
        }
        const std::size_t i = held - hotSize;
        return i < m_rest.size() ? static_cast<std::uint8_t>(m_rest[i]) : 0;
    }
    void setU8(std::size_t at, std::uint8_t v)
    {
        const std::size_t held = heldAt(at);
        if (held < hotSize) {
            m_hot[held] = v;
            return;
        }
        const std::size_t i = held - hotSize;
        if (i >= m_rest.size()) {
            if (v == 0) {
                return;
            }
            m_rest.resize(i + 1, '\0');
        }
        m_rest[i] = static_cast<char>(v);
        const auto last = m_rest.find_last_not_of('\0');
        m_rest.resize(last == std::string::npos ? 0 : last + 1);
    }
    // The fields of more than one byte all lie in the hot part.
    double f64(std::size_t at) const { return ByteReader(m_hot).f64(heldAt(at)); }
    void setF64(std::size_t at, double v) { ByteWriter(m_hot).f64(heldAt(at), v); }
    std::int32_t i32(std::size_t at) const { return ByteReader(m_hot).i32(heldAt(at)); }
    void setI32(std::size_t at, std::int32_t v) { ByteWriter(m_hot).i32(heldAt(at), v); }

    std::array<std::uint8_t, hotSize> m_hot{};
    std::string m_rest; // the reserved bytes in file order, up to the last one that is not 0
};
