// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command/Command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What a starting program sends the running one over the single-instance channel, and the answer
// it gets back. A request is a header followed by the command's arguments, each ended by a NUL, and
// an empty argument at the end; the receiver reads them with the command-line rules, so it runs
// nothing but the commands those know.

// Larger requests are refused unread.
inline constexpr std::size_t maxRequestBytes = 64 * 1024;
// Text of --add beyond this is left out of the request; a note holds far less, and the receiver
// says that the text was cut.
inline constexpr std::size_t maxRequestTextBytes = 16 * 1024;

std::string encodeRequest(const Command& command);

enum class RequestState
{
    Incomplete,
    Complete,
    TooLarge
};
// Whether the bytes received so far hold a whole request.
RequestState requestState(std::string_view received);

// The command a complete request asks for, or why it is refused.
std::variant<Command, std::string> decodeRequest(std::string_view request);

// The running program's answer: the exit status and what to print on stdout and stderr (UTF-8).
struct Reply
{
    int status = 0;
    std::string out;
    std::string err;

    bool operator==(const Reply&) const = default;
};

std::string encodeReply(const Reply& reply);
std::optional<Reply> decodeReply(std::string_view bytes);
