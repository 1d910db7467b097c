// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteRecord.h"
#include "ByteFixture.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each stored field gets a distinct non-zero value and left is negative, so the offset test can
// tell fields apart and sign handling shows; headerFont stays default since the record does not
// carry it.
Note sampleNote()
{
    Note n;
    n.id = 3;
    n.backColor = 0x00C8FAFA;
    n.headerColor = 0x00DE4545;
    n.textColor = 0x00961B1B;
    n.alarm.time = 0.75;
    n.alarm.date = 46369.0;
    n.alarm.setKind(AlarmKind::EveryWithTime);
    n.alarm.schedule.setScheduleSet(1);
    n.alarm.schedule.setMonth(1, 1);
    n.alarm.schedule.setMonth(11, 1);
    n.alarm.schedule.setMonth(12, 1);
    n.alarm.schedule.setWeekdays(2);
    n.alarm.schedule.setShowModDate(1);
    n.alarm.schedule.setModDate(46368.5);
    n.alarm.schedule.setUseSkin(1);
    n.alarm.schedule.setSkinIndex(2);
    n.alarm.schedule.setRemindOn(1);
    n.alarm.schedule.setRemindDate(46370.0);
    n.alarm.schedule.setRemindTime(0.5);
    n.alarm.schedule.setAlignSet(1);
    n.alarm.schedule.setHeaderAlign(3);
    n.alarm.schedule.setTextAlign(2);
    n.alarm.spareText[1].assign("spare two");
    n.left = -20;
    n.top = 700;
    n.width = 300;
    n.height = 200;
    n.onTop = 1;
    n.playSound = 1;
    n.soundFile = "/home/u/ring.wav";
    n.vip = 1;
    n.header = "Dentist";
    n.text = "Tuesday\r\nbring the card";
    n.spareFlag = 1;
    n.spareFile = "/tmp/spare";
    n.tucked = 1;
    n.laterTicks = 900;
    return n;
}

} // namespace

// The layout is fixed: the schedule block starts at 35 with named fields up to block offset 370,
// spare text two sits at 1059, and five zero bytes (2083 to 2087) bring left to 2088, a multiple
// of 4. Header (257 bytes) and text (4097 bytes) run from 2619 to 6973, and one pad byte after
// tucked puts laterTicks at 7488.
TEST(NoteRecord, StoredFieldsLieAtTheirOffsets)
{
    NoteRecord record;
    record.store(sampleNote());
    ByteFixture f(NoteRecord::recordSize);
    record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(f.bytes));

    EXPECT_EQ(f.i32(0), 3);
    EXPECT_EQ(f.i32(4), 0x00C8FAFA);
    EXPECT_EQ(f.i32(8), 0x00DE4545);
    EXPECT_EQ(f.i32(12), 0x00961B1B);
    EXPECT_DOUBLE_EQ(f.f64(16), 0.75);
    EXPECT_DOUBLE_EQ(f.f64(24), 46369.0);
    EXPECT_EQ(f.bytes[32], 1); // kind 5: bits 2,1,0 = 1,0,1
    EXPECT_EQ(f.bytes[33], 0);
    EXPECT_EQ(f.bytes[34], 1);
    const std::size_t s = 35; // schedule block
    EXPECT_EQ(f.bytes[s + 0], 1);
    EXPECT_EQ(f.bytes[s + 2], 1);  // January
    EXPECT_EQ(f.bytes[s + 12], 1); // November
    EXPECT_EQ(f.bytes[s + 13], 2); // weekday mask: Monday
    EXPECT_EQ(f.bytes[s + 14], 1); // December
    EXPECT_EQ(f.bytes[s + 337], 1);
    EXPECT_DOUBLE_EQ(f.f64(s + 338), 46368.5);
    EXPECT_EQ(f.bytes[s + 346], 1);
    EXPECT_EQ(f.i32(s + 347), 2);
    EXPECT_EQ(f.bytes[s + 351], 1);
    EXPECT_DOUBLE_EQ(f.f64(s + 352), 46370.0);
    EXPECT_DOUBLE_EQ(f.f64(s + 360), 0.5);
    EXPECT_EQ(f.bytes[s + 368], 1);
    EXPECT_EQ(f.bytes[s + 369], 3);
    EXPECT_EQ(f.bytes[s + 370], 2);
    EXPECT_EQ(f.text(1059, 512), "spare two");
    EXPECT_EQ(f.i32(2088), -20);
    EXPECT_EQ(f.i32(2092), 700);
    EXPECT_EQ(f.i32(2096), 300);
    EXPECT_EQ(f.i32(2100), 200);
    EXPECT_EQ(f.bytes[2104], 1);
    EXPECT_EQ(f.bytes[2105], 1);
    EXPECT_EQ(f.text(2106, 512), "/home/u/ring.wav");
    EXPECT_EQ(f.bytes[2618], 1);
    EXPECT_EQ(f.text(2619, 257), "Dentist");
    EXPECT_EQ(f.text(2876, 4097), "Tuesday\r\nbring the card");
    EXPECT_EQ(f.bytes[6973], 1);
    EXPECT_EQ(f.text(6974, 512), "/tmp/spare");
    EXPECT_EQ(f.bytes[7486], 1);
    EXPECT_EQ(f.i32(7488), 900);
    // Padding around the 4-byte fields stays zero when written from a freshly stored record.
    for (std::size_t pad : {2083u, 2084u, 2085u, 2086u, 2087u, 7487u, 7492u, 7493u, 7494u, 7495u}) {
        EXPECT_EQ(f.bytes[pad], 0) << pad;
    }
}

// Texts are cut to their field size less one terminator byte: 300 header bytes become 256, 600
// sound-file bytes become 511, and 4096 text bytes fit exactly.
TEST(NoteRecord, StoreAndLoadGiveTheNoteBackWithTextsCutToTheirFields)
{
    Note original = sampleNote();
    original.header = std::string(300, 'h');
    original.text = std::string(4096, 't');
    original.soundFile = std::string(600, 's');

    NoteRecord record;
    record.store(original);
    // The lambda runs at once, so bytes is a const array holding the written record.
    const auto bytes = [&] {
        std::array<std::uint8_t, NoteRecord::recordSize> b{};
        record.writeTo(b);
        return b;
    }();
    Note back;
    // loadInto writes only the fields the record holds, so a value set beforehand in headerFont
    // survives.
    back.headerFont.name = "kept";
    NoteRecord::readFrom(bytes).loadInto(back);

    EXPECT_EQ(back.header, std::string(256, 'h'));
    EXPECT_EQ(back.text, std::string(4096, 't'));
    EXPECT_EQ(back.soundFile, std::string(511, 's'));
    EXPECT_EQ(back.headerFont.name, "kept");
    // With the cut fields and the font put back, equality of the whole note shows every other
    // field came back unchanged.
    back.header = original.header;
    back.soundFile = original.soundFile;
    back.headerFont = original.headerFont;
    EXPECT_EQ(back, original);
}

// A record read from bytes keeps what Note cannot express; loading into a Note and storing that
// same Note back must leave those bytes alone so that writeTo reproduces the input exactly.
TEST(NoteRecord, ReservedScheduleBytesPaddingAndBytesAfterTerminatorsSurviveARoundTrip)
{
    // Reserved schedule bytes before the named fields near the block's end (16..336), after them
    // (371..511), and both; the ends of each run included.
    const std::vector<std::vector<std::size_t>> reservedCases = {
        {100}, {500}, {100, 500}, {16}, {336}, {371}, {511}, {16, 336, 371, 511}};
    for (const auto& reserved : reservedCases) {
        ByteFixture f(NoteRecord::recordSize);
        for (const std::size_t at : reserved) {
            f.bytes[35 + at] = 0x5A;
        }
        f.putText(2619, "hi");
        f.bytes[2619 + 10] = 'x';   // stale byte after the header's terminator
        // Byte 4096 of the text field stays zero as its terminator, so this is the longest text
        // the field can carry.
        f.bytes[2876 + 4095] = 'y'; // the text field's last byte before its terminator
        for (const std::size_t padding : {2083, 2087, 7487, 7492, 7495}) {
            f.bytes[padding] = 0x77;
        }
        NoteRecord record =
            NoteRecord::readFrom(std::span<const std::uint8_t, NoteRecord::recordSize>(f.bytes));
        Note unchanged;
        record.loadInto(unchanged);
        record.store(unchanged);
        ByteFixture out(NoteRecord::recordSize);
        record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(out.bytes));
        // Only the first reserved offset of each case goes into the message; the whole byte arrays
        // are compared.
        EXPECT_EQ(out.bytes, f.bytes) << "reserved byte " << reserved.front();
    }
}

// With 0x41 in every byte of the first record, any byte that read failed to replace would show in
// both comparisons, against a fresh readFrom and against the sparse input.
TEST(NoteRecord, ReadingInPlaceLeavesNothingOfThePreviousRecord)
{
    ByteFixture full(NoteRecord::recordSize);
    std::fill(full.bytes.begin(), full.bytes.end(), std::uint8_t{0x41});
    ByteFixture sparse(NoteRecord::recordSize);
    sparse.putText(2619, "short");
    sparse.bytes[35 + 20] = 1;
    NoteRecord record =
        NoteRecord::readFrom(std::span<const std::uint8_t, NoteRecord::recordSize>(full.bytes));
    record.read(std::span<const std::uint8_t, NoteRecord::recordSize>(sparse.bytes));
    EXPECT_EQ(record,
              NoteRecord::readFrom(std::span<const std::uint8_t, NoteRecord::recordSize>(sparse.bytes)));
    ByteFixture out(NoteRecord::recordSize);
    record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(out.bytes));
    EXPECT_EQ(out.bytes, sparse.bytes);
}

// assign with a shorter text must zero the rest of the field, and emptyUnflaggedFiles with
// playSound 0 must zero the whole sound-file field, so no byte of the earlier strings is written
// out.
TEST(NoteRecord, AChangedTextLeavesNothingOfTheOldOneInItsField)
{
    NoteRecord record;
    record.text.assign("my password is hunter2");
    record.soundFile.assign("/home/u/secret.wav");
    record.text.assign("short");
    EXPECT_EQ(record.text.str(), "short");
    record.playSound = 0;
    record.emptyUnflaggedFiles();
    ByteFixture out(NoteRecord::recordSize);
    record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(out.bytes));
    const auto isZero = [](auto b) { return b == 0; };
    const auto field = [&out](std::size_t from, std::size_t to) {
        return std::span(out.bytes).subspan(from, to - from);
    };
    using O = NoteRecord::Offsets;
    // Starts five bytes in, just past "short", so the terminator and every later byte up to the
    // next field must be zero.
    const auto text = field(O::text + 5, O::spareFlag);
    const auto sound = field(O::soundFile, O::vip);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), isZero));
    EXPECT_TRUE(std::all_of(sound.begin(), sound.end(), isZero));
}

// Stored alignment is shown only when alignSet is exactly 1 and the value is 1, 2 or 3 (left,
// centre, right); otherwise the header is centred and the text left-aligned.
TEST(NoteRecord, DisplayedAlignment)
{
    struct Case
    {
        std::uint8_t alignSet, headerAlign, textAlign;
        HorizontalAlign header, text;
    };
    const Case cases[] = {
        {1, 1, 1, HorizontalAlign::Left, HorizontalAlign::Left},
        {1, 2, 2, HorizontalAlign::Centre, HorizontalAlign::Centre},
        {1, 3, 3, HorizontalAlign::Right, HorizontalAlign::Right},
        {1, 9, 9, HorizontalAlign::Centre, HorizontalAlign::Left},
        {0, 3, 3, HorizontalAlign::Centre, HorizontalAlign::Left},
        {2, 1, 3, HorizontalAlign::Centre, HorizontalAlign::Left},
    };
    for (const Case& c : cases) {
        Schedule s;
        s.setAlignSet(c.alignSet);
        s.setHeaderAlign(c.headerAlign);
        s.setTextAlign(c.textAlign);
        EXPECT_EQ(displayedHeaderAlign(s), c.header);
        EXPECT_EQ(displayedTextAlign(s), c.text);
    }
}

// A file field whose flag is 0 is emptied; clear then empties alarm time and date, header and
// text, but leaves the position and the schedule as they were.
TEST(NoteRecord, FlagPairedFilesAreEmptiedAndClearKeepsTheRest)
{
    NoteRecord record;
    record.store(sampleNote());
    record.playSound = 0;
    record.spareFlag = 0;
    record.emptyUnflaggedFiles();
    EXPECT_TRUE(record.soundFile.empty());
    EXPECT_TRUE(record.spareFile.empty());

    record.clear();
    EXPECT_EQ(record.alarm.time, 0.0);
    EXPECT_EQ(record.alarm.date, 0.0);
    EXPECT_TRUE(record.header.empty());
    EXPECT_TRUE(record.text.empty());
    EXPECT_EQ(record.left, -20);
    EXPECT_EQ(record.alarm.schedule.weekdays(), 2);
}
