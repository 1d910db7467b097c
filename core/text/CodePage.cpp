// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <optional>
#include <utility>

namespace {

class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    Converter(Converter&& other) noexcept : m_cd(std::exchange(other.m_cd, failed())) {}
    ~Converter()
    {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    Converter& operator=(Converter&&) = delete;

    bool valid() const { return m_cd != failed(); }
    iconv_t get() const { return m_cd; }

private:
    static iconv_t failed() { return reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)); }

    iconv_t m_cd;
};

// iconv knows a Windows code page as "CP" and its number, and the ISO 8859 ones (Windows 28591 to
// 28599) by their ISO names; one it does not know is read as 1252.
std::string iconvName(int codePage)
{
    if (codePage >= 28591 && codePage <= 28599) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    return "CP" + std::to_string(codePage);
}

Converter openConverter(int codePage, bool toUnicode)
{
    const auto open = [toUnicode](int cp) {
        const std::string name = iconvName(cp);
        return toUnicode ? Converter("UTF-8", name.c_str()) : Converter(name.c_str(), "UTF-8");
    };
    Converter converter = open(codePage);
    return converter.valid() ? std::move(converter) : open(1252);
}

// The length of the UTF-8 character at the start of `s`, or 0 when no valid one starts there.
std::size_t utf8Length(std::string_view s)
{
    const auto lead = static_cast<unsigned char>(s.front());
    std::size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
    }
    if (length == 0 || length > s.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Converts all of `in`. Where iconv stops at input it cannot convert, `skip` says how many bytes
// `replacement` stands for (at least one), so the loop always moves on.
template <typename Skip>
std::string convert(const Converter& converter, std::string_view in, std::string_view replacement, Skip skip)
{
    std::string out;
    if (!converter.valid()) {
        // Without the system's conversion modules only ASCII is certain.
        for (const char c : in) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                out += replacement;
            }
        }
        return out;
    }
    std::array<char, 256> buffer;
    auto* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    const auto drain = [&](char** input, std::size_t* inputLeft) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const bool stopped =
            iconv(converter.get(), input, inputLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1);
        const bool full = stopped && errno == E2BIG;
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        return !stopped || full;
    };
    // The Vietnamese and Hebrew decoders hold back a letter until they see whether a combining
    // mark follows; a flush writes it out, before a replacement and at the end.
    const auto flush = [&] { drain(nullptr, nullptr); };
    while (inLeft > 0) {
        if (!drain(&inPtr, &inLeft)) {
            flush();
            const std::size_t n = std::clamp<std::size_t>(skip(std::string_view(inPtr, inLeft)), 1, inLeft);
            out += replacement;
            inPtr += n;
            inLeft -= n;
        }
    }
    flush();
    return out;
}

struct LanguageCodePage
{
    std::string_view language;
    int codePage;
};

// Windows' ANSI code page of each language whose code page is not 1252.
constexpr LanguageCodePage languageCodePages[] = {
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"sr", 1251}, {"mk", 1251},
    {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"tg", 1251}, {"ba", 1251},
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"hr", 1250}, {"sl", 1250},
    {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"el", 1253}, {"tr", 1254}, {"az", 1254},
    {"uz", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257},
    {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874},  {"ja", 932},  {"ko", 949},
};

std::string lowerAscii(std::string_view s)
{
    std::string lower(s);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Converts all of `in` or fails at the first character the converter cannot take.
std::optional<std::string> convertExactly(const Converter& converter, std::string_view in)
{
    if (!converter.valid()) {
        return std::nullopt;
    }
    // Back to the initial state, whatever an earlier failed conversion left behind.
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    std::string out;
    std::array<char, 256> buffer;
    auto* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    for (;;) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = inLeft > 0 ? iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft)
                                              : iconv(converter.get(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        if (result == static_cast<std::size_t>(-1)) {
            if (errno != E2BIG) {
                return std::nullopt;
            }
        } else if (inLeft == 0 && outPtr == buffer.data()) {
            return out;
        }
    }
}

// A converter may map a character it lacks to a look-alike; only a round trip proves it held.
std::optional<std::string> exactly(const Converter& to, const Converter& back, std::string_view utf8)
{
    std::optional<std::string> bytes = convertExactly(to, utf8);
    if (bytes && convertExactly(back, *bytes) != std::string(utf8)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool isLeadByte(unsigned char byte, int codePage)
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

std::optional<std::string> toCodePageExactly(std::string_view utf8, int codePage)
{
    bool ascii = true;
    for (const char c : utf8) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        return std::string(utf8);
    }
    if (!isUtf8(utf8)) {
        return std::nullopt;
    }
    return exactly(openConverter(codePage, false), openConverter(codePage, true), utf8);
}

std::vector<std::size_t> charLengthsInCodePage(std::string_view utf8, int codePage)
{
    const Converter to = openConverter(codePage, false);
    const Converter back = openConverter(codePage, true);
    std::vector<std::size_t> lengths;
    while (!utf8.empty()) {
        const std::size_t n = std::max<std::size_t>(utf8Length(utf8), 1);
        const std::string_view character = utf8.substr(0, n);
        if (static_cast<unsigned char>(character[0]) < 0x80) {
            lengths.push_back(1);
        } else {
            const std::optional<std::string> bytes = exactly(to, back, character);
            lengths.push_back(bytes ? bytes->size() : 0);
        }
        utf8.remove_prefix(n);
    }
    return lengths;
}

bool isUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = utf8Length(bytes);
        if (n == 0) {
            return false;
        }
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const auto second = n > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
        // Overlong three- and four-byte forms, UTF-16 surrogates and values past U+10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return false;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

bool hasNonAscii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::size_t wholeCharLengthInCodePage(std::string_view bytes, std::size_t maxBytes, int codePage)
{
    if (bytes.size() <= maxBytes) {
        return bytes.size();
    }
    std::size_t at = 0;
    while (at < maxBytes) {
        const std::size_t n = isLeadByte(static_cast<unsigned char>(bytes[at]), codePage) ? 2 : 1;
        if (at + n > maxBytes) {
            break;
        }
        at += n;
    }
    return at;
}

std::size_t wholeCharLengthInUtf8(std::string_view bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes) {
        return bytes.size();
    }
    std::size_t at = maxBytes;
    // Step back over continuation bytes to the start of the character that the cut would split.
    while (at > 0 && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

std::string toUtf8(std::string_view bytes, int codePage)
{
    return convert(openConverter(codePage, true), bytes, "\xEF\xBF\xBD", [](std::string_view) { return 1; });
}

std::string fromUtf8(std::string_view utf8, int codePage)
{
    // A character the code page lacks is skipped whole; a byte that starts no character alone.
    return convert(openConverter(codePage, false), utf8, "?", utf8Length);
}

int ansiCodePageForLocale(std::string_view locale)
{
    // language[_territory][.charset][@modifier]
    const std::size_t at = locale.find('@');
    const std::string modifier = at == std::string_view::npos ? "" : lowerAscii(locale.substr(at + 1));
    const std::string_view name = locale.substr(0, std::min(locale.find('.'), at));
    const std::size_t underscore = name.find('_');
    const std::string language = lowerAscii(name.substr(0, underscore));
    const std::string territory =
        underscore == std::string_view::npos ? "" : lowerAscii(name.substr(underscore + 1));

    if (language == "zh") {
        return territory == "tw" || territory == "hk" || territory == "mo" ? 950 : 936;
    }
    // Languages written in both scripts follow the script the modifier names.
    if (modifier == "cyrillic") {
        return 1251;
    }
    if (modifier == "latin" && language == "sr") {
        return 1250;
    }
    for (const LanguageCodePage& entry : languageCodePages) {
        if (entry.language == language) {
            return entry.codePage;
        }
    }
    return 1252;
}
