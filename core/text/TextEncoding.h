// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// How stored texts are encoded: the ANSI code page when it holds every character, otherwise UTF-8.
enum class TextEncoding
{
    Ansi,
    Utf8
};

// Ansi when `codePage` holds every character of every text (UTF-8), else Utf8.
TextEncoding encodingFor(std::initializer_list<std::string_view> utf8Texts, int codePage);

// UTF-8 text as stored bytes, and back. Encoding to Ansi turns characters the code page lacks into
// '?', so callers pick the encoding with encodingFor first.
std::string encodeText(std::string_view utf8, TextEncoding encoding, int codePage);
std::string decodeText(std::string_view bytes, TextEncoding encoding, int codePage);

// The length of the longest start of the stored `bytes`, at most `maxBytes`, that ends on a whole
// character.
std::size_t wholeCharLength(std::string_view bytes, std::size_t maxBytes, TextEncoding encoding,
                            int codePage);

// The text in the ANSI code page when that holds it, otherwise the UTF-8 unchanged: for files a
// person or another program opens (exported notes, notes.cfg values).
std::string ansiOrUtf8(std::string_view utf8, int codePage);
