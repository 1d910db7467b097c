// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteRecord.h"

#include "io/ByteReader.h"
#include "io/ByteWriter.h"

void NoteRecord::clear()
{
    // Only the alarm's time and date and the text fields are reset. Colours, place, flags, id,
    // laterTicks and padding keep their values.
    alarm.time = 0.0;
    alarm.date = 0.0;
    soundFile.clear();
    header.clear();
    text.clear();
    spareFile.clear();
}

void NoteRecord::terminateTexts()
{
    // Every fixed text is terminated, the alarm's spare texts included, before the record is used.
    for (auto& spare : alarm.spareText) {
        spare.terminate();
    }
    soundFile.terminate();
    header.terminate();
    text.terminate();
    spareFile.terminate();
}

void NoteRecord::emptyUnflaggedFiles()
{
    // A file name whose flag is off is emptied, so the record keeps a name only where it is used.
    if (playSound == 0) {
        soundFile.clear();
    }
    if (spareFlag == 0) {
        spareFile.clear();
    }
}

void NoteRecord::store(const Note& note)
{
    // Every field of the note is copied, id and laterTicks too. The padding arrays are not in Note
    // and keep the bytes last read.
    id = note.id;
    backColor = note.backColor;
    headerColor = note.headerColor;
    textColor = note.textColor;
    alarm = note.alarm;
    left = note.left;
    top = note.top;
    width = note.width;
    height = note.height;
    onTop = note.onTop;
    playSound = note.playSound;
    soundFile.assign(note.soundFile);
    vip = note.vip;
    header.assign(note.header);
    text.assign(note.text);
    spareFlag = note.spareFlag;
    spareFile.assign(note.spareFile);
    tucked = note.tucked;
    laterTicks = note.laterTicks;
}

void NoteRecord::storeTexts(const Note& note)
{
    // Only the texts change: sound file, header, body and the schedule's texts (given as UTF-8).
    // Everything else stays as stored.
    soundFile.assign(note.soundFile);
    header.assign(note.header);
    text.assign(note.text);
    alarm.schedule.setUtf8Texts(note.alarm.schedule.utf8Texts());
}

void NoteRecord::loadInto(Note& note) const
{
    // The inverse of store: the record's fields, texts as strings. Padding stays in the record.
    note.id = id;
    note.backColor = backColor;
    note.headerColor = headerColor;
    note.textColor = textColor;
    note.alarm = alarm;
    note.left = left;
    note.top = top;
    note.width = width;
    note.height = height;
    note.onTop = onTop;
    note.playSound = playSound;
    note.soundFile = soundFile.str();
    note.vip = vip;
    note.header = header.str();
    note.text = text.str();
    note.spareFlag = spareFlag;
    note.spareFile = spareFile.str();
    note.tucked = tucked;
    note.laterTicks = laterTicks;
}

void NoteRecord::writeTo(std::span<std::uint8_t, recordSize> out) const
{
    // Zeroing first leaves zero in every byte no field writes.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    ByteWriter w(out);
    using O = Offsets;
    w.i32(O::id, id);
    // Colours are stored as signed 32-bit values with their bits unchanged; read casts them back.
    w.i32(O::backColor, static_cast<std::int32_t>(backColor));
    w.i32(O::headerColor, static_cast<std::int32_t>(headerColor));
    w.i32(O::textColor, static_cast<std::int32_t>(textColor));
    w.f64(O::time, alarm.time);
    w.f64(O::date, alarm.date);
    w.u8(O::kindBit0, alarm.kindBit0);
    w.u8(O::kindBit1, alarm.kindBit1);
    w.u8(O::kindBit2, alarm.kindBit2);
    // Each spare text has a fixed slot of spareTextSize bytes from O::spareText, one after
    // another.
    alarm.schedule.copyTo(out.subspan<O::schedule, Schedule::size>());
    for (std::size_t i = 0; i < alarm.spareText.size(); ++i) {
        alarm.spareText[i].copyTo(
            out.subspan(O::spareText + i * Alarm::spareTextSize).first<Alarm::spareTextSize>());
    }
    w.i32(O::left, left);
    w.i32(O::top, top);
    w.i32(O::width, width);
    w.i32(O::height, height);
    w.u8(O::onTop, onTop);
    w.u8(O::playSound, playSound);
    soundFile.copyTo(out.subspan<O::soundFile, decltype(soundFile)::size>());
    w.u8(O::vip, vip);
    header.copyTo(out.subspan<O::header, decltype(header)::size>());
    text.copyTo(out.subspan<O::text, decltype(text)::size>());
    w.u8(O::spareFlag, spareFlag);
    spareFile.copyTo(out.subspan<O::spareFile, decltype(spareFile)::size>());
    w.u8(O::tucked, tucked);
    w.i32(O::laterTicks, laterTicks);
    // Padding is written back as it was read, so bytes this program does not interpret survive a
    // load and save.
    w.copy(O::paddingAfterSpares, paddingAfterSpares);
    w.copy(O::paddingAfterTucked, paddingAfterTucked);
    w.copy(O::paddingAtEnd, paddingAtEnd);
}

void NoteRecord::read(std::span<const std::uint8_t, recordSize> in)
{
    ByteReader r(in);
    using O = Offsets;
    // Mirrors writeTo field for field at the same offsets.
    id = r.i32(O::id);
    backColor = static_cast<std::uint32_t>(r.i32(O::backColor));
    headerColor = static_cast<std::uint32_t>(r.i32(O::headerColor));
    textColor = static_cast<std::uint32_t>(r.i32(O::textColor));
    alarm.time = r.f64(O::time);
    alarm.date = r.f64(O::date);
    alarm.kindBit0 = r.u8(O::kindBit0);
    alarm.kindBit1 = r.u8(O::kindBit1);
    alarm.kindBit2 = r.u8(O::kindBit2);
    alarm.schedule.copyFrom(in.subspan<O::schedule, Schedule::size>());
    for (std::size_t i = 0; i < alarm.spareText.size(); ++i) {
        alarm.spareText[i].copyFrom(
            in.subspan(O::spareText + i * Alarm::spareTextSize).first<Alarm::spareTextSize>());
    }
    left = r.i32(O::left);
    top = r.i32(O::top);
    width = r.i32(O::width);
    height = r.i32(O::height);
    onTop = r.u8(O::onTop);
    playSound = r.u8(O::playSound);
    soundFile.copyFrom(in.subspan<O::soundFile, decltype(soundFile)::size>());
    vip = r.u8(O::vip);
    header.copyFrom(in.subspan<O::header, decltype(header)::size>());
    text.copyFrom(in.subspan<O::text, decltype(text)::size>());
    spareFlag = r.u8(O::spareFlag);
    spareFile.copyFrom(in.subspan<O::spareFile, decltype(spareFile)::size>());
    tucked = r.u8(O::tucked);
    laterTicks = r.i32(O::laterTicks);
    r.copy(O::paddingAfterSpares, paddingAfterSpares);
    r.copy(O::paddingAfterTucked, paddingAfterTucked);
    r.copy(O::paddingAtEnd, paddingAtEnd);
}

NoteRecord NoteRecord::readFrom(std::span<const std::uint8_t, recordSize> in)
{
    // read sets every field and the padding arrays, so nothing of the default record remains.
    NoteRecord n;
    n.read(in);
    return n;
}
