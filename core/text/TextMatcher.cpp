// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextMatcher.h"

#include "text/CodePage.h"

#include <clocale>
#include <cwctype>
#include <vector>

namespace {

locale_t openLocale(std::string_view name)
{
    locale_t locale = nullptr;
    // An empty name skips the first newlocale call. If "C.UTF-8" also fails, the result is nullptr
    // and upperOf falls back to mapping a–z only.
    if (!name.empty()) {
        locale = newlocale(LC_CTYPE_MASK, std::string(name).c_str(), nullptr);
    }
    if (locale == nullptr) {
        locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    }
    return locale;
}

struct Decoded
{
    char32_t character; // 0 when the bytes start no character
    std::size_t length;
};

// The UTF-8 character at the start of `utf8`; a malformed start decodes as one byte of value 0.
Decoded decodeOne(std::string_view utf8)
{
    const auto b = [&utf8](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
    };
    const char32_t lead = b(0);
    // Lead byte ranges: 0x80–0xC1 are continuation bytes or overlong two-byte leads, and 0xF5 and
    // above would exceed U+10FFFF, so both count as invalid (length 0).
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // A malformed or truncated start consumes one byte, so callers always advance.
    if (length == 0 || length > utf8.size()) {
        return {0, 1};
    }
    // The mask keeps the lead byte's payload bits: for length 3, 0x7F >> 3 = 0x0F keeps its low
    // four bits.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) {
            return {0, 1};
        }
        c = (c << 6) | (b(i) & 0x3F);
    }
    // Two-byte overlongs were already excluded by the 0xC2 lower bound; surrogates and values past
    // U+10FFFF are rejected here.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return {0, 1};
    }
    return {c, length};
}

// Writes the shortest form: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Running to size() inclusive also pushes the piece after the last '\n'. So "a\nb\n" gives
    // "a", "b" and "", and line i lines up with the i-th byte given to the conversion.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

char32_t upperOf(char32_t c, locale_t locale)
{
    if (locale == nullptr) {
        // Without a locale, only a–z are upper-cased.
        return c < 0x80 && c >= U'a' && c <= U'z' ? c - 0x20 : c;
    }
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

} // namespace

TextMatcher::TextMatcher(int codePage, std::string_view localeName)
    : m_codePage(codePage), m_locale(openLocale(localeName))
{
    // Bytes whose upper case may lie outside ASCII go through the code page below.
    std::vector<unsigned char> viaCodePage;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        m_lead[byte] = ::isLeadByte(byte, codePage);
        m_upper[byte] = byte;
        const char32_t upper = upperOf(byte, m_locale.get());
        if (b < 0x80) {
            m_asciiUpper[byte] = upper;
        }
        // ASCII whose upper case stays ASCII is set directly. All high bytes, and ASCII letters
        // whose locale upper case is not ASCII (Turkish 'i' → U+0130), go through the code page.
        // '\n' is left out because it separates the bytes below.
        if (b < 0x80 && upper < 0x80) {
            m_upper[byte] = static_cast<unsigned char>(upper);
        } else if (b != '\n') {
            viaCodePage.push_back(byte);
        }
    }
    bool doubleByte = false;
    for (const bool lead : m_lead) {
        doubleByte = doubleByte || lead;
    }
    // In a double-byte code page, high bytes keep their identity mapping. Batching bytes with '\n'
    // separators would also pair lead bytes with the '\n'.
    if (doubleByte) {
        return;
    }
    // Every byte is converted on a line of its own, so that no character combines with its
    // neighbour; a letter whose upper case the code page cannot hold as one byte stays as it is.
    std::string bytes;
    for (const unsigned char byte : viaCodePage) {
        bytes += static_cast<char>(byte);
        bytes += '\n';
    }
    // All bytes are converted in one call; the '\n' after each byte puts byte viaCodePage[i] on
    // line i.
    const std::string utf8 = toUtf8(bytes, codePage);
    const std::vector<std::string_view> decoded = splitLines(utf8);
    std::string uppers;
    for (std::size_t i = 0; i < viaCodePage.size() && i < decoded.size(); ++i) {
        // A line that is empty, holds more than one character, or decodes to U+FFFD gets '?' in
        // place of an upper case.
        const Decoded d = decoded[i].empty() ? Decoded{0, 0} : decodeOne(decoded[i]);
        const bool whole = d.length == decoded[i].size() && d.character != 0 && d.character != 0xFFFD;
        appendUtf8(uppers, whole ? upperOf(d.character, m_locale.get()) : U'?');
        uppers += '\n';
    }
    const std::string encoded = fromUtf8(uppers, codePage);
    const std::vector<std::string_view> back = splitLines(encoded);
    for (std::size_t i = 0; i < viaCodePage.size() && i < back.size(); ++i) {
        // A result of '?' marks either a failed decode or an upper case the code page cannot hold,
        // and a result longer than one byte does not fit. In both cases the byte keeps its
        // identity mapping.
        if (back[i].size() == 1 && back[i][0] != '?') {
            m_upper[viaCodePage[i]] = static_cast<unsigned char>(back[i][0]);
        }
    }
}

std::string TextMatcher::upper(std::string_view bytes, TextEncoding encoding) const
{
    std::string out;
    upperInto(bytes, encoding, out);
    return out;
}

void TextMatcher::upperInto(std::string_view bytes, TextEncoding encoding, std::string& out) const
{
    if (encoding == TextEncoding::Utf8) {
        upperUtf8Into(bytes, out);
        return;
    }
    // The bytes are copied, then upper-cased in place. If a lead byte is the last byte, ++i passes
    // the end and the loop stops.
    out.assign(bytes);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (isLeadByte(byte)) {
            ++i; // the second byte of a double-byte character is no letter of its own
        } else {
            out[i] = static_cast<char>(m_upper[byte]);
        }
    }
}

void TextMatcher::upperUtf8Into(std::string_view utf8, std::string& out) const
{
    out.clear();
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto byte = static_cast<unsigned char>(utf8.front());
        // Only the ASCII fast path is taken here. Turkish 'i' is decoded and becomes U+0130 (two
        // bytes), so the output can be longer than the input.
        if (byte < 0x80 && m_asciiUpper[byte] < 0x80) {
            out += static_cast<char>(m_asciiUpper[byte]);
            utf8.remove_prefix(1);
            continue;
        }
        const Decoded d = decodeOne(utf8);
        if (d.character == 0) {
            out += utf8.front(); // not UTF-8: kept as it is
        } else {
            const char32_t upper = upperOf(d.character, m_locale.get());
            // If the locale's upper case is no valid scalar value, the original character is
            // written instead.
            const bool valid = upper != 0 && upper <= 0x10FFFF && (upper < 0xD800 || upper > 0xDFFF);
            appendUtf8(out, valid ? upper : d.character);
        }
        utf8.remove_prefix(d.length);
    }
}

std::optional<std::string> TextMatcher::encodeUpper(std::string_view utf8, TextEncoding encoding) const
{
    if (encoding == TextEncoding::Utf8) {
        // A malformed UTF-8 needle, or one the code page cannot hold exactly, yields nothing
        // rather than a '?' that could match a literal '?'.
        return isUtf8(utf8) ? std::optional<std::string>(upper(utf8, encoding)) : std::nullopt;
    }
    const std::optional<std::string> bytes = toCodePageExactly(utf8, m_codePage);
    return bytes ? std::optional<std::string>(upper(*bytes, encoding)) : std::nullopt;
}

bool TextMatcher::contains(std::string_view upperText, std::string_view upperNeedle,
                           TextEncoding encoding) const
{
    if (upperNeedle.empty() || upperText.empty()) {
        return false;
    }
    // A UTF-8 needle starts with a character's first byte, which never occurs inside another
    // character, so every UTF-8 match starts on a character.
    if (encoding == TextEncoding::Utf8) {
        return upperText.find(upperNeedle) != std::string_view::npos;
    }
    // `boundary` walks character starts from the text's beginning and is kept across matches,
    // since each match lies further on. For lead L, trail T, then A: a match at 1 sees boundary
    // jump 0→2 and is rejected, while a match at 2 is accepted.
    std::size_t boundary = 0;
    for (std::size_t at = upperText.find(upperNeedle); at != std::string_view::npos;
         at = upperText.find(upperNeedle, at + 1)) {
        while (boundary < at) {
            boundary += isLeadByte(static_cast<unsigned char>(upperText[boundary])) ? 2 : 1;
        }
        if (boundary == at) {
            return true;
        }
    }
    return false;
}
