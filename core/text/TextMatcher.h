#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Case-insensitive search in texts stored as bytes of one ANSI code page. Letters are compared by
// their upper-case form in a locale; in the double-byte code pages (932, 936, 949, 950) a
// double-byte character is compared as it is, and a match never starts on its second byte.
class TextMatcher
{
public:
    // `localeName` is a POSIX locale such as "tr_TR.UTF-8" whose case rules apply; one that is not
    // installed (or an empty name) falls back to the plain Unicode rules of "C.UTF-8".
    TextMatcher(int codePage, std::string_view localeName);

    int codePage() const { return m_codePage; }

    // The text in upper case, character by character; double-byte characters are kept as they are.
    std::string upper(std::string_view bytes) const;
    // The same into `out`, reusing its storage.
    void upperInto(std::string_view bytes, std::string& out) const;
    // Upper-case bytes of a UTF-8 text in the code page, or nothing when the code page cannot hold
    // one of its characters (such a text cannot occur in a stored note).
    std::optional<std::string> encodeUpper(std::string_view utf8) const;
    // Whether `upperNeedle` (from upper() or encodeUpper()) occurs in the already upper-cased
    // `upperText` at the start of a character. An empty needle or text never matches.
    bool contains(std::string_view upperText, std::string_view upperNeedle) const;

private:
    bool isLeadByte(unsigned char byte) const { return m_lead[byte]; }

    int m_codePage;
    std::array<unsigned char, 256> m_upper{};
    std::array<bool, 256> m_lead{};
};
