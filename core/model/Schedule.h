#pragma once

#include "io/ByteReader.h"
#include "io/ByteWriter.h"

#include <array>
#include <cstdint>

// The 512-byte schedule block of a note's alarm. It is kept as raw bytes so that bytes this program
// does not use (the reserved ranges) survive a load and a save unchanged; the accessors below read
// and write the named fields at their offsets.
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

    std::array<std::uint8_t, size> bytes{};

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
    double modDate() const { return reader().f64(modDateAt); }
    void setModDate(double v) { writer().f64(modDateAt, v); }

    std::uint8_t useSkin() const { return u8(useSkinAt); }
    void setUseSkin(std::uint8_t v) { setU8(useSkinAt, v); }
    std::int32_t skinIndex() const { return reader().i32(skinIndexAt); }
    void setSkinIndex(std::int32_t v) { writer().i32(skinIndexAt, v); }

    std::uint8_t remindOn() const { return u8(remindOnAt); }
    void setRemindOn(std::uint8_t v) { setU8(remindOnAt, v); }
    double remindDate() const { return reader().f64(remindDateAt); }
    void setRemindDate(double v) { writer().f64(remindDateAt, v); }
    double remindTime() const { return reader().f64(remindTimeAt); }
    void setRemindTime(double v) { writer().f64(remindTimeAt, v); }

    std::uint8_t alignSet() const { return u8(alignSetAt); }
    void setAlignSet(std::uint8_t v) { setU8(alignSetAt, v); }
    std::uint8_t headerAlign() const { return u8(headerAlignAt); }
    void setHeaderAlign(std::uint8_t v) { setU8(headerAlignAt, v); }
    std::uint8_t textAlign() const { return u8(textAlignAt); }
    void setTextAlign(std::uint8_t v) { setU8(textAlignAt, v); }

    bool operator==(const Schedule&) const = default;

private:
    static bool validMonth(int month) { return month >= 1 && month <= 12; }
    static std::size_t monthAt(int month)
    {
        return month == 12 ? decemberAt : januaryAt + static_cast<std::size_t>(month - 1);
    }
    std::uint8_t u8(std::size_t at) const { return bytes[at]; }
    void setU8(std::size_t at, std::uint8_t v) { bytes[at] = v; }
    ByteReader reader() const { return ByteReader(bytes); }
    ByteWriter writer() { return ByteWriter(bytes); }
};
