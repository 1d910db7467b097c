// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteTextSplit.h"

#include "model/FieldLimits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view crLf = "\r\n";

// 1-based position of the first occurrence of `what`, or `notFound`.
std::int64_t positionOf(std::string_view text, std::string_view what, std::int64_t notFound)
{
    const std::size_t at = text.find(what);
    return at == std::string_view::npos ? notFound : static_cast<std::int64_t>(at) + 1;
}

// 1-based position of the fourth space, else of the last one, or `notFound` without any.
std::int64_t fourthOrLastSpace(std::string_view text, std::int64_t notFound)
{
    std::int64_t found = notFound;
    int spaces = 0;
    for (std::size_t i = 0; i < text.size() && spaces < 4; ++i) {
        if (text[i] == ' ') {
            found = static_cast<std::int64_t>(i) + 1;
            ++spaces;
        }
    }
    return found;
}

// Characters `from` .. `to` (1-based, inclusive); positions come from searches, so they lie in
// the text or just past its end.
std::string_view chars(std::string_view text, std::int64_t from, std::int64_t to)
{
    const auto start = static_cast<std::size_t>(from - 1);
    return to < from ? std::string_view{} : text.substr(start, static_cast<std::size_t>(to - from + 1));
}

} // namespace

std::string toCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += crLf;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

ClipboardSplit splitClipboardText(std::string_view text, int maxTextLen, TextEncoding encoding, int codePage)
{
    // 64-bit so that maxTextLen + 1 cannot overflow.
    const std::int64_t limit = maxTextLen;
    const std::int64_t none = limit + 1;
    const auto end = static_cast<std::int64_t>(text.size());

    const std::int64_t sl = positionOf(text, crLf, none);
    const std::int64_t sd = positionOf(text, ". ", none);
    const std::int64_t s4 = fourthOrLastSpace(text, none);
    // A byte position as the limit counts it: in UTF-8, the characters up to and including it.
    const auto counted = [&](std::int64_t position) {
        if (encoding == TextEncoding::Ansi || position == none) {
            return position;
        }
        const std::string_view upTo = text.substr(0, static_cast<std::size_t>(position));
        return static_cast<std::int64_t>(std::count_if(
            upTo.begin(), upTo.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };

    ClipboardSplit result;
    if (counted(sl) < limit) {
        result.header = chars(text, 1, sl - 1);
        result.text = chars(text, sl + 2, end);
    } else if (counted(sd) < limit) {
        result.header = chars(text, 1, sd);
        result.text = chars(text, sd + 1, end);
    } else if (counted(s4) < limit) {
        result.header = chars(text, 1, s4 - 1);
        result.text = chars(text, s4 + 1, end);
    } else {
        result.text = text;
    }
    // The stored fields hold 257 and 4097 bytes with their terminating zero.
    const std::size_t whole = result.header.size() + result.text.size();
    result.header.resize(wholeCharLength(result.header, maxHeaderBytes, encoding, codePage));
    result.text.resize(wholeCharLength(result.text, maxTextBytes, encoding, codePage));
    result.cut = result.header.size() + result.text.size() != whole;
    return result;
}

HeaderAndText splitQuickEditText(std::string_view content)
{
    const std::size_t lineEnd = content.find(crLf);
    if (lineEnd == std::string_view::npos) {
        return {std::string(content), {}};
    }
    std::string_view rest = content.substr(lineEnd + crLf.size());
    if (rest.ends_with(crLf)) {
        rest.remove_suffix(crLf.size());
    }
    return {std::string(content.substr(0, lineEnd)), std::string(rest)};
}
