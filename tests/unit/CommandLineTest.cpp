// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/CommandLine.h"
#include "command/Request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the expected Command, with empty text and a default alarm unless they are given.
Command make(Command::Kind kind, std::string text = {}, AddAlarm alarm = {})
{
    return {kind, std::move(text), alarm};
}

AddAlarm at(int year, int month, int day, int hour, int minute)
{
    return {AddAlarm::When::At, year, month, day, hour, minute};
}

// A daily alarm leaves the three date fields at zero and sets only the hour and minute.
AddAlarm daily(int hour, int minute)
{
    return {AddAlarm::When::Daily, 0, 0, 0, hour, minute};
}

TEST(CommandLine, ReadsEachCommand)
{
    struct Case
    {
        std::vector<std::string> args;
        Command expected;
    };
    // No arguments mean ShowPanel. `--at` may come before `--add`. The argument after `--add` is
    // taken as its text even when it looks like an option, as "--list" does here.
    const Case cases[] = {
        {{}, make(Command::Kind::ShowPanel)},
        {{"--help"}, make(Command::Kind::Help)},
        {{"--version"}, make(Command::Kind::Version)},
        {{"--quick-note"}, make(Command::Kind::QuickNote)},
        {{"--new-note"}, make(Command::Kind::NewNote)},
        {{"--clipboard-note"}, make(Command::Kind::ClipboardNote)},
        {{"--notes-window"}, make(Command::Kind::NotesWindow)},
        {{"--options"}, make(Command::Kind::Options)},
        {{"--show-all"}, make(Command::Kind::ShowAll)},
        {{"--show-scheduled"}, make(Command::Kind::ShowScheduled)},
        {{"--hide-all"}, make(Command::Kind::HideAll)},
        {{"--quit"}, make(Command::Kind::Quit)},
        {{"--list"}, make(Command::Kind::List)},
        {{"--add", "Milk\nand bread"}, make(Command::Kind::Add, "Milk\nand bread")},
        {{"--add", "Call", "--at", "2026-03-01 09:30"},
         make(Command::Kind::Add, "Call", at(2026, 3, 1, 9, 30))},
        {{"--at", "2028-02-29 23:59", "--add", "Leap"},
         make(Command::Kind::Add, "Leap", at(2028, 2, 29, 23, 59))},
        {{"--add", "Pills", "--daily", "08:00"}, make(Command::Kind::Add, "Pills", daily(8, 0))},
        {{"--add", "--list"}, make(Command::Kind::Add, "--list")},
        {{"--import", "xpad"}, make(Command::Kind::Import, "xpad")},
        {{"--import", "/home/a/saved notes/notes.json"},
         make(Command::Kind::Import, "/home/a/saved notes/notes.json")},
    };
    for (const Case& c : cases) {
        const auto parsed = parseArguments(c.args);
        // `parseArguments` yields either a Command or an error text. The assert ends the case at
        // an error and prints that text.
        ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<Command>(parsed), c.expected) << c.args.size();
    }
}

TEST(CommandLine, RefusesBadInputWithAReason)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string error;
    };
    // The checks run in a fixed order. The form of the value is checked before the date, so
    // "2026-02-30" is refused as no such date while "2026-3-1" is refused for its form. February
    // 29 is accepted in 2028 but not in 2027.
    const Case cases[] = {
        {{"--frobnicate"}, "Unknown option \"--frobnicate\"."},
        {{"note text"}, "Unknown option \"note text\"."},
        {{"--quick-note", "--list"}, "Give one command at a time."},
        {{"--add"}, "--add needs the note's text."},
        {{"--add", ""}, "The text of --add is empty."},
        {{"--add", "bad \xff byte"}, "The text of --add is not UTF-8."},
        {{"--add", "x", "--at"}, "--at needs a value."},
        {{"--add", "x", "--daily"}, "--daily needs a value."},
        {{"--add", "x", "--at", "2026-02-30 10:00"}, "--at: there is no date 2026-02-30."},
        {{"--add", "x", "--at", "2027-02-29 10:00"}, "--at: there is no date 2027-02-29."},
        {{"--add", "x", "--at", "2026-13-01 10:00"}, "--at: there is no date 2026-13-01."},
        {{"--add", "x", "--at", "2026-3-1 10:00"},
         "--at needs a date and time as \"YYYY-MM-DD HH:MM\", not \"2026-3-1 10:00\"."},
        {{"--add", "x", "--at", "2026-03-01 24:00"},
         "--at needs a date and time as \"YYYY-MM-DD HH:MM\", not \"2026-03-01 24:00\"."},
        {{"--add", "x", "--at", "2026-03-01T10:00"},
         "--at needs a date and time as \"YYYY-MM-DD HH:MM\", not \"2026-03-01T10:00\"."},
        {{"--add", "x", "--at", "+026-03-01 10:00"},
         "--at needs a date and time as \"YYYY-MM-DD HH:MM\", not \"+026-03-01 10:00\"."},
        {{"--add", "x", "--daily", "8:00"}, "--daily needs a time as HH:MM, not \"8:00\"."},
        {{"--add", "x", "--daily", "08:60"}, "--daily needs a time as HH:MM, not \"08:60\"."},
        {{"--add", "x", "--daily", "08:00", "--at", "2026-03-01 10:00"},
         "Give only one of --at and --daily."},
        {{"--list", "--daily", "08:00"}, "--at and --daily go with --add."},
        {{"--import"}, "--import needs a source: xpad, indicator-stickynotes, sticky or a path."},
        {{"--import", ""}, "--import needs a source: xpad, indicator-stickynotes, sticky or a path."},
        {{"--import", "sticky", "--list"}, "Give one command at a time."},
    };
    for (const Case& c : cases) {
        const auto parsed = parseArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
        EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
}

TEST(CommandRequest, CarriesEveryChannelCommandUnchanged)
{
    // Help and Version are left out, because `decodeRequest` refuses them as answered by the
    // starting program.
    const Command commands[] = {
        make(Command::Kind::ShowPanel),
        make(Command::Kind::QuickNote),
        make(Command::Kind::Quit),
        make(Command::Kind::List),
        make(Command::Kind::Add, "Ünïcode\r\nsecond\tline"),
        make(Command::Kind::Add, "Call", at(2026, 3, 1, 9, 5)),
        make(Command::Kind::Add, "Pills", daily(0, 0)),
        make(Command::Kind::Import, "/tmp/caf\xc3\xa9 notes/--list"),
    };
    for (const Command& command : commands) {
        const std::string request = encodeRequest(command);
        EXPECT_EQ(requestState(request), RequestState::Complete);
        // Dropping the last byte of a complete request makes it incomplete, so a request is only
        // whole once its final byte has arrived.
        EXPECT_EQ(requestState(request.substr(0, request.size() - 1)), RequestState::Incomplete);
        const auto decoded = decodeRequest(request);
        ASSERT_TRUE(std::holds_alternative<Command>(decoded)) << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<Command>(decoded), command);
    }
}

TEST(CommandRequest, LeavesOutTextNoNoteHoldsAtAWholeCharacter)
{
    // Built from "a" and then two-byte pairs, so characters end after 1, 3, 5 bytes and so on. A
    // limit that falls inside a character keeps the text only up to the character before it, which
    // is one byte fewer here.
    std::string long_text = "a";
    while (long_text.size() < maxRequestTextBytes + 10) {
        long_text += "\xc3\xa9"; // é, two bytes, so the limit falls inside one
    }
    const auto decoded = decodeRequest(encodeRequest(make(Command::Kind::Add, long_text)));
    ASSERT_TRUE(std::holds_alternative<Command>(decoded));
    EXPECT_EQ(std::get<Command>(decoded).text, long_text.substr(0, maxRequestTextBytes - 1));
}

TEST(CommandRequest, RefusesRequestsItDoesNotSend)
{
    // The header string is 23 bytes and includes its trailing zero. In the cases below, each
    // argument ends in a zero and one more zero closes the request, which is why "--list" with a
    // single zero is refused.
    const std::string header("memvara-lite request 1\0", 23);
    struct Case
    {
        std::string request;
        std::string error;
    };
    const Case cases[] = {
        {std::string("raise\n\0\0", 8), "The request is not one this program sends."},
        {header + std::string("--list\0\0junk", 12), "The request has bytes after its end."},
        {header + std::string("--list\0", 7), "The request is not one this program sends."},
        {header + std::string("--help\0\0", 8), "--help and --version are answered by the starting program."},
        {header + std::string("rm -rf ~\0\0", 10), "Unknown option \"rm -rf ~\"."},
        {header + std::string("--add\0\0", 7), "--add needs the note's text."},
        {header + std::string("--add\0x\0--at\0"
                              "2026-02-30 10:00\0\0",
                              31),
         "--at: there is no date 2026-02-30."},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeRequest(c.request);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.error;
        EXPECT_EQ(std::get<std::string>(decoded), c.error);
    }
    // Input that exceeds `maxRequestBytes` without reaching an end is reported as too large.
    EXPECT_EQ(requestState(header + std::string(maxRequestBytes, 'x')), RequestState::TooLarge);
}

TEST(CommandReply, RoundTripsAndRefusesDamagedReplies)
{
    const Reply replies[] = {{0, "", ""}, {0, "1\tMilk\tnow\tdesktop\n", ""}, {2, "", "Unknown option.\n"}};
    for (const Reply& reply : replies) {
        EXPECT_EQ(decodeReply(encodeReply(reply)), reply);
    }
    const std::string good = encodeReply({1, "out", "err"});
    // A reply cut short by one or five bytes, a reply with extra bytes after its end, and text
    // with no header are all refused.
    EXPECT_FALSE(decodeReply(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(decodeReply(good.substr(0, good.size() - 5)));
    EXPECT_FALSE(decodeReply(good + std::string("x\0", 2)));
    EXPECT_FALSE(decodeReply("garbage"));
    // The header alone, and with the status alone: no answer, and nothing read beyond the bytes
    // (each in a buffer of its own size, where the sanitizer sees a read past it).
    const std::string header("memvara-lite reply 1\0", 21);
    for (const std::string& cut : {header, header + "1", header + std::string("1\0", 2)}) {
        const std::vector<char> exact(cut.begin(), cut.end());
        // A view over the vector's own bytes, so no trailing zero of a std::string lies just past
        // the data.
        EXPECT_FALSE(decodeReply(std::string_view(exact.data(), exact.size()))) << cut.size();
    }
}

} // namespace
