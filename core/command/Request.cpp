// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/Request.h"

#include "command/CommandLine.h"

#include <string_view>
#include <vector>

namespace {

// The explicit length keeps the trailing NUL in the view: 22 characters and the NUL make 23, so
// the header ends in NUL.
constexpr std::string_view requestHeader{"memvara-lite request 1\0", 23};
constexpr std::string_view replyHeader{"memvara-lite reply 1\0", 21};
// The NUL ending the last argument followed by the empty argument that closes the list.
constexpr std::string_view end{"\0\0", 2};

// The arguments that ask for the command again; Add gives only "--add" here because encodeRequest
// appends its text and alarm.
std::vector<std::string> optionsOf(const Command& command)
{
    switch (command.kind) {
    case Command::Kind::Help:
        return {"--help"};
    case Command::Kind::Version:
        return {"--version"};
    case Command::Kind::ShowPanel:
        return {};
    case Command::Kind::QuickNote:
        return {"--quick-note"};
    case Command::Kind::NewNote:
        return {"--new-note"};
    case Command::Kind::ClipboardNote:
        return {"--clipboard-note"};
    case Command::Kind::NotesWindow:
        return {"--notes-window"};
    case Command::Kind::Options:
        return {"--options"};
    case Command::Kind::ShowAll:
        return {"--show-all"};
    case Command::Kind::ShowScheduled:
        return {"--show-scheduled"};
    case Command::Kind::HideAll:
        return {"--hide-all"};
    case Command::Kind::Quit:
        return {"--quit"};
    case Command::Kind::List:
        return {"--list"};
    case Command::Kind::Import:
        return {"--import", command.text};
    case Command::Kind::Add:
        break;
    }
    return {"--add"};
}

// Expects 0 to 99: 7 gives "07".
std::string twoDigits(int value)
{
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The start of UTF-8 `text` of at most `maxBytes` bytes that ends on a whole character.
std::string_view wholeUtf8Start(std::string_view text, std::size_t maxBytes)
{
    // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx). For "abcdé"
    // cut at 5, byte 5 continues é, so the cut moves to 4 and gives "abcd".
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return text.substr(0, length);
}

} // namespace

std::string encodeRequest(const Command& command)
{
    std::vector<std::string> args = optionsOf(command);
    if (command.kind == Command::Kind::Add) {
        // Placed right after "--add" so that the receiver consumes it as the note's text.
        args.emplace_back(wholeUtf8Start(command.text, maxRequestTextBytes));
        const AddAlarm& alarm = command.alarm;
        const std::string time = twoDigits(alarm.hour) + ":" + twoDigits(alarm.minute);
        // These are the forms readAt and readDaily accept; Default adds no alarm option.
        if (alarm.when == AddAlarm::When::At) {
            args.insert(args.end(), {"--at", std::to_string(alarm.year) + "-" + twoDigits(alarm.month) + "-" +
                                                 twoDigits(alarm.day) + " " + time});
        } else if (alarm.when == AddAlarm::When::Daily) {
            args.insert(args.end(), {"--daily", time});
        }
    }
    // --list, for example, becomes the header, "--list", a NUL and the closing NUL.
    std::string request(requestHeader);
    for (const std::string& arg : args) {
        request += arg;
        request += '\0';
    }
    // The empty argument that ends the list.
    request += '\0';
    return request;
}

RequestState requestState(std::string_view received)
{
    // The header ends in a NUL, so the first double NUL after it ends the request.
    const std::size_t at = received.size() > requestHeader.size()
                               ? received.find(end, requestHeader.size() - 1)
                               : std::string_view::npos;
    // The search starts at the header's own NUL, so a request with no arguments, the header
    // followed by one more NUL, is found at once as complete.
    if (at == std::string_view::npos) {
        // Without an end, more bytes are awaited until the limit is passed.
        return received.size() > maxRequestBytes ? RequestState::TooLarge : RequestState::Incomplete;
    }
    // A request whose end lies beyond the limit is refused too.
    return at + end.size() > maxRequestBytes ? RequestState::TooLarge : RequestState::Complete;
}

std::variant<Command, std::string> decodeRequest(std::string_view request)
{
    // Once requestState finds a double NUL, the loop below meets an empty argument before the
    // bytes run out.
    if (!request.starts_with(requestHeader) || requestState(request) != RequestState::Complete) {
        return std::string("The request is not one this program sends.");
    }
    std::vector<std::string> args;
    std::size_t at = requestHeader.size();
    while (request[at] != '\0') {
        const std::size_t next = request.find('\0', at);
        args.emplace_back(request.substr(at, next - at));
        at = next + 1;
    }
    // `at` now sits just past the closing NUL... the empty argument's NUL must be the last byte,
    // so anything after it is refused.
    if (at + 1 != request.size()) {
        return std::string("The request has bytes after its end.");
    }
    // The command-line rules decide what runs, so only options they know get through.
    auto parsed = parseArguments(args);
    if (const Command* command = std::get_if<Command>(&parsed);
        command != nullptr &&
        (command->kind == Command::Kind::Help || command->kind == Command::Kind::Version)) {
        // These two are refused here because the starting program answers them itself.
        return std::string("--help and --version are answered by the starting program.");
    }
    return parsed;
}

std::string encodeReply(const Reply& reply)
{
    // Layout: header, status digits, NUL, out, NUL, err, NUL.
    std::string bytes(replyHeader);
    // decodeReply accepts only a single digit 0 to 2 here.
    bytes += std::to_string(reply.status);
    for (const std::string* part : {&reply.out, &reply.err}) {
        bytes += '\0';
        // A NUL would end the part early; note texts never hold one.
        for (const char c : *part) {
            bytes += c == '\0' ? ' ' : c;
        }
    }
    bytes += '\0';
    return bytes;
}

std::optional<Reply> decodeReply(std::string_view bytes)
{
    // After the header: one status digit, then the two texts, each ended by a NUL.
    if (!bytes.starts_with(replyHeader)) {
        return std::nullopt;
    }
    std::string_view rest = bytes.substr(replyHeader.size());
    // The NUL must follow at once, so a status of two digits is refused.
    if (rest.size() < 2 || rest[0] < '0' || rest[0] > '2' || rest[1] != '\0') {
        return std::nullopt;
    }
    const int status = rest[0] - '0';
    rest.remove_prefix(2);
    const std::size_t outEnd = rest.find('\0');
    if (outEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view out = rest.substr(0, outEnd);
    rest.remove_prefix(outEnd + 1);
    const std::size_t errEnd = rest.find('\0');
    // The NUL ending err must be the last byte.
    if (errEnd == std::string_view::npos || errEnd + 1 != rest.size()) {
        return std::nullopt;
    }
    return Reply{status, std::string(out), std::string(rest.substr(0, errEnd))};
}
