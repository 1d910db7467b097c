// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include <array>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Case-insensitive search in stored note texts: bytes of one ANSI code page, or UTF-8 for notes
// flagged so. Letters are compared by their upper-case form in a locale. In the double-byte code
// pages (932, 936, 949, 950) a double-byte character is compared as it is, and a match never
// starts on its second byte; in UTF-8 every character has its upper case.
class TextMatcher
{
public:
    // `localeName` is a POSIX locale such as "tr_TR.UTF-8" whose case rules apply; one that is not
    // installed (or an empty name) falls back to the plain Unicode rules of "C.UTF-8".
    TextMatcher(int codePage, std::string_view localeName);

    int codePage() const { return m_codePage; }

    // The text in upper case, character by character; double-byte characters are kept as they are.
    std::string upper(std::string_view bytes, TextEncoding encoding) const;
    // The same into `out`, reusing its storage.
    void upperInto(std::string_view bytes, TextEncoding encoding, std::string& out) const;
    // Upper-case bytes of a UTF-8 text in `encoding`, or nothing when the code page cannot hold one
    // of its characters (such a text cannot occur in an ANSI note) or it is no UTF-8.
    std::optional<std::string> encodeUpper(std::string_view utf8, TextEncoding encoding) const;
    // Whether `upperNeedle` (from upper() or encodeUpper() in the same encoding) occurs in the
    // already upper-cased `upperText` at the start of a character. An empty needle or text never
    // matches.
    bool contains(std::string_view upperText, std::string_view upperNeedle, TextEncoding encoding) const;

private:
    struct LocaleDeleter
    {
        void operator()(locale_t locale) const { freelocale(locale); }
    };

    bool isLeadByte(unsigned char byte) const { return m_lead[byte]; }
    void upperUtf8Into(std::string_view utf8, std::string& out) const;

    int m_codePage;
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter> m_locale;
    std::array<unsigned char, 256> m_upper{};
    std::array<bool, 256> m_lead{};
    // The upper case of each ASCII character in the locale, for UTF-8 texts.
    std::array<char32_t, 128> m_asciiUpper{};
};
