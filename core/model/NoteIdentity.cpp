// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteIdentity.h"

#include "model/Alarm.h"
#include "model/NoteFields.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

constexpr std::string_view identityKey = "id";
constexpr std::size_t identityLength = 32;
// The third spare text holds the program's own line.
constexpr std::size_t fieldsSpare = 2;

} // namespace

// The third spare text is read as the program's line; if it is not that line, or the `id` value is
// not exactly 32 lowercase hex digits, the result is empty, so a damaged or hand-edited value
// counts as no identity at all.
std::string noteIdentity(const Alarm& alarm)
{
    const std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[fieldsSpare].view());
    if (!fields) {
        return {};
    }
    std::string identity = fields->value(identityKey);
    return isNoteIdentity(identity) ? identity : std::string();
}

bool setNoteIdentity(Alarm& alarm, std::string_view identity)
{
    std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[fieldsSpare].view());
    if (!fields) {
        return false;
    }
    fields->set(identityKey, identity);
    const std::string line = fields->line();
    // A line of spareTextSize characters or more is refused, and the spare text keeps its old
    // content.
    if (line.size() >= Alarm::spareTextSize) {
        return false;
    }
    alarm.spareText[fieldsSpare].assign(line);
    return true;
}

std::string newNoteIdentity()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string identity;
    while (identity.size() < identityLength) {
        // Each 32-bit draw yields eight digits, lowest nibble first, so four draws fill the 32
        // digits.
        std::uint32_t bits = source();
        for (int nibble = 0; nibble < 8 && identity.size() < identityLength; ++nibble, bits >>= 4) {
            identity += digits[bits & 0x0F];
        }
    }
    return identity;
}

std::string derivedNoteIdentity(std::string_view seed)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string identity;
    // Two FNV-1a hashes of different starting values: 128 bits that stay the same everywhere.
    for (std::uint64_t value : {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL}) {
        for (const char c : seed) {
            value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        for (int nibble = 0; nibble < 16; ++nibble, value >>= 4) {
            identity += digits[value & 0x0F];
        }
    }
    return identity;
}

bool isNoteIdentity(std::string_view text)
{
    // Uppercase hex digits fail the check, as does any other length.
    return text.size() == identityLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
