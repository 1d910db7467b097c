#include "settings/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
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

// iconv knows a Windows code page as "CP" and its number; one it does not know is read as 1252.
Converter openConverter(int codePage, bool toUnicode)
{
    const auto open = [toUnicode](int cp) {
        const std::string name = "CP" + std::to_string(cp);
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

} // namespace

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
