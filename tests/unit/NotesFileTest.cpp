// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteFixture.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "io/ConflictFiles.h"
#include "io/MoveAside.h"
#include "io/SafeSave.h"
#include "model/NoteIdentity.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

constexpr std::size_t headerSize = 16;
constexpr std::size_t recordSize = 7496;

ByteFixture validHeader(std::int32_t version = 1, std::uint8_t flag = 0)
{
    ByteFixture f(headerSize);
    f.bytes[0] = 'Z';
    f.bytes[1] = 'Q';
    f.putI32(4, version);
    f.bytes[8] = flag;
    f.putI32(12, static_cast<std::int32_t>(static_cast<std::uint32_t>(version) ^ flag ^ 0x4D564C33u));
    return f;
}

// A record laid out by hand the way the Windows program writes it.
void appendRecord(ByteFixture& f, std::int32_t id, const std::string& head, const std::string& text)
{
    const std::size_t at = f.bytes.size();
    f.bytes.resize(at + recordSize, 0);
    f.putI32(at + 0, id);
    f.putI32(at + 4, 13171450);
    f.putF64(at + 16, 0.5);
    f.putF64(at + 24, 46369.0);
    f.bytes[at + 32] = 1;
    f.bytes[at + 35 + 13] = 255;
    f.bytes[at + 35 + 337] = 1;
    f.putI32(at + 2088, 100);
    f.putI32(at + 2092, 120);
    f.bytes[at + 2104] = 1;
    f.bytes[at + 2105] = 1;
    f.putText(at + 2106, "C:\\Sounds\\ring.wav");
    f.putText(at + 2619, head);
    f.putText(at + 2876, text);
    f.putI32(at + 7488, -1);
}

NoteList makeList(const TempDir& dir)
{
    return NoteList(dir.file("notes.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
}

Note note(const std::string& head)
{
    Note n;
    n.header = head;
    return n;
}

} // namespace

TEST(NotesFile, MissingFileIsCreatedWithAValidHeader)
{
    TempDir dir;
    NoteList list = makeList(dir);
    EXPECT_EQ(list.load(), 0);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(readBytes(dir.file("notes.lst")), validHeader().bytes);
}

TEST(NotesFile, DamagedFilesGiveTheirCodes)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int code;
        std::size_t notes;
    };
    ByteFixture badMagic = validHeader();
    badMagic.bytes[1] = 'X';
    ByteFixture badCheck = validHeader();
    badCheck.bytes[12] ^= 1;
    ByteFixture threeAndCut = validHeader();
    for (int i = 0; i < 3; ++i) {
        appendRecord(threeAndCut, 1, "h", "t");
    }
    threeAndCut.bytes.resize(threeAndCut.bytes.size() + 100, 0xEE);
    const std::vector<std::uint8_t> garbage(5000, 0xFF);
    const std::vector<std::uint8_t> goodHeader = validHeader().bytes;

    const Case cases[] = {
        {"empty", {}, -1, 0},
        {"ten bytes", std::vector<std::uint8_t>(goodHeader.begin(), goodHeader.begin() + 10), -1, 0},
        {"bad magic", badMagic.bytes, -2, 0},
        {"bad check", badCheck.bytes, -2, 0},
        {"negative version", validHeader(-1).bytes, -2, 0},
        {"version 2 with its check", validHeader(2).bytes, 0, 0},
        {"flag 1 with its check", validHeader(1, 1).bytes, 0, 0},
        {"garbage", garbage, -2, 0},
        {"three records and a cut one", threeAndCut.bytes, -3, 3},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir.file("notes.lst"), c.bytes);
        NoteList list = makeList(dir);
        EXPECT_EQ(list.load(), c.code) << c.what;
        EXPECT_EQ(list.count(), c.notes) << c.what;
        EXPECT_EQ(readBytes(dir.file("notes.lst")), c.bytes) << c.what << ": loading changed the file";
    }
}

TEST(NotesFile, AFileThatCannotBeReadIsLeftAlone)
{
    const struct
    {
        const char* what;
        void (*make)(const std::string& path);
        std::filesystem::file_type type;
    } cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         std::filesystem::file_type::directory},
        // Opening a FIFO the plain way waits for a writer for ever.
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, std::filesystem::file_type::fifo},
        // notes.lst may be a link; devices are never read (/dev/zero would never end).
        {"link to /dev/null", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
         std::filesystem::file_type::character},
        {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         std::filesystem::file_type::character},
    };
    for (const auto& c : cases) {
        TempDir dir;
        c.make(dir.file("notes.lst"));
        const int code = inChild([&] {
            alarm(10);
            NoteList list = makeList(dir);
            return list.load() == -1 && list.count() == 0 ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << c.what;
        EXPECT_EQ(std::filesystem::status(dir.file("notes.lst")).type(), c.type) << c.what;
    }
}

TEST(NotesFile, NewNotesStartWithNoCountdown)
{
    TempDir dir;
    NoteList list = makeList(dir);
    Note note = list.defaultNote;
    note.laterTicks = 600;
    list.addNote(note, 0);
    NoteRecord record;
    record.laterTicks = 600;
    list.addRecord(record, 0);
    EXPECT_EQ(list.at(0).note().laterTicks, -1);
    EXPECT_EQ(list.at(1).note().laterTicks, -1);
}

TEST(NotesFile, LoadMakesEveryRecordSafe)
{
    ByteFixture f = validHeader();
    appendRecord(f, 42, "first", "body");
    const std::size_t r = headerSize;
    f.bytes[r + 32] = f.bytes[r + 33] = f.bytes[r + 34] = 1; // kind 7
    f.putI32(r + 7488, 600);                                 // a stale countdown
    f.bytes[r + 2105] = 0;                                   // playSound off, soundFile set
    std::fill(f.bytes.begin() + r + 2619, f.bytes.begin() + r + 2619 + 257, 'H'); // no terminator
    f.bytes[r + 6973] = 0;
    f.putText(r + 6974, "spare");

    TempDir dir;
    writeBytes(dir.file("notes.lst"), f.bytes);
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    ASSERT_EQ(list.count(), 1u);
    const NoteEntry& node = list.at(0);
    EXPECT_EQ(node.note().id, 1);
    EXPECT_EQ(node.note().alarm.kind(), AlarmKind::Now);
    EXPECT_EQ(node.note().alarm.kindNumber(), 0);
    EXPECT_EQ(node.note().laterTicks, -1);
    EXPECT_TRUE(node.note().soundFile.empty());
    EXPECT_TRUE(node.note().spareFile.empty());
    EXPECT_EQ(node.note().header.str(), std::string(256, 'H'));
    EXPECT_TRUE(node.idle());
    EXPECT_TRUE(list.dirty);
}

namespace {

// Where a record keeps the program's own line: the third spare text.
constexpr std::size_t ownLineAt = 547 + 2 * 512;
constexpr std::size_t ownLineSize = 512;

// The bytes of a notes file with every record's own line blanked.
std::vector<std::uint8_t> withoutOwnLines(std::vector<std::uint8_t> bytes)
{
    for (std::size_t at = headerSize; at + recordSize <= bytes.size(); at += recordSize) {
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + ownLineAt), ownLineSize, 0);
    }
    return bytes;
}

} // namespace

TEST(NotesFile, AWindowsFileLoadsAndSavesBackToTheSameBytesButTheNotesIdentities)
{
    ByteFixture f = validHeader();
    appendRecord(f, 1, "Shopping", "milk\r\nbread");
    appendRecord(f, 2, "Call Anna", "");
    appendRecord(f, 3, std::string(256, 'x'), std::string(4096, 'y'));
    // Another program's texts in the first two spare texts are carried as they are.
    f.putText(recordSize + headerSize + 547, "first spare of another program");
    f.putText(recordSize + headerSize + 547 + 512, "second spare");

    TempDir dir;
    writeBytes(dir.file("notes.lst"), f.bytes);
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0).note().text.str(), "milk\r\nbread");
    // Notes read without an identity get one, so the list is to be saved.
    EXPECT_TRUE(list.dirty);
    ASSERT_EQ(list.save(), 0);
    EXPECT_FALSE(list.dirty);
    const std::vector<std::uint8_t> saved = readBytes(dir.file("notes.lst"));
    EXPECT_EQ(withoutOwnLines(saved), f.bytes);
    EXPECT_EQ(saved.size(), headerSize + 3 * recordSize);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = headerSize + i * recordSize + ownLineAt;
        const std::string line(reinterpret_cast<const char*>(&saved[at]));
        EXPECT_EQ(line, "MVL1 id=" + noteIdentity(list.at(i).note().alarm)) << i;
    }

    // Read back, the notes keep their identities and the file its bytes.
    NoteList again = makeList(dir);
    ASSERT_EQ(again.load(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(noteIdentity(again.at(i).note().alarm), noteIdentity(list.at(i).note().alarm));
    }
    ASSERT_EQ(again.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst")), saved);
}

TEST(NotesFile, EveryNoteHasAnIdentityOfItsOwn)
{
    // Two records with the same identity (copied by a program that carries the field), one with
    // another program's text where the identity would go.
    const std::string shared = newNoteIdentity();
    ByteFixture f = validHeader();
    appendRecord(f, 1, "first", "");
    appendRecord(f, 2, "copy", "");
    appendRecord(f, 3, "foreign", "");
    f.putText(headerSize + ownLineAt, "MVL1 id=" + shared);
    f.putText(headerSize + recordSize + ownLineAt, "MVL1 id=" + shared + " later=1");
    f.putText(headerSize + 2 * recordSize + ownLineAt, "not ours");

    TempDir dir;
    writeBytes(dir.file("notes.lst"), f.bytes);
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    EXPECT_EQ(noteIdentity(list.at(0).note().alarm), shared);
    const std::string second = noteIdentity(list.at(1).note().alarm);
    EXPECT_TRUE(isNoteIdentity(second));
    EXPECT_NE(second, shared);
    EXPECT_EQ(list.at(1).note().alarm.spareText[2].str(), "MVL1 id=" + second + " later=1");
    EXPECT_EQ(noteIdentity(list.at(2).note().alarm), "");
    EXPECT_EQ(list.at(2).note().alarm.spareText[2].str(), "not ours");

    EXPECT_EQ(list.findByIdentity(second), &list.at(1));
    EXPECT_EQ(list.findByIdentity(""), nullptr);

    // A note made from a copy of another is a note of its own; an edit keeps the identity.
    Note copy;
    list.at(0).note().loadInto(copy);
    ASSERT_EQ(list.addNote(copy, 0), 0);
    const std::string made = noteIdentity(list.at(3).note().alarm);
    EXPECT_TRUE(isNoteIdentity(made));
    EXPECT_NE(made, shared);
    EXPECT_EQ(noteIdentity(copy.alarm), made);
    copy.header = "edited";
    ASSERT_EQ(list.updateNote(copy.id, copy), 0);
    EXPECT_EQ(list.findByIdentity(made), &list.at(3));
    // A delete renumbers the notes; the identity still finds its note.
    ASSERT_EQ(list.deleteNote(1), 0);
    EXPECT_EQ(list.findByIdentity(made), &list.at(2));
}

TEST(NotesFile, ListOperationsKeepIdsEqualToPositions)
{
    TempDir dir;
    NoteList list = makeList(dir);
    EXPECT_EQ(list.deleteNote(1), -2);

    for (const char* h : {"one", "two", "three"}) {
        Note n = note(h);
        EXPECT_EQ(list.addNote(n, 0), 0);
        EXPECT_EQ(n.id, static_cast<std::int32_t>(list.count()));
    }
    NoteRecord stored;
    stored.id = 42;
    stored.header.assign("four");
    EXPECT_EQ(list.addRecord(stored, 1), 0);
    EXPECT_EQ(list.at(3).note().id, 4);
    EXPECT_EQ(list.at(3).shown, 1);

    list.dirty = false;
    EXPECT_EQ(list.deleteNote(2), 0);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(1).note().header.str(), "three");
    EXPECT_EQ(list.at(1).note().id, 2);
    EXPECT_EQ(list.at(2).note().id, 3);
    EXPECT_TRUE(list.dirty);

    list.dirty = false;
    EXPECT_EQ(list.deleteNote(9), 0);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_TRUE(list.dirty);

    list.at(0).dismissed = 1;
    Note changed = note("ONE");
    changed.id = 77;
    EXPECT_EQ(list.updateNote(1, changed), 0);
    EXPECT_EQ(list.at(0).note().header.str(), "ONE");
    EXPECT_EQ(list.at(0).note().id, 1);
    EXPECT_EQ(list.at(0).dismissed, 0);
    EXPECT_EQ(list.updateNote(99, changed), 0);
    EXPECT_EQ(list.find(99), nullptr);
}

TEST(NotesFile, SaveKeepsThePreviousFileAndEmptiesUnflaggedFiles)
{
    TempDir dir;
    NoteList list = makeList(dir);
    ASSERT_EQ(list.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst")), validHeader().bytes);
    const auto emptyFile = readBytes(dir.file("notes.lst"));

    Note n = note("ring");
    n.playSound = 0;
    n.soundFile = "/tmp/x.wav";
    list.addNote(n, 0);
    ASSERT_EQ(list.save(), 0);
    EXPECT_TRUE(list.at(0).note().soundFile.empty());
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), emptyFile);
    EXPECT_EQ(readBytes(dir.file("notes.lst")).size(), headerSize + recordSize);

    ASSERT_EQ(list.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), readBytes(dir.file("notes.lst")));

    NoteList again = makeList(dir);
    ASSERT_EQ(again.load(), 0);
    EXPECT_EQ(again.at(0).note().header.str(), "ring");
}

TEST(NotesFile, DefaultNoteAndSkins)
{
    TempDir dir;
    const NoteList list = makeList(dir);
    const Note& d = list.defaultNote;
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.backColor, 1u);
    EXPECT_EQ(d.textColor, 3u);
    EXPECT_EQ(d.left, 256);
    EXPECT_EQ(d.top, 192);
    EXPECT_EQ(d.alarm.kind(), AlarmKind::Now);
    EXPECT_DOUBLE_EQ(d.alarm.date, 46369.5);
    EXPECT_EQ(d.alarm.schedule.showModDate(), 1);
    EXPECT_EQ(d.alarm.schedule.headerAlign(), 2);
    EXPECT_EQ(d.headerFont.name, "Comic Sans MS");
    EXPECT_EQ(d.headerFont.size, 12);
    EXPECT_EQ(d.textFont.size, 10);
    EXPECT_EQ(d.laterTicks, -1);
    ASSERT_EQ(list.skins().size(), 4u);
    EXPECT_EQ(list.skins()[2].name, "School");
    EXPECT_EQ(list.skins()[3].colors, (ColorScheme{16777125, 8388672, 0}));
}

TEST(NotesFile, AnsiTextsOfAnyCodePageWithStaleBytesSaveBackUnchanged)
{
    // Cyrillic in 1251, GBK and Big5 texts, as written by the Windows program under those code
    // pages, each with bytes left behind after its terminator and in the padding.
    const std::string russian = "\xcf\xf0\xe8\xe2\xe5\xf2";         // Привет in 1251
    const std::string chinese = "\xc4\xe3\xba\xc3\xca\xc0\xbd\xe7"; // 你好世界 in GBK
    const std::string big5 = "\xa7\x41\xa6\x6e";                    // 你好 in Big5
    ByteFixture f = validHeader();
    appendRecord(f, 1, russian, russian + "\r\n" + russian);
    appendRecord(f, 2, chinese, chinese);
    appendRecord(f, 3, big5, "x");
    for (std::size_t r = 0; r < 3; ++r) {
        const std::size_t at = headerSize + r * recordSize;
        f.bytes[at + 2619 + 100] = 0xEE;  // after the header's terminator
        f.bytes[at + 2876 + 4000] = 0xEF; // after the text's terminator
        f.bytes[at + 2083] = 0x11;        // padding
        f.bytes[at + 7493] = 0x22;
    }

    TempDir dir;
    writeBytes(dir.file("notes.lst"), f.bytes);
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    ASSERT_EQ(list.save(), 0);
    // Every byte stays but the notes' own lines, where they got their identities.
    EXPECT_EQ(withoutOwnLines(readBytes(dir.file("notes.lst"))), f.bytes);
}

TEST(NotesFile, ShorteningATextZeroesTheRestOfItsField)
{
    ByteFixture f = validHeader();
    appendRecord(f, 1, "Bank", "PIN 4711 and the password");
    TempDir dir;
    writeBytes(dir.file("notes.lst"), f.bytes);
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    Note changed;
    list.at(0).note().loadInto(changed);
    changed.text = "gone";
    list.updateNote(1, changed);
    ASSERT_EQ(list.save(), 0);
    const std::vector<std::uint8_t> saved = readBytes(dir.file("notes.lst"));
    const std::string textField(saved.begin() + headerSize + 2876, saved.begin() + headerSize + 2876 + 4097);
    EXPECT_EQ(textField, "gone" + std::string(4097 - 4, '\0'));
}

TEST(NotesFile, OwnWritesAreKnownAndAnotherProgramsVersionReloads)
{
    TempDir dir;
    NoteList ours = makeList(dir);
    ASSERT_EQ(ours.load(), 0);
    EXPECT_EQ(ours.fileStamp(), fileStampOf(dir.file("notes.lst")));
    Note mine = note("mine");
    ours.addNote(mine, 0);
    ASSERT_EQ(ours.save(), 0);
    EXPECT_EQ(ours.fileStamp(), fileStampOf(dir.file("notes.lst")));

    // Another program replaces the file, as a sync tool does.
    NoteList theirs = makeList(dir);
    for (const char* head : {"one", "two"}) {
        Note n = note(head);
        theirs.addNote(n, 0);
    }
    ASSERT_EQ(theirs.save(), 0);
    EXPECT_NE(ours.fileStamp(), fileStampOf(dir.file("notes.lst")));

    ASSERT_EQ(ours.reload(), 0);
    ASSERT_EQ(ours.count(), 2u);
    EXPECT_EQ(ours.at(1).note().header.str(), "two");
    EXPECT_FALSE(ours.dirty);
    EXPECT_EQ(ours.fileStamp(), fileStampOf(dir.file("notes.lst")));
}

TEST(NotesFile, AReloadOfABadFileKeepsTheListAsItWas)
{
    ByteFixture cut = validHeader();
    appendRecord(cut, 1, "cut", "");
    cut.bytes.resize(cut.bytes.size() - 10);
    ByteFixture badHeader = validHeader();
    badHeader.bytes[0] = 'X';
    const std::vector<std::pair<const char*, std::optional<std::vector<std::uint8_t>>>> cases = {
        {"cut record", cut.bytes}, {"bad header", badHeader.bytes}, {"missing", std::nullopt}};
    for (const auto& [name, bytes] : cases) {
        TempDir dir;
        NoteList list = makeList(dir);
        ASSERT_EQ(list.load(), 0);
        Note n = note("kept");
        list.addNote(n, 0);
        const FileStamp known = list.fileStamp();
        std::filesystem::remove(dir.file("notes.lst"));
        if (bytes) {
            writeBytes(dir.file("notes.lst"), *bytes);
        }
        EXPECT_LT(list.reload(), 0) << name;
        ASSERT_EQ(list.count(), 1u) << name;
        EXPECT_EQ(list.at(0).note().header.str(), "kept") << name;
        EXPECT_TRUE(list.dirty) << name;
        EXPECT_EQ(list.fileStamp(), known) << name;
    }
}

TEST(NotesFile, AFullDiskKeepsTheListDirtyUntilASaveSucceeds)
{
    TempDir dir;
    NoteList first = makeList(dir);
    ASSERT_EQ(first.load(), 0);
    Note n = note("first");
    first.addNote(n, 0);
    ASSERT_EQ(first.save(), 0);
    const std::vector<std::uint8_t> before = readBytes(dir.file("notes.lst"));

    const int code = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        // The size limit makes the kernel refuse the write as a full disk would; the hard limit
        // stays open so that the "disk" can get room again.
        rlimit limit{10000, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        Note second = note("second");
        first.addNote(second, 0);
        const bool failed = first.save() == -2 && first.lastSave().reason == EFBIG && first.dirty &&
                            readBytes(dir.file("notes.lst")) == before;
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool recovered = first.save() == 0 && first.lastSave().code == 0 && !first.dirty;
        return failed && recovered ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    NoteList loaded = makeList(dir);
    ASSERT_EQ(loaded.load(), 0);
    EXPECT_EQ(loaded.count(), 2u);
}

TEST(NotesFile, ASaveKeepsAnotherProgramsVersionAsideOnce)
{
    TempDir dir;
    NoteList ours = makeList(dir);
    ASSERT_EQ(ours.load(), 0);
    NoteList theirs = makeList(dir);
    Note other = note("theirs");
    theirs.addNote(other, 0);
    ASSERT_EQ(theirs.save(), 0);
    const std::vector<std::uint8_t> theirBytes = readBytes(dir.file("notes.lst"));

    Note mine = note("mine");
    ours.addNote(mine, 0);
    ASSERT_EQ(ours.save(), 0);
    const std::string kept = ours.takeKeptAside();
    ASSERT_NE(kept.find(dir.file("notes.lst.conflict-")), std::string::npos) << kept;
    EXPECT_EQ(readBytes(kept), theirBytes);
    EXPECT_EQ(readBytes(dir.file("notes.lst")), ours.serialize());
    EXPECT_EQ(ours.takeKeptAside(), "");

    ours.dirty = true;
    ASSERT_EQ(ours.save(), 0);
    EXPECT_EQ(ours.takeKeptAside(), "");
    std::size_t conflicts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        conflicts += entry.path().filename().string().starts_with("notes.lst.conflict-") ? 1 : 0;
    }
    EXPECT_EQ(conflicts, 1u);
}

// Sync tools rewrite files unchanged or with one note changed: what did not change stays as it is
// in the running list, with its status and countdown.
TEST(NotesFile, AnotherVersionKeepsTheEntriesOfUnchangedNotes)
{
    TempDir dir;
    NoteList ours = makeList(dir);
    ASSERT_EQ(ours.load(), 0);
    for (const char* head : {"alpha", "bravo", "charlie"}) {
        Note n = note(head);
        ours.addNote(n, 0);
    }
    ASSERT_EQ(ours.save(), 0);
    NoteEntry* bravo = ours.find(2);
    bravo->shown = 1;
    bravo->dismissed = 1;
    bravo->changeNote().laterTicks = 50;

    // The same notes under a new inode and stamp: the running list itself.
    writeBytes(dir.file("copy"), readBytes(dir.file("notes.lst")));
    std::filesystem::rename(dir.file("copy"), dir.file("notes.lst"));
    NoteList::OtherVersion same = ours.readOtherVersion();
    ASSERT_EQ(same.code, 0);
    EXPECT_TRUE(same.sameNotes);
    EXPECT_TRUE(same.goneIds.empty());

    // Another machine's version of the same notes: alpha changed, bravo stays, charlie went, and
    // a new note came after them.
    std::filesystem::copy_file(dir.file("notes.lst"), dir.file("theirs.lst"));
    NoteList theirs(dir.file("theirs.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    ASSERT_EQ(theirs.load(), 0);
    theirs.at(0).changeNote().header.assign("alpha changed");
    theirs.deleteNote(3);
    Note fresh = note("new");
    theirs.addNote(fresh, 0);
    ASSERT_EQ(theirs.save(), 0);
    std::filesystem::rename(dir.file("theirs.lst"), dir.file("notes.lst"));
    NoteList::OtherVersion other = ours.readOtherVersion();
    ASSERT_EQ(other.code, 0);
    EXPECT_FALSE(other.sameNotes);
    EXPECT_EQ(other.goneIds, (std::vector<std::int32_t>{1, 3}));
    ASSERT_EQ(ours.count(), 3u); // reading changes nothing yet
    EXPECT_EQ(ours.at(0).note().header.str(), "alpha");

    ours.takeOtherVersion(std::move(other));
    ASSERT_EQ(ours.count(), 3u);
    EXPECT_EQ(ours.at(0).note().header.str(), "alpha changed");
    EXPECT_EQ(ours.find(2), bravo);
    EXPECT_EQ(bravo->note().id, 2);
    EXPECT_EQ(bravo->shown, 1);
    EXPECT_EQ(bravo->dismissed, 1);
    EXPECT_EQ(bravo->note().laterTicks, 50);
    EXPECT_EQ(ours.at(2).note().header.str(), "new");
    EXPECT_EQ(ours.at(0).shown, 0);
    EXPECT_FALSE(ours.dirty);
    EXPECT_EQ(ours.fileStamp(), fileStampOf(dir.file("notes.lst")));
}

// A sync tool checks notes.lst and then replaces it: a save in between is replaced by a version
// from before it. A version written before our note's last change cannot have known it, so it stays;
// one written after it is taken whole: its writer may have seen the note and deleted it (when it
// had not, the sync tool keeps our version as a conflict copy, which brings the note back).
TEST(NotesFile, AVersionThatCannotHaveKnownOurNewNotesKeepsThem)
{
    struct Case
    {
        const char* name;
        std::chrono::seconds theirAge;
        bool goneWhenSaved;
        std::vector<std::string> expected;
        bool dirty;
    };
    const Case cases[] = {
        {"older", std::chrono::seconds(10), false, {"theirs", "mine"}, true},
        {"newer", std::chrono::seconds(-10), false, {"theirs"}, false},
        {"newer, the save found no file", std::chrono::seconds(-10), true, {"theirs"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        NoteList before = makeList(dir);
        ASSERT_EQ(before.load(), 0);
        Note shared = note("shared");
        before.addNote(shared, 0);
        ASSERT_EQ(before.save(), 0);

        NoteList ours = makeList(dir);
        ours.setStampClock([] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        ASSERT_EQ(ours.load(), 0);
        Note mine = note("mine");
        ours.addNote(mine, 0);
        if (c.goneWhenSaved) {
            std::filesystem::remove(dir.file("notes.lst"));
        }
        ASSERT_EQ(ours.save(), 0);
        NoteEntry* mineEntry = ours.find(2);

        // Theirs deleted "shared", which it knew, and never saw "mine".
        NoteList theirs(dir.file("theirs.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
        Note their = note("theirs");
        theirs.addNote(their, 0);
        ASSERT_EQ(theirs.save(), 0);
        std::filesystem::last_write_time(
            dir.file("theirs.lst"), std::filesystem::last_write_time(dir.file("notes.lst")) - c.theirAge);
        std::filesystem::rename(dir.file("theirs.lst"), dir.file("notes.lst"));

        NoteList::OtherVersion other = ours.readOtherVersion();
        ASSERT_EQ(other.code, 0);
        EXPECT_FALSE(other.sameNotes);
        ours.takeOtherVersion(std::move(other));
        const auto headers = [](const NoteList& list) {
            std::vector<std::string> found;
            for (std::size_t i = 0; i < list.count(); ++i) {
                found.push_back(list.at(i).note().header.str());
            }
            return found;
        };
        EXPECT_EQ(headers(ours), c.expected);
        EXPECT_EQ(ours.dirty, c.dirty);
        if (c.dirty) {
            EXPECT_EQ(ours.find(2), mineEntry);
            ASSERT_EQ(ours.save(), 0);
            NoteList saved = makeList(dir);
            ASSERT_EQ(saved.load(), 0);
            EXPECT_EQ(headers(saved), c.expected);
        }
    }
}

// The last good version survives a list that went empty: after a damaged file went aside, or when
// another machine's first empty file won the sync.
TEST(NotesFile, AnEmptyFileNeverReplacesABackupThatHoldsNotes)
{
    TempDir dir;
    NoteList before = makeList(dir);
    ASSERT_EQ(before.load(), 0);
    Note n = note("precious");
    before.addNote(n, 0);
    ASSERT_EQ(before.save(), 0);
    before.dirty = true;
    ASSERT_EQ(before.save(), 0);
    const std::vector<std::uint8_t> good = readBytes(dir.file("notes.lst.bak"));
    ASSERT_EQ(good.size(), headerSize + recordSize);

    // The notes file went aside; the next start creates an empty one and saves twice.
    std::filesystem::rename(dir.file("notes.lst"), dir.file("notes.lst.damaged"));
    NoteList after = makeList(dir);
    ASSERT_EQ(after.load(), 0);
    for (int i = 0; i < 2; ++i) {
        after.dirty = true;
        ASSERT_EQ(after.save(), 0);
        EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), good);
    }
    // A first new note is saved over the empty file: still the good backup.
    Note fresh = note("fresh");
    after.addNote(fresh, 0);
    ASSERT_EQ(after.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), good);
    // Only a file with notes becomes the backup.
    after.dirty = true;
    ASSERT_EQ(after.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")).size(), headerSize + recordSize);
    EXPECT_NE(readBytes(dir.file("notes.lst.bak")), good);
}

// A damaged version that another program put in place never becomes the backup: it is kept as a
// conflict copy, and the good backup stays. After a start that found notes.lst unreadable or
// empty, the backup stays until a save with notes has happened.
TEST(NotesFile, ADamagedOrEmptyVersionNeverReplacesTheGoodBackup)
{
    TempDir dir;
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    for (const char* head : {"one", "two"}) {
        Note n = note(head);
        list.addNote(n, 0);
        ASSERT_EQ(list.save(), 0);
    }
    const std::vector<std::uint8_t> good = readBytes(dir.file("notes.lst.bak"));
    ASSERT_EQ(good.size(), headerSize + recordSize);

    std::vector<std::uint8_t> cut = readBytes(dir.file("notes.lst"));
    cut.resize(cut.size() - 100);
    writeBytes(dir.file("arriving"), cut);
    std::filesystem::rename(dir.file("arriving"), dir.file("notes.lst"));
    list.dirty = true;
    ASSERT_EQ(list.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), good);
    const std::string kept = list.takeKeptAside();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(readBytes(kept), cut);

    // A start that told the user about an empty notes.lst: the first saves with notes keep the
    // backup, the one after them may replace it.
    NoteList after = makeList(dir);
    writeBytes(dir.file("notes.lst"), NoteList::fileHeader());
    ASSERT_EQ(after.load(), 0);
    after.keepBackupUntilSaveWithNotes();
    after.dirty = true;
    ASSERT_EQ(after.save(), 0);
    Note fresh = note("fresh");
    after.addNote(fresh, 0);
    ASSERT_EQ(after.save(), 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), good);
    after.dirty = true;
    ASSERT_EQ(after.save(), 0);
    EXPECT_NE(readBytes(dir.file("notes.lst.bak")), good);
}

// A notes.lst that is a link into a synced folder: the sync tool's copies lie beside the file it
// names, and are found there.
TEST(NotesFile, ConflictCopiesAreFoundBesideTheFileALinkNames)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("Sync"));
    std::filesystem::create_symlink(dir.file("Sync/notes.lst"), dir.file("notes.lst"));
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0);
    const std::string copy = dir.file("Sync/notes.sync-conflict-20261213-084501-ABCDEFG.lst");
    writeBytes(copy, NoteList::fileHeader());
    EXPECT_EQ(notesNeighbours(linkTarget(list.fileName())).conflictFiles, (std::vector<std::string>{copy}));
    // Our own kept version goes there too.
    Note n = note("mine");
    list.addNote(n, 0);
    writeBytes(dir.file("Sync/arriving"), NoteList::fileHeader());
    std::filesystem::rename(dir.file("Sync/arriving"), dir.file("Sync/notes.lst"));
    ASSERT_EQ(list.save(), 0);
    EXPECT_EQ(std::filesystem::path(list.takeKeptAside()).parent_path(),
              std::filesystem::path(dir.file("Sync")));
}

TEST(NotesFile, SavingThroughASymlinkKeepsTheLinkAndItsBackupBesideIt)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("Sync"));
    std::filesystem::create_symlink(dir.file("Sync/notes.lst"), dir.file("notes.lst"));
    NoteList list = makeList(dir);
    ASSERT_EQ(list.load(), 0); // creates the file the dangling link names
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("notes.lst")));
    Note n = note("synced");
    list.addNote(n, 0);
    ASSERT_EQ(list.save(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("notes.lst")));
    EXPECT_EQ(readBytes(dir.file("Sync/notes.lst")), list.serialize());
    EXPECT_EQ(list.fileStamp(), fileStampOf(dir.file("notes.lst")));
    EXPECT_EQ(list.takeKeptAside(), "");
}

TEST(NotesFile, ConflictCopiesAreKnownByTheirSyncToolsNames)
{
    const std::pair<const char*, bool> cases[] = {
        {"notes.sync-conflict-20261213-084501-ABCDEFG.lst", true},
        {"notes (conflicted copy 2026-12-13 084501).lst", true},
        {"notes (Anna's conflicted copy 2026-12-13).lst", true},
        {"notes (Anna's conflicted copy 2026-12-13) (1).lst", true},
        {"notes.lst.conflict-2026-12-13-084501", true},
        {"notes.lst.conflict-2026-12-13-0845012", true},
        {"notes.lst.conflict-2026-12-13-084501.merged", false},
        {"notes.sync-conflict-20261213-084501-ABCDEFG.lst.merged", false},
        {"notes.sync-conflict-20261213-084501-ABCDEFG.lst.merged1", false},
        {"notes.lst.conflict-2026-12-13-084501.merged12", false},
        {"notes.sync-conflict-20261213-084501-ABCDEFG.lst.unreadable", false},
        {"notes.lst.conflict-2026-12-13-084501.unreadable3", false},
        {"notes.lst.kept-2026-12-13-084501", false},
        {"notes.lst.conflict-2026-12-13-084501.tmp-a1b2c3", false},
        {"notes.sync-conflict-2026121-084501-ABCDEFG.lst", false},
        {"notes.sync-conflict-20261213-084501-ABCDEFG.cfg", false},
        {"other.sync-conflict-20261213-084501-ABCDEFG.lst", false},
        {"notes.lst", false},
        {"notes.lst.bak", false},
        {"notes.lst.damaged", false},
        {".syncthing.notes.lst.tmp", false},
        {"notes (copy).lst", false},
    };
    for (const auto& [name, conflict] : cases) {
        EXPECT_EQ(isConflictFileName(name, "notes.lst"), conflict) << name;
    }
}

// A conflict copy holds another machine's version of the same notes: its changes come in, the
// notes changed here keep their change, and a second merge of the same copy finds nothing new.
TEST(NotesFile, AMergeTakesTheChangesOfAConflictCopy)
{
    TempDir dir;
    NoteList ours = makeList(dir);
    std::int64_t now = 1'000'000;
    ours.setStampClock([&now] { return now; });
    ASSERT_EQ(ours.load(), 0);
    for (const char* head : {"same", "edited here"}) {
        Note n = note(head);
        ours.addNote(n, 0);
    }
    ASSERT_EQ(ours.save(), 0);
    const std::string copyName = dir.file("notes.sync-conflict-20261213-084501-ABCDEFG.lst");
    std::filesystem::copy_file(dir.file("notes.lst"), copyName);
    NoteList theirs(copyName, {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    ASSERT_EQ(theirs.load(), 0);
    theirs.at(0).changeNote().alarm.date += 1;
    Note fresh = note("fresh");
    theirs.addNote(fresh, 0);
    ASSERT_EQ(theirs.save(), 0);
    EXPECT_EQ(notesNeighbours(dir.file("notes.lst")).conflictFiles, (std::vector<std::string>{copyName}));

    now += 1000;
    ours.at(1).changeNote().header.assign("edited here!");
    int added = -1;
    FileStamp read;
    ASSERT_EQ(ours.mergeFrom(copyName, added, read), 0);
    EXPECT_EQ(read, fileStampOf(copyName));
    EXPECT_EQ(added, 2);
    ASSERT_EQ(ours.count(), 3u);
    EXPECT_EQ(ours.at(0).note().alarm.date, theirs.at(0).note().alarm.date);
    EXPECT_EQ(ours.at(1).note().header.str(), "edited here!");
    EXPECT_EQ(ours.at(2).note().header.str(), "fresh");
    EXPECT_EQ(ours.at(2).note().id, 3);
    EXPECT_TRUE(ours.dirty);
    ASSERT_EQ(ours.mergeFrom(copyName, added, read), 0);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(ours.at(1).note().header.str(), "edited here!");

    // A damaged copy adds nothing.
    std::vector<std::uint8_t> cut = readBytes(theirs.fileName());
    cut.resize(cut.size() - 1);
    writeBytes(dir.file("cut.lst"), cut);
    NoteList fourth = makeList(dir);
    EXPECT_EQ(fourth.mergeFrom(dir.file("cut.lst"), added, read), -3);
    EXPECT_EQ(fourth.count(), 0u);
}

// Another machine of a sync set can put a symbolic link where conflict copies or the backup go,
// naming any file of this one: the link is found and left alone, and no file it names is read,
// moved or written.
TEST(NotesFile, LinksWhereConflictCopiesAndTheBackupGoAreNeverFollowed)
{
    const std::string conflictName = "notes.sync-conflict-20261213-084501-ABCDEFG.lst";
    const struct
    {
        const char* what;
        std::string target; // in the test's folder
    } cases[] = {
        {"to notes.lst", "notes.lst"},
        {"to a file outside", "outside/secret.lst"},
        {"naming nothing", "outside/missing.lst"},
        {"to a folder", "outside"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("outside"));
        // The file outside is a whole notes file, so that only the link keeps its notes out.
        NoteList secret(dir.file("outside/secret.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
        Note hidden = note("secret");
        secret.addNote(hidden, 0);
        ASSERT_EQ(secret.save(), 0);
        std::filesystem::remove(dir.file("outside/secret.lst.bak"));
        const std::vector<std::uint8_t> secretBytes = readBytes(dir.file("outside/secret.lst"));
        const FileStamp secretStamp = fileStampOf(dir.file("outside/secret.lst"));

        NoteList list = makeList(dir);
        ASSERT_EQ(list.load(), 0) << c.what;
        Note mine = note("mine");
        list.addNote(mine, 0);
        ASSERT_EQ(list.save(), 0) << c.what;
        std::filesystem::remove(dir.file("notes.lst.bak"));
        const std::vector<std::uint8_t> notesBytes = readBytes(dir.file("notes.lst"));
        for (const std::string& name : {conflictName, std::string("notes.lst.bak")}) {
            std::filesystem::create_symlink(dir.file(c.target), dir.file(name));
        }

        const NotesNeighbours beside = notesNeighbours(dir.file("notes.lst"));
        EXPECT_TRUE(beside.conflictFiles.empty()) << c.what;
        EXPECT_EQ(beside.links, (std::vector<std::string>{dir.file("notes.lst.bak"), dir.file(conflictName)}))
            << c.what;
        int added = -1;
        FileStamp read;
        EXPECT_EQ(list.mergeFrom(dir.file(conflictName), added, read), -1) << c.what;
        EXPECT_EQ(added, 0) << c.what;
        EXPECT_EQ(moveFileAside(dir.file(conflictName), ".merged", secretStamp), "") << c.what;
        // Saves keep no backup while a link has its name.
        list.dirty = true;
        ASSERT_EQ(list.save(), 0) << c.what;
        ASSERT_EQ(list.save(), 0) << c.what;

        EXPECT_EQ(list.count(), 1u) << c.what;
        for (const std::string& name : {conflictName, std::string("notes.lst.bak")}) {
            ASSERT_TRUE(std::filesystem::is_symlink(dir.file(name))) << c.what << ": " << name;
            EXPECT_EQ(std::filesystem::read_symlink(dir.file(name)), dir.file(c.target)) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file(conflictName + ".merged"))) << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file("notes.lst"))) << c.what;
        EXPECT_EQ(readBytes(dir.file("outside/secret.lst")), secretBytes) << c.what;
        EXPECT_EQ(fileStampOf(dir.file("outside/secret.lst")), secretStamp) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.file("outside/missing.lst"))) << c.what;
        EXPECT_EQ(readBytes(dir.file("notes.lst")), notesBytes) << c.what;
        EXPECT_EQ(dir.fileNames(),
                  (std::set<std::string>{"notes.lst", "notes.lst.bak", conflictName, "outside"}))
            << c.what;
    }
}
