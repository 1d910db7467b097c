#include "text/TextMatcher.h"

#include "settings/CodePage.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <memory>
#include <vector>

namespace {

struct LocaleDeleter
{
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

LocaleHandle openLocale(std::string_view name)
{
    locale_t locale = nullptr;
    if (!name.empty()) {
        locale = newlocale(LC_CTYPE_MASK, std::string(name).c_str(), nullptr);
    }
    if (locale == nullptr) {
        locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    }
    return LocaleHandle(locale);
}

// Lead-byte ranges of the double-byte code pages, as the system that defined them sets them.
bool isDoubleByteLead(int codePage, unsigned char byte)
{
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

char32_t decodeOne(std::string_view utf8)
{
    const auto b = [&utf8](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 1 && b(0) < 0x80) {
        return b(0);
    }
    if (utf8.size() == 2) {
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    }
    if (utf8.size() == 3) {
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    }
    return 0;
}

std::string encodeOne(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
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
        return c < 0x80 && c >= U'a' && c <= U'z' ? c - 0x20 : c;
    }
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

} // namespace

TextMatcher::TextMatcher(int codePage, std::string_view localeName) : m_codePage(codePage)
{
    const LocaleHandle locale = openLocale(localeName);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        m_lead[byte] = isDoubleByteLead(codePage, byte);
        m_upper[byte] = byte;
        if (b < 0x80) {
            m_upper[byte] = static_cast<unsigned char>(upperOf(static_cast<char32_t>(b), locale.get()));
        }
    }
    bool doubleByte = false;
    for (const bool lead : m_lead) {
        doubleByte = doubleByte || lead;
    }
    if (doubleByte) {
        return;
    }
    // Every upper byte is converted on a line of its own, so that no character combines with its
    // neighbour; a letter whose upper case the code page cannot hold as one byte stays as it is.
    std::string bytes;
    for (int b = 0x80; b < 0x100; ++b) {
        bytes += static_cast<char>(b);
        bytes += '\n';
    }
    const std::string utf8 = toUtf8(bytes, codePage);
    const std::vector<std::string_view> decoded = splitLines(utf8);
    std::string uppers;
    for (std::size_t i = 0; i < 0x80 && i < decoded.size(); ++i) {
        const char32_t c = decodeOne(decoded[i]);
        uppers += encodeOne(c != 0 && c != 0xFFFD ? upperOf(c, locale.get()) : U'?');
        uppers += '\n';
    }
    const std::string encoded = fromUtf8(uppers, codePage);
    const std::vector<std::string_view> back = splitLines(encoded);
    for (std::size_t i = 0; i < 0x80 && i < back.size(); ++i) {
        if (back[i].size() == 1 && back[i][0] != '?') {
            m_upper[0x80 + i] = static_cast<unsigned char>(back[i][0]);
        }
    }
}

std::string TextMatcher::upper(std::string_view bytes) const
{
    std::string out;
    upperInto(bytes, out);
    return out;
}

void TextMatcher::upperInto(std::string_view bytes, std::string& out) const
{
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

std::optional<std::string> TextMatcher::encodeUpper(std::string_view utf8) const
{
    std::string bytes = fromUtf8(utf8, m_codePage);
    if (toUtf8(bytes, m_codePage) != utf8) {
        return std::nullopt;
    }
    return upper(bytes);
}

bool TextMatcher::contains(std::string_view upperText, std::string_view upperNeedle) const
{
    if (upperNeedle.empty() || upperText.empty()) {
        return false;
    }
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
