// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/Request.h"
#include "model/NoteList.h"
#include "skins/SkinFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Writes the valid seeds of the fuzz corpora, and damaged copies of them, with the program's own
// writers: make-fuzz-seeds CORPUS_DIR (the folders for each fuzzer must exist).
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the bytes as a binary file through a temporary stream, which closes the file when the
// statement ends; a path that cannot be opened or written is not reported, and the program still
// exits with 0.
void write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The string overload, used for the command hand-over seeds, whose encoders return std::string;
// embedded NUL bytes are written too, since the length comes from size() rather than from a
// terminator.
void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each note is a copy of the list's default note with a few fields changed, so every field left
// alone keeps the value the list itself would give a new note. The returned bytes are what
// NoteList::serialize produces for two notes.
Bytes notesFile()
{
    NoteList list("/nonexistent/notes.lst", {}, {0, 0, 1920, 1080}, 46000.0);
    Note reminder = list.defaultNote;
    reminder.header = "Call back";
    reminder.text = "Line one\r\nLine two";
    reminder.alarm.setKind(AlarmKind::DateTime);
    reminder.alarm.date = 46001.0;
    reminder.alarm.time = 0.5;
    reminder.playSound = 1;
    reminder.soundFile = "/usr/share/sounds/bell.wav";
    list.addNote(reminder, 0);
    Note weekly = list.defaultNote;
    weekly.header = "Weekly";
    weekly.alarm.setKind(AlarmKind::EveryWithTime);
    weekly.alarm.schedule.setWeekdays(0x22);
    weekly.alarm.schedule.setMonth(12, 1);
    weekly.alarm.schedule.setRemindOn(1);
    weekly.alarm.schedule.setRemindDate(46002.0);
    weekly.laterTicks = 3;
    list.addNote(weekly, 0);
    return list.serialize();
}

// A 3 x 2 skin needs exactly six pixels, one per width times height; the comment holds a non-ASCII
// letter so that the text fields are not ASCII only.
Bytes skinFile()
{
    SkinFile skin;
    skin.width = 3;
    skin.height = 2;
    skin.pixels = {0x00FF00FF, 0x00112233, 0x00445566, 0x00778899, 0x00AABBCC, 0x00DDEEFF};
    skin.name = u"Seed";
    skin.versionText = u"1.0";
    skin.author = u"Fuzz";
    skin.comment = u"\u00e9t\u00e9";
    return encodeSkin(skin);
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the corpus folder; anything else prints the usage line and exits with
    // 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fuzz-seeds CORPUS_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];

    const Bytes notes = notesFile();
    write(dir + "/notes-list/two-notes.lst", notes);
    write(dir + "/notes-list/empty.lst", NoteList::fileHeader());
    // Drops the last 3000 bytes, so the list ends part-way through its data.
    write(dir + "/notes-list/cut-record.lst", Bytes(notes.begin(), notes.end() - 3000));
    Bytes badCheck = notes;
    // Flips the lowest bit of the byte at offset 12; the length stays the same, only the content
    // changes.
    badCheck[12] ^= 1;
    write(dir + "/notes-list/bad-check.lst", badCheck);
    Bytes kindSeven = notes;
    // Sets all three kind bits of the first record, which sits right after the file header, giving
    // the kind value 7 that the file is named after.
    kindSeven[NoteList::headerSize + NoteRecord::Offsets::kindBit0] = 1;
    kindSeven[NoteList::headerSize + NoteRecord::Offsets::kindBit1] = 1;
    kindSeven[NoteList::headerSize + NoteRecord::Offsets::kindBit2] = 1;
    write(dir + "/notes-list/kind-seven.lst", kindSeven);

    // The first record alone, without the list header, which is the layout the default-note fuzzer
    // reads.
    const Bytes record(notes.begin() + NoteList::headerSize,
                       notes.begin() + NoteList::headerSize + NoteRecord::recordSize);
    write(dir + "/default-note/dnote.dat", record);
    // A full-length record in which every byte is 0xFF, so no text field holds a NUL.
    write(dir + "/default-note/unterminated.dat", Bytes(NoteRecord::recordSize, 0xFF));
    // Only the first 100 bytes of a record, shorter than a whole one.
    write(dir + "/default-note/short.dat", Bytes(record.begin(), record.begin() + 100));

    const Bytes skin = skinFile();
    write(dir + "/skin-file/seed.vds", skin);
    // Drops the last 5 bytes of the encoded skin.
    write(dir + "/skin-file/cut.vds", Bytes(skin.begin(), skin.end() - 5));
    Bytes badSkinCheck = skin;
    // Flips bit 0x40 of the final byte and leaves the length unchanged.
    badSkinCheck.back() ^= 0x40;
    write(dir + "/skin-file/bad-check.vds", badSkinCheck);
    Bytes longName = skin;
    // Overwrites the byte at 4 + SkinFile::fixedBody with 0x7F, as the file name says.
    longName[4 + SkinFile::fixedBody] = 0x7F;
    write(dir + "/skin-file/long-name.vds", longName);

    const std::string hand = dir + "/command-hand-over/";
    // The text carries UTF-8 bytes for a non-ASCII letter and a newline, with an At alarm filled
    // in field by field.
    Command add{Command::Kind::Add, "Call back\nabout the \xc3\xa9t\xc3\xa9 plans", {}};
    add.alarm = {AddAlarm::When::At, 2026, 12, 24, 9, 30};
    write(hand + "request-add-at", encodeRequest(add));
    write(hand + "request-daily",
          encodeRequest({Command::Kind::Add, "Water", {AddAlarm::When::Daily, 0, 0, 0, 7, 5}}));
    write(hand + "request-import", encodeRequest({Command::Kind::Import, "sticky", {}}));
    write(hand + "request-list", encodeRequest({Command::Kind::List, {}, {}}));
    // A reply with a number, one tab-separated output line and an error line.
    const std::string reply = encodeReply({2, "1\tMilk\tnow\tdesktop\n", "Unknown option.\n"});
    write(hand + "reply", reply);
    // The header alone once read past its end.
    write(hand + "reply-header-only", reply.substr(0, reply.find('\0') + 1));
    return 0;
}
