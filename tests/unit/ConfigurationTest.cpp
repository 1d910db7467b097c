// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Configuration.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "model/NoteList.h"
#include "model/NoteRecord.h"
#include "settings/AutoStart.h"
#include "settings/BuiltinEnglish.h"
#include "settings/IniFile.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Records every value the configuration asks the autostart hook to apply, so a test can check how
// many calls a read made and what each one carried.
class RecordingAutoStart : public AutoStart
{
public:
    void apply(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

// The program-wide objects of one run, on a 1024 x 768 work area, with the user's files in `dir`.
struct ProgramRun
{
    // Members are built in declaration order, not in the order written here: settings first, then
    // notes and language from its paths and work area, then autoStart, so config receives four
    // objects that already exist. Moving config above autoStart, or any member above settings,
    // would hand over unbuilt objects. The monitors given decide where a stored panel place is
    // kept.
    explicit ProgramRun(const TempDir& dir, std::vector<ScreenRect> monitors = {{0, 0, 1024, 768}})
        : settings(dir.path(), dir.path(), {1024, 800}, std::move(monitors)),
          notes(settings.notesFile, settings.colorScheme(0), settings.workArea, 1.0), language(settings.langDir), config(settings, notes, language, autoStart)
    {
        // The built-in tables go in before any test calls read, so English is there even when no
        // language file exists.
        language.installBuiltIn();
    }
    Settings settings;
    NoteList notes;
    LanguageTables language;
    RecordingAutoStart autoStart;
    Configuration config;
    // Filled in by read and handed back to write; the panel's place is kept outside Settings.
    PanelPlace panel;
};

// Compares only what the configuration file stores. Values that read derives, such as alphaRange,
// alphaStep and the decimal separator, are left out, and the text font is checked on name, size
// and italic alone.
void expectSameStoredSettings(const Settings& a, const Settings& b)
{
    EXPECT_EQ(a.headerFont.name, b.headerFont.name);
    EXPECT_EQ(a.headerFont.size, b.headerFont.size);
    EXPECT_EQ(a.headerFont.bold, b.headerFont.bold);
    EXPECT_EQ(a.headerFont.italic, b.headerFont.italic);
    EXPECT_EQ(a.headerFont.underline, b.headerFont.underline);
    EXPECT_EQ(a.headerFont.strikeOut, b.headerFont.strikeOut);
    EXPECT_EQ(a.textFont.name, b.textFont.name);
    EXPECT_EQ(a.textFont.size, b.textFont.size);
    EXPECT_EQ(a.textFont.italic, b.textFont.italic);
    EXPECT_EQ(a.printFont, b.printFont);
    EXPECT_EQ(a.remindInterval, b.remindInterval);
    EXPECT_EQ(a.autoRun, b.autoRun);
    EXPECT_EQ(a.trayOnStartup, b.trayOnStartup);
    EXPECT_EQ(a.warnOnDelete, b.warnOnDelete);
    EXPECT_EQ(a.soundRemind, b.soundRemind);
    EXPECT_EQ(a.soundLate, b.soundLate);
    EXPECT_EQ(a.soundDefault, b.soundDefault);
    EXPECT_EQ(a.soundVip, b.soundVip);
    EXPECT_EQ(a.optionsTab, b.optionsTab);
    EXPECT_EQ(a.colorScheme(Settings::customScheme), b.colorScheme(Settings::customScheme));
    EXPECT_EQ(a.useAlpha, b.useAlpha);
    EXPECT_EQ(a.minAlpha, b.minAlpha);
    EXPECT_EQ(a.maxAlpha, b.maxAlpha);
    EXPECT_FLOAT_EQ(a.fadeSpeed, b.fadeSpeed);
    EXPECT_EQ(a.classicShowAll, b.classicShowAll);
    EXPECT_EQ(a.classicScheduled, b.classicScheduled);
    EXPECT_EQ(a.classicHideAll, b.classicHideAll);
    EXPECT_EQ(a.hotKeys, b.hotKeys);
    EXPECT_EQ(a.maxTextLen, b.maxTextLen);
    EXPECT_EQ(a.editableClipboard, b.editableClipboard);
    EXPECT_EQ(a.dbLeft, b.dbLeft);
    EXPECT_EQ(a.dbTop, b.dbTop);
    EXPECT_EQ(a.dbWidth, b.dbWidth);
    EXPECT_EQ(a.dbHeight, b.dbHeight);
    EXPECT_EQ(a.dbColumns, b.dbColumns);
    EXPECT_EQ(a.useSignature, b.useSignature);
    EXPECT_EQ(a.signature, b.signature);
    EXPECT_EQ(a.randomColor, b.randomColor);
    EXPECT_EQ(a.randomPosition, b.randomPosition);
    EXPECT_EQ(a.skinFile, b.skinFile);
    EXPECT_EQ(a.randomSkin, b.randomSkin);
    EXPECT_EQ(a.skinDir, b.skinDir);
    EXPECT_EQ(a.skinWarning, b.skinWarning);
}

} // namespace

TEST(Configuration, AFreshInstallationRunsWithTheDefaults)
{
    TempDir dir;
    ProgramRun run(dir);
    // With no notes.cfg at all read still returns 0, so a missing file is no error and every
    // setting keeps its default.
    EXPECT_EQ(run.config.read(run.panel), 0);

    // A Settings built on the same folders and screen but never read holds the defaults to compare
    // with.
    const Settings defaults(dir.path(), dir.path(), {1024, 800}, {{0, 0, 1024, 768}});
    Settings& settings = run.settings;
    EXPECT_EQ(settings.signature, "Memvara Lite v 3.12"); // an empty "Sign" gives the program's name
    // The signature is the only difference from the unread defaults; copying it over lets the
    // comparison check everything else.
    settings.signature = defaults.signature;
    expectSameStoredSettings(settings, defaults);
    // The default of 900000 ms, as the odd-values test reads it, makes 900 ticks, so tickMs is
    // 1000.
    EXPECT_EQ(settings.remindInterval / Settings::tickMs, 900);
    // alphaStep is derived during the read, not stored, so it is checked here rather than in the
    // comparison.
    EXPECT_DOUBLE_EQ(settings.alphaStep, 1.55);
    // The editor's place is centred in the 1024 x 768 work area, the same halving the
    // damaged-values test traces.
    EXPECT_EQ(settings.dbLeft, 312);
    EXPECT_EQ(settings.dbTop, 234);
    // dir.path() ends with a separator, so the default sounds lie in a Sound folder under the
    // user's folder.
    EXPECT_EQ(settings.soundLate, dir.path() + "Sound/Late.wav");
    // With no stored place the 228 x 46 panel sits 4 pixels in from the primary's bottom right
    // corner: 1024 - 228 - 4 = 792 and 768 - 46 - 4 = 718.
    EXPECT_EQ(run.panel.left, 1024 - 228 - 4);
    EXPECT_EQ(run.panel.top, 768 - 46 - 4);
    EXPECT_EQ(run.language.name, "English");
    // With no stored "Use AutoRun" key the read applies on to the hook, exactly once.
    EXPECT_EQ(run.autoStart.calls, std::vector<bool>{true});
    // read creates the default skin folder when it is absent.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "Skins/Main/"));
}

TEST(Configuration, ThePanelStaysOnAnyMonitorAndOneOnNoMonitorComesBack)
{
    // A second monitor right of the first, below a 40-pixel bar: it ends at x = 2304 and y = 1024.
    const std::vector<ScreenRect> monitors{{0, 0, 1024, 768}, {1024, 40, 1280, 984}};
    struct Case
    {
        const char* what;
        const char* keys;
        int left;
        int top;
    };
    // A place some monitor holds is kept. Otherwise it is pulled back into the span of all
    // monitors: past the right of everything it ends at 2304 - 228 - 4 = 2072, far left it ends at
    // 0 with no gap, and above the second monitor's top it ends at 40, where the bar ends.
    const Case cases[] = {
        {"on the second monitor", "Panel X=1500\nPanel Y=500\n", 1500, 500},
        {"past the second's right edge", "Panel X=2200\nPanel Y=500\n", 2304 - 228 - 4, 500},
        {"under the second's bar", "Panel X=1500\nPanel Y=10\n", 1500, 40},
        {"far right, on no monitor", "Panel X=9000\nPanel Y=300\n", 2304 - 228 - 4, 300},
        {"far left, on no monitor", "Panel X=-5000\nPanel Y=300\n", 0, 300},
        {"no place stored: the primary's corner", "", 1024 - 228 - 4, 768 - 46 - 4},
    };
    // Each case gets a new folder and a new run, so no file or setting carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The "no place stored" case writes only the section header, so both Panel keys are
        // missing.
        writeText(dir.file("notes.cfg"), std::string("[Others]\n") + c.keys);
        ProgramRun run(dir, monitors);
        run.config.read(run.panel);
        EXPECT_EQ(run.panel.left, c.left);
        EXPECT_EQ(run.panel.top, c.top);
    }
}

TEST(Configuration, SkinFolderWithoutItsSeparatorGetsIt)
{
    TempDir dir;
    // The folder must exist, because a Dir naming a missing folder falls back to the default skin
    // folder, as the odd-values test shows.
    ASSERT_TRUE(std::filesystem::create_directories(dir.path() + "mine"));
    // Both spellings read back as the same folder with one trailing separator. The folder is
    // reused: each pass overwrites notes.cfg and builds a fresh run.
    for (const char* stored : {"mine", "mine/"}) {
        writeText(dir.file("notes.cfg"), "[Skins]\nDir=" + dir.path() + stored + "\n");
        ProgramRun run(dir);
        run.config.read(run.panel);
        EXPECT_EQ(run.settings.skinDir, dir.path() + "mine/") << stored;
    }
}

TEST(Configuration, OddValuesFallBackAsDocumented)
{
    TempDir dir;
    // Every key here is out of range or malformed, and the checks below show the fallback each one
    // takes.
    writeText(dir.file("notes.cfg"), "[Alpha]\nMinAValue=356\nMaxAValue=205\nSpeed=fast\n"
                                     "[Others]\nPanel X=5000\nPanel Y=10\nMaxTextLen=$20\n"
                                     "[Skins]\nDir=" +
                                         dir.path() +
                                         "gone/\nRandom Color=1\n"
                                         "[Notes]\nRandom Color=0\n"
                                         "[Printer]\nSign=616263\n"
                                         "[General]\nUse AutoRun=0\nRemind Interval=soon\n");
    ProgramRun run(dir);
    run.config.read(run.panel);
    // MinAValue=356 is out of range and falls back to 100. The range is then the stored maximum
    // less that minimum, 205 - 100 = 105, and the step is derived from it.
    EXPECT_EQ(run.settings.minAlpha, 100);
    EXPECT_EQ(run.settings.alphaRange, 105);
    EXPECT_DOUBLE_EQ(run.settings.alphaStep, 1.05);
    // A speed that is no number falls back to 2.0.
    EXPECT_FLOAT_EQ(run.settings.fadeSpeed, 2.0f);
    // Panel X=5000 lies right of the only monitor and is pulled back to 792, while Y=10 is on the
    // monitor and stays.
    EXPECT_EQ(run.panel.left, 1024 - 228 - 4);
    EXPECT_EQ(run.panel.top, 10);
    // A leading $ marks a hexadecimal value: $20 reads as 32.
    EXPECT_EQ(run.settings.maxTextLen, 32);
    // The stored skin folder does not exist, so the default one under the user's folder is used.
    EXPECT_EQ(run.settings.skinDir, dir.path() + "Skins/Main/");
    // The same key name "Random Color" sets randomSkin under [Skins] and randomColor under
    // [Notes].
    EXPECT_TRUE(run.settings.randomSkin);
    EXPECT_FALSE(run.settings.randomColor);
    // Sign is read as pairs of hex digits, each pair giving one byte.
    EXPECT_EQ(run.settings.signature, "abc");
    // An interval that is no number falls back to the 900000 ms default.
    EXPECT_EQ(run.settings.remindInterval, 900000);
    // Use AutoRun=0 reaches the hook as a single call with false.
    EXPECT_EQ(run.autoStart.calls, std::vector<bool>{false});
}

TEST(Configuration, EverySettingSurvivesAWriteAndARead)
{
    TempDir dir;
    ProgramRun first(dir);
    first.config.read(first.panel);
    Settings& settings = first.settings;
    settings.headerFont = {"DejaVu Sans", 14, true, false, true, false, 0, 1};
    settings.textFont = {"Liberation Serif", 9, false, true, false, true, 0, 1};
    settings.printFont = {"Mono", 11, true, true, true, true, 255, 204};
    settings.remindInterval = 300000;
    settings.autoRun = false;
    settings.trayOnStartup = true;
    settings.warnOnDelete = false;
    settings.soundRemind = "/a/r.wav";
    settings.soundLate = "/a/l.wav";
    settings.soundDefault = "";
    settings.soundVip = "/a/v w.wav";
    settings.optionsTab = 3;
    settings.customBack = 0x123456;
    settings.customHeader = 0xABCDEF;
    settings.customText = 7;
    settings.useAlpha = false;
    settings.minAlpha = 30;
    settings.maxAlpha = 200;
    settings.fadeSpeed = 3.7f;
    // The fade speed is written with this separator, so 3.7 is stored as "3,7" below and must
    // still read back as 3.7.
    settings.decimalSeparator = ',';
    settings.classicShowAll = settings.classicScheduled = settings.classicHideAll = true;
    // Each hot key packs a key code into the high 16 bits and modifier flags into the low 16, so
    // 65 * 65536 + 3 is key 65 with flags 3.
    settings.hotKeys = {65 * 65536 + 3, 66 * 65536 + 5, 67 * 65536 + 6, 68 * 65536 + 1, 69 * 65536 + 8};
    settings.maxTextLen = 50;
    settings.editableClipboard = true;
    // A negative editor left must survive unchanged.
    settings.dbLeft = -5;
    settings.dbTop = 7;
    settings.dbWidth = 640;
    settings.dbHeight = 480;
    settings.dbColumns = {1, 2, 3, 4};
    settings.useSignature = false;
    // A tab, =, ; and brackets all have a meaning in an ini line, and all must come back
    // unchanged.
    settings.signature = "Sent from my desk\t=;[x]";
    settings.randomColor = false;
    settings.randomPosition = true;
    settings.skinFile = "/s/blue.vds";
    settings.randomSkin = true;
    settings.skinWarning = false;
    // The language is stored by its display name and selected again on the next read.
    first.language.selectLanguage("Polski (Polish)");
    first.notes.defaultNote.header = "Template";
    first.notes.defaultNote.alarm.setKind(AlarmKind::TimeOnly);
    first.panel = {40, 50, 228, 46};
    // A write that succeeds returns 0, like read.
    EXPECT_EQ(first.config.write(first.panel), 0);

    ProgramRun second(dir);
    second.config.read(second.panel);
    expectSameStoredSettings(second.settings, settings);
    EXPECT_EQ(second.panel.left, 40);
    EXPECT_EQ(second.panel.top, 50);
    EXPECT_EQ(second.language.name, "Polski (Polish)");
    EXPECT_EQ(second.notes.defaultNote.header, "Template");
    EXPECT_EQ(second.notes.defaultNote.alarm.kind(), AlarmKind::TimeOnly);
    EXPECT_EQ(second.notes.defaultNote.headerFont.name, "Comic Sans MS"); // fonts are not stored

    const IniFile ini = IniFile::load(dir.file("notes.cfg"));
    EXPECT_EQ(ini.value("Alpha", "Speed"), "3,7");
    EXPECT_EQ(ini.value("Notes", "Random Color"), "0");
    EXPECT_EQ(ini.value("Skins", "Random Color"), "1");
}

TEST(Configuration, TheWrittenFileHasTheDocumentedLayout)
{
    TempDir dir;
    ProgramRun run(dir);
    run.config.read(run.panel);
    run.config.write(run.panel);
    // The expected file holds @DIR@ wherever a stored path contains the user's folder, and each of
    // these is replaced with this run's folder before the comparison.
    std::string expected = readText(std::string(MEMVARA_TEST_DATA) + "/notes-default.cfg");
    const std::string placeholder = "@DIR@";
    // Searches again from the start after each replacement until no placeholder is left.
    for (auto at = expected.find(placeholder); at != std::string::npos; at = expected.find(placeholder)) {
        expected.replace(at, placeholder.size(), dir.path());
    }
    EXPECT_EQ(readText(dir.file("notes.cfg")), expected);
    // write also creates dnote.dat, holding exactly one record.
    EXPECT_EQ(readBytes(dir.file("dnote.dat")).size(), NoteRecord::recordSize);
}

TEST(Configuration, WritingKeepsForeignKeysAndSkinKeysWriteAlone)
{
    TempDir dir;
    // A section the program does not know, with CRLF line endings.
    writeText(dir.file("notes.cfg"), "[Mine]\r\nKeep=me\r\n");
    ProgramRun run(dir);
    run.config.read(run.panel);
    run.settings.skinFile = "/x.vds";
    // writeSkinKeys writes only the [Skins] keys into the existing file: other sections stay, and
    // no further section is added.
    run.config.writeSkinKeys();
    const IniFile skinsOnly = IniFile::load(dir.file("notes.cfg"));
    EXPECT_EQ(skinsOnly.value("Mine", "Keep"), "me");
    EXPECT_EQ(skinsOnly.value("Skins", "FileName"), "/x.vds");
    EXPECT_FALSE(skinsOnly.hasSection("General"));

    run.config.write(run.panel);
    EXPECT_EQ(IniFile::load(dir.file("notes.cfg")).value("Mine", "Keep"), "me");
}

TEST(Configuration, DefaultNoteFileMustHoldAWholeRecord)
{
    // The sizes lie around the record size. A file shorter than NoteRecord::recordSize leaves the
    // default note empty, while a longer one is read from its first recordSize bytes and the 0xAB
    // tail is ignored.
    for (const std::size_t size : {std::size_t{7495}, std::size_t{7496}, std::size_t{7500}}) {
        TempDir dir;
        NoteRecord record;
        record.header.assign("from file");
        std::vector<std::uint8_t> bytes(NoteRecord::recordSize);
        record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(bytes));
        // The header text starts at byte 2619. With 257 Z's it has no terminator, and the read
        // keeps at most 256 characters.
        std::fill(bytes.begin() + 2619, bytes.begin() + 2619 + 257, 'Z'); // unterminated header
        bytes.resize(size, 0xAB);
        writeBytes(dir.file("dnote.dat"), bytes);

        ProgramRun run(dir);
        run.config.read(run.panel);
        // Only a file holding at least a whole record yields the note, with its header cut to 256
        // characters.
        const std::string expected = size >= NoteRecord::recordSize ? std::string(256, 'Z') : "";
        EXPECT_EQ(run.notes.defaultNote.header, expected) << size;
    }
}

TEST(Configuration, TextSettingsKeepEveryCharacterAndAnsiFilesReadAsBefore)
{
    TempDir dir;
    // A file another program wrote in 1252, and the Russian language name written as UTF-8.
    writeText(dir.file("notes.cfg"), "[Header Font]\r\nName=M\xfcller Sans\r\n"
                                     "[General]\r\nLanguage=Русский (Russian)\r\n");
    ProgramRun first(dir);
    first.config.read(first.panel);
    // A byte that is not valid UTF-8 is read as code page 1252, so \xfc comes back as ü.
    EXPECT_EQ(first.settings.headerFont.name, "Müller Sans");
    // The UTF-8 value is converted into the single-byte 1251 form of the name, which is what
    // language.name holds.
    EXPECT_EQ(first.language.name, "\xd0\xf3\xf1\xf1\xea\xe8\xe9 (Russian)"); // as the 1251 name

    // Characters that 1252 cannot hold must survive as well.
    first.settings.soundVip = "/home/Иван/звонок.wav";
    first.settings.signature = "Printed by Иван ☕";
    first.config.write(first.panel);
    const IniFile ini = IniFile::load(dir.file("notes.cfg"));
    // Text that fits 1252 is written back in that code page, so the byte the other program wrote
    // is unchanged. The path with Cyrillic letters is written as UTF-8.
    EXPECT_EQ(ini.value("Header Font", "Name"), "M\xfcller Sans");
    EXPECT_EQ(ini.value("Sound shemes", "VIP"), "/home/Иван/звонок.wav");

    ProgramRun second(dir);
    second.config.read(second.panel);
    expectSameStoredSettings(second.settings, first.settings);
}

TEST(Configuration, DefaultNoteFileKeepsItsBytesThroughAReadAndAWrite)
{
    TempDir dir;
    NoteRecord record;
    record.header.assign("Template");
    std::vector<std::uint8_t> bytes(NoteRecord::recordSize);
    record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(bytes));
    // Stray bytes after the header's terminator and in padding must survive a read and a write of
    // an unchanged note.
    bytes[2619 + 50] = 0xAA; // after the header's terminator
    bytes[2083] = 0xBB;      // padding
    writeBytes(dir.file("dnote.dat"), bytes);

    ProgramRun run(dir);
    run.config.read(run.panel);
    run.config.write(run.panel);
    EXPECT_EQ(readBytes(dir.file("dnote.dat")), bytes);

    // Changing the header rewrites its whole field, which clears the old bytes after the new text.
    // Padding outside the field keeps its byte.
    run.notes.defaultNote.header = "New";
    run.config.write(run.panel);
    const std::vector<std::uint8_t> changed = readBytes(dir.file("dnote.dat"));
    EXPECT_EQ(changed[2619 + 50], 0); // a changed text leaves nothing behind
    EXPECT_EQ(changed[2083], 0xBB);
}

// Damaged or hand-edited files the readers once turned into other settings on the next save.
const struct DamagedFile
{
    const char* what;
    std::string config;
} damagedFiles[] = {
    {"colours with the high bit", "[Others]\nCustomColor Head=-7\nCustomColor Text=$FFAFFFFF\n"
                                  "CustomColor Backgr=-2147483648\n[Printer]\nColor=$FFAFFFFF\n"},
    {"texts with blanks or quotes at the edges",
     "[Header Font]\nName=\" \"\n[Text Font]\nName=' edge '\n[Printer]\nName=\"\"Quoted\"\"\n"
     "[Sound shemes]\nVIP=\"/a/b.wav \"\n[General]\nLanguage=\" Klingon\"\n"},
    {"places at the ends of the 32-bit range", "[Others]\nPanel X=2147483600\nPanel Y=2147483640\n"
                                               "[Editor]\nWidth=-2147483600\nHeight=-2147483648\n"},
    {"places beyond 32 bits and doubled signs", "[Others]\nPanel X=-2147483649\nMaxTextLen=+-5\n"
                                                "[Editor]\nWidth=2147483647\nHeight=2147483647\nC0=+-1\n"},
    {"remind intervals out of range", "[General]\nRemind Interval=0\n"},
    {"floats that are no numbers", "[Alpha]\nSpeed=nan\nMinAValue=-1\nMaxAValue=4096\n"},
    {"an odd signature", "[Printer]\nSign=41zz\n"},
};

TEST(Configuration, WhatTheProgramWroteReadsBackToTheSameSettings)
{
    for (const DamagedFile& damaged : damagedFiles) {
        SCOPED_TRACE(damaged.what);
        TempDir dir;
        writeText(dir.file("notes.cfg"), damaged.config);
        ProgramRun first(dir);
        first.config.read(first.panel);
        // The write must still produce numbers that the next read accepts.
        first.settings.decimalSeparator = '\0'; // a locale whose separator is no single byte
        first.config.write(first.panel);
        const std::string written = readText(dir.file("notes.cfg"));

        ProgramRun second(dir);
        second.config.read(second.panel);
        // Whatever the read made of the damaged values, writing it and reading again must give the
        // same settings, language and panel place.
        expectSameStoredSettings(second.settings, first.settings);
        EXPECT_EQ(second.language.name, first.language.name);
        EXPECT_EQ(second.panel.left, first.panel.left);
        EXPECT_EQ(second.panel.top, first.panel.top);
        second.config.write(second.panel);
        // A read and a write of the program's own file reproduce the same text, so the file stops
        // changing after one save.
        EXPECT_EQ(readText(dir.file("notes.cfg")), written);
    }
}

TEST(Configuration, DamagedValuesReadAsDocumented)
{
    TempDir dir;
    writeText(dir.file("notes.cfg"),
              "[Others]\nCustomColor Head=-7\nCustomColor Text=$FFAFFFFF\n"
              "CustomColor Backgr=-2147483648\nPanel X=2147483600\nPanel Y=2147483640\n"
              "MaxTextLen=+-5\n"
              "[Printer]\nColor=$FFAFFFFF\nName=\"\"Quoted\"\"\n"
              "[Header Font]\nName=\" \"\n[Text Font]\nName=' edge '\n"
              "[Editor]\nWidth=-2147483600\nHeight=-2147483648\n"
              "[Alpha]\nSpeed=inf\n");
    ProgramRun run(dir);
    run.config.read(run.panel);
    const Settings& settings = run.settings;
    // Colours are held as unsigned 32-bit values: -7 wraps to 0xFFFFFFF9 and -2147483648 to
    // 0x80000000, while $FFAFFFFF is taken as hexadecimal.
    EXPECT_EQ(settings.customHeader, 0xFFFFFFF9u);
    EXPECT_EQ(settings.customText, 0xFFAFFFFFu);
    EXPECT_EQ(settings.customBack, 0x80000000u);
    EXPECT_EQ(settings.printFont.color, 0xFFAFFFFFu);
    // One enclosing pair of double or single quotes is removed, and what lies inside is kept as it
    // is, blanks included; ""Quoted"" loses only its outer pair.
    EXPECT_EQ(settings.headerFont.name, " ");
    EXPECT_EQ(settings.textFont.name, " edge ");
    EXPECT_EQ(settings.printFont.name, "\"Quoted\"");
    // With both coordinates near the top of the 32-bit range, the panel goes to the primary's
    // default corner, as when no place is stored.
    EXPECT_EQ(run.panel.left, 1024 - 228 - 4);
    EXPECT_EQ(run.panel.top, 768 - 46 - 4);
    // The sum 1024 + 2147483600 = 2147484624 exceeds the 32-bit range, so the centring must be
    // worked out wider before halving.
    EXPECT_EQ(settings.dbLeft, 1073742312); // (1024 + 2147483600) / 2
    EXPECT_EQ(settings.dbTop, 1073742208);  // (768 + 2147483648) / 2
    // A doubled sign is no number, so MaxTextLen falls back to 36.
    EXPECT_EQ(settings.maxTextLen, 36);
    // inf is refused as well, and the speed falls back to 2.0.
    EXPECT_FLOAT_EQ(settings.fadeSpeed, 2.0f);
}

TEST(Configuration, RemindIntervalsOutsideOneToSixtyMinutesReadAsTheDefault)
{
    const struct
    {
        const char* stored;
        std::int32_t read;
    } cases[] = {{"0", 900000},    {"-60000", 900000},   {"59999", 900000},   {"60000", 60000},
                 {"90000", 90000}, {"3600000", 3600000}, {"3600001", 900000}, {"2147483647", 900000}};
    // Accepted intervals run from 60000 to 3600000 ms inclusive. One millisecond either side,
    // zero, negatives and the 32-bit maximum all give the default 900000.
    for (const auto& c : cases) {
        TempDir dir;
        writeText(dir.file("notes.cfg"), std::string("[General]\nRemind Interval=") + c.stored + "\n");
        ProgramRun run(dir);
        run.config.read(run.panel);
        EXPECT_EQ(run.settings.remindInterval, c.read) << c.stored;
    }
}

TEST(Configuration, TheDefaultNoteKeepsNoRunTimeState)
{
    TempDir dir;
    NoteRecord record;
    record.header.assign("template");
    // id, laterTicks and tucked are run-time fields, and reading the default note must reset them
    // to 0, -1 and 0 whatever the file holds.
    record.id = 42;
    record.laterTicks = 600;
    record.tucked = 1;
    std::vector<std::uint8_t> bytes(NoteRecord::recordSize);
    record.writeTo(std::span<std::uint8_t, NoteRecord::recordSize>(bytes));
    writeBytes(dir.file("dnote.dat"), bytes);

    ProgramRun run(dir);
    run.config.read(run.panel);
    EXPECT_EQ(run.notes.defaultNote.header, "template");
    EXPECT_EQ(run.notes.defaultNote.id, 0);
    EXPECT_EQ(run.notes.defaultNote.laterTicks, -1);
    EXPECT_EQ(run.notes.defaultNote.tucked, 0);

    // The default note the program wrote reads back byte for byte.
    run.config.write(run.panel);
    const auto written = readBytes(dir.file("dnote.dat"));
    ProgramRun second(dir);
    second.config.read(second.panel);
    // The note read back from the program's own file equals the one in memory, and writing it
    // again changes no byte.
    EXPECT_EQ(second.notes.defaultNote, run.notes.defaultNote);
    second.config.write(second.panel);
    EXPECT_EQ(readBytes(dir.file("dnote.dat")), written);
}

TEST(Configuration, FifosInPlaceOfItsFilesCountAsUnreadable)
{
    TempDir dir;
    // The language folder must exist so that German.txt can be created as a FIFO.
    std::filesystem::create_directories(dir.file("Lang"));
    for (const char* name : {"notes.cfg", "dnote.dat", "Lang/German.txt"}) {
        // Each file the read opens is a FIFO, not a regular file.
        ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0600), 0) << name;
    }
    // A plain open of a FIFO waits for a writer for ever: the read runs in a child an alarm ends.
    const int code = inChild([&] {
        // If an open blocks, SIGALRM ends the child after 10 seconds, so the test fails instead of
        // hanging.
        alarm(10);
        ProgramRun run(dir);
        run.config.read(run.panel);
        // German's file is a FIFO too, so its dialogs must stay the built-in ones.
        run.language.selectLanguage("Deutsche (German)");
        // Defaults everywhere show that each FIFO was passed over as unreadable.
        const bool defaults = run.settings.remindInterval == 900000 && run.notes.defaultNote.header.empty() &&
                              run.language.dialogs(14) == builtInDialogs()[14];
        return defaults ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}
