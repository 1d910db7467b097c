// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/CommandLine.h"

#include "text/CodePage.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Pairs an option's spelling with the command it selects.
struct Option
{
    std::string_view name;
    Command::Kind kind;
};

// ShowPanel has no entry because it is what no arguments mean, and --at and --daily have none
// because parseArguments handles them before looking here.
constexpr std::array<Option, 14> commandOptions{{
    {"--help", Command::Kind::Help},
    {"--version", Command::Kind::Version},
    {"--quick-note", Command::Kind::QuickNote},
    {"--new-note", Command::Kind::NewNote},
    {"--clipboard-note", Command::Kind::ClipboardNote},
    {"--notes-window", Command::Kind::NotesWindow},
    {"--options", Command::Kind::Options},
    {"--show-all", Command::Kind::ShowAll},
    {"--show-scheduled", Command::Kind::ShowScheduled},
    {"--hide-all", Command::Kind::HideAll},
    {"--quit", Command::Kind::Quit},
    {"--add", Command::Kind::Add},
    {"--list", Command::Kind::List},
    {"--import", Command::Kind::Import},
}};

// A linear scan for an exact match; any other argument gives nullopt, which parseArguments reports
// as unknown.
std::optional<Command::Kind> commandOf(std::string_view arg)
{
    for (const Option& option : commandOptions) {
        if (option.name == arg) {
            return option.kind;
        }
    }
    return std::nullopt;
}

// A number of exactly `digits` decimal digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t digits)
{
    // Checked first so that from_chars never reads past the text.
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    // from_chars accepts a leading '-', so the sign test refuses it along with '+'; `end` must
    // reach the last digit, so "7a" for two digits is refused while "07" gives 7.
    if (error != std::errc() || end != first + digits || *first == '+' || *first == '-') {
        return std::nullopt;
    }
    return value;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12 or the index leaves the array; readAt range-checks the month before
    // it calls this.
    return month == 2 && leapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// "HH:MM" at `at` to the end of `text`.
bool readTime(std::string_view text, std::size_t at, AddAlarm& alarm)
{
    // Both reads may run before the length is known; digitsAt checks its own bounds.
    const auto hour = digitsAt(text, at, 2);
    const auto minute = digitsAt(text, at + 3, 2);
    // The length test comes first, so text[at + 2] is read only when it exists; the time must end
    // the text. "07:30" gives 7 and 30, while "7:30", "24:00" and "07:30x" are refused.
    if (text.size() != at + 5 || text[at + 2] != ':' || !hour || !minute || *hour > 23 || *minute > 59) {
        return false;
    }
    alarm.hour = *hour;
    alarm.minute = *minute;
    return true;
}

// Accepts exactly "YYYY-MM-DD HH:MM", sixteen characters, and stores the date and time in `alarm`
// only when both are valid.
std::optional<std::string> readAt(std::string_view value, AddAlarm& alarm)
{
    const auto year = digitsAt(value, 0, 4);
    const auto month = digitsAt(value, 5, 2);
    const auto day = digitsAt(value, 8, 2);
    // The size test runs before any of the indexed characters are read.
    if (value.size() != 16 || value[4] != '-' || value[7] != '-' || value[10] != ' ' || !year || !month ||
        !day || !readTime(value, 11, alarm)) {
        return "--at needs a date and time as \"YYYY-MM-DD HH:MM\", not \"" + std::string(value) + "\".";
    }
    // The notes file counts days from 1899; earlier dates are not worth the odd arithmetic.
    if (*year < 1900 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        // Only the date part is echoed: "2025-02-29 10:00" fails because 2025 is not a leap year
        // and February has 28 days, giving "there is no date 2025-02-29".
        return "--at: there is no date " + std::string(value.substr(0, 10)) + ".";
    }
    // `when` is set only after every check has passed.
    alarm.when = AddAlarm::When::At;
    alarm.year = *year;
    alarm.month = *month;
    alarm.day = *day;
    return std::nullopt;
}

std::optional<std::string> readDaily(std::string_view value, AddAlarm& alarm)
{
    // The whole value must be "HH:MM"; readTime has already stored the hour and minute when it
    // succeeds.
    if (!readTime(value, 0, alarm)) {
        return "--daily needs a time as HH:MM, not \"" + std::string(value) + "\".";
    }
    alarm.when = AddAlarm::When::Daily;
    return std::nullopt;
}

} // namespace

// Options may come in any order. The loop allows one command and at most one of --at and --daily,
// and each option that takes a value consumes the next argument.
std::variant<Command, std::string> parseArguments(std::span<const std::string> args)
{
    Command command;
    bool haveCommand = false;
    bool haveAlarm = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // These two are handled before commandOf, whose table does not list them.
        if (arg == "--at" || arg == "--daily") {
            if (i + 1 >= args.size()) {
                return arg + " needs a value.";
            }
            if (haveAlarm) {
                return "Give only one of --at and --daily.";
            }
            haveAlarm = true;
            // Advancing `i` keeps the value from being read as an option on the next pass.
            const std::string& value = args[++i];
            if (auto error = arg == "--at" ? readAt(value, command.alarm) : readDaily(value, command.alarm)) {
                return *error;
            }
            continue;
        }
        const auto kind = commandOf(arg);
        if (!kind) {
            return "Unknown option \"" + arg + "\".";
        }
        // Even the same command given twice is refused.
        if (haveCommand) {
            return "Give one command at a time.";
        }
        haveCommand = true;
        command.kind = *kind;
        if (*kind == Command::Kind::Add) {
            if (i + 1 >= args.size()) {
                return "--add needs the note's text.";
            }
            // The text is consumed without a look at its form, so a text such as "--quit" is taken
            // as the note's text.
            command.text = args[++i];
            if (!isUtf8(command.text)) {
                return "The text of --add is not UTF-8.";
            }
            if (command.text.empty()) {
                return "The text of --add is empty.";
            }
        }
        if (*kind == Command::Kind::Import) {
            // An empty source is refused like a missing one.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return "--import needs a source: xpad, indicator-stickynotes, sticky or a path.";
            }
            command.text = args[++i];
        }
    }
    // Checked after the loop because --at or --daily may come before --add.
    if (haveAlarm && command.kind != Command::Kind::Add) {
        return "--at and --daily go with --add.";
    }
    // With no arguments this is the default Command, kind ShowPanel.
    return command;
}

std::string usageText()
{
    return "Usage: memvara-lite [COMMAND]\n"
           "Without a command, starts Memvara Lite or shows the panel of the one running.\n"
           "A command is handed to the running program, which is started first when needed.\n"
           "\n"
           "  --quick-note          a new note in quick edit\n"
           "  --new-note            the note editor with a new note\n"
           "  --clipboard-note      a new note holding the clipboard's text\n"
           "  --notes-window        the notes window\n"
           "  --options             the options\n"
           "  --show-all            every note on the desktop\n"
           "  --show-scheduled      the notes on the desktop brought to the front\n"
           "  --hide-all            the notes on the desktop put away\n"
           "  --add TEXT            adds a note (first line the header, the rest its text)\n"
           "                        and prints its number\n"
           "    --at \"YYYY-MM-DD HH:MM\"  ... that comes up at this date and time\n"
           "    --daily HH:MM             ... that comes up every day at this time\n"
           "  --list                every note: number, header, alarm and status, tab-separated\n"
           "  --import SOURCE       imports the notes of xpad, indicator-stickynotes or sticky,\n"
           "                        or of a copied file or folder of theirs (a path), and\n"
           "                        prints how many were new; notes already here are skipped\n"
           "  --quit                ends the running program\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "Exit status: 0 done, 1 the program could not do it, 2 bad arguments.\n"
           "\n"
           "On a Wayland desktop it runs as an X11 program through Xwayland "
           "(QT_QPA_PLATFORM=\"xcb;wayland\"),\n"
           "because only there can it put stickers where their notes say and keep where you move them.\n"
           "Set QT_QPA_PLATFORM yourself to choose otherwise; on native Wayland the desktop places the\n"
           "stickers and their stored places are left as they are.\n";
}
