// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "command/Request.h"

#include <cstdint>
#include <string_view>
#include <variant>

// The single-instance channel, both ways, over any bytes: a request the running program takes is a
// whole one and asks for the same command once sent again; a reply the starting program takes is
// the very bytes the running program sends for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto request = decodeRequest(bytes);
    if (const Command* command = std::get_if<Command>(&request)) {
        FUZZ_CHECK(requestState(bytes) == RequestState::Complete);
        FUZZ_CHECK(command->kind != Command::Kind::Help && command->kind != Command::Kind::Version);
        // A longer --add text is cut when sent.
        if (command->text.size() < maxRequestTextBytes) {
            const std::string again = encodeRequest(*command);
            const auto redecoded = decodeRequest(again);
            FUZZ_CHECK(std::holds_alternative<Command>(redecoded) &&
                       std::get<Command>(redecoded) == *command);
        }
    } else {
        FUZZ_CHECK(!std::get<std::string>(request).empty());
    }

    if (const auto reply = decodeReply(bytes)) {
        FUZZ_CHECK(reply->status >= 0 && reply->status <= 2);
        FUZZ_CHECK(encodeReply(*reply) == bytes);
    }
    return 0;
}
