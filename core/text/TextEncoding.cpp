// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextEncoding.h"

#include "text/CodePage.h"

TextEncoding encodingFor(std::initializer_list<std::string_view> utf8Texts, int codePage)
{
    // The loop stops at the first text the code page cannot hold exactly. An empty list yields
    // Ansi.
    for (const std::string_view text : utf8Texts) {
        if (!toCodePageExactly(text, codePage)) {
            return TextEncoding::Utf8;
        }
    }
    return TextEncoding::Ansi;
}

std::string encodeText(std::string_view utf8, TextEncoding encoding, int codePage)
{
    // Utf8 bytes pass through unchanged; only Ansi needs a conversion.
    return encoding == TextEncoding::Utf8 ? std::string(utf8) : fromUtf8(utf8, codePage);
}

std::string decodeText(std::string_view bytes, TextEncoding encoding, int codePage)
{
    return encoding == TextEncoding::Utf8 ? std::string(bytes) : toUtf8(bytes, codePage);
}

std::size_t wholeCharLength(std::string_view bytes, std::size_t maxBytes, TextEncoding encoding, int codePage)
{
    return encoding == TextEncoding::Utf8 ? wholeCharLengthInUtf8(bytes, maxBytes)
                                          : wholeCharLengthInCodePage(bytes, maxBytes, codePage);
}

std::string ansiOrUtf8(std::string_view utf8, int codePage)
{
    // Unlike encodeText with Ansi, this uses the exact conversion, so a character the code page
    // lacks keeps the whole text UTF-8 rather than writing '?'.
    std::optional<std::string> ansi = toCodePageExactly(utf8, codePage);
    return ansi ? std::move(*ansi) : std::string(utf8);
}
