// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Conversions between texts stored in a Windows ANSI code page and UTF-8. Any code page the system
// converter knows works (at least 874, 932, 936, 949, 950, 1250 to 1258, and 28591 to 28599 for
// the ISO 8859 sets); any other is read as 1252. Nothing fails: bytes the code page does not define
// become U+FFFD, and characters it cannot hold, like bytes that are not UTF-8, become '?'.
std::string toUtf8(std::string_view bytes, int codePage);
std::string fromUtf8(std::string_view utf8, int codePage);

// The bytes of `utf8` in `codePage` when the code page holds every one of its characters (they
// come back unchanged), otherwise nothing.
std::optional<std::string> toCodePageExactly(std::string_view utf8, int codePage);

// For each character of the UTF-8 text, its length in bytes in `codePage`, or 0 when the code page
// lacks it.
std::vector<std::size_t> charLengthsInCodePage(std::string_view utf8, int codePage);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view bytes);
bool hasNonAscii(std::string_view bytes);

// True when `byte` starts a two-byte character in `codePage`: the lead-byte ranges of the
// double-byte code pages 932, 936, 949 and 950; false for every single-byte code page.
bool isLeadByte(unsigned char byte, int codePage);

// The length of the longest start of `bytes`, at most `maxBytes`, that ends on a whole character
// of `codePage` (double-byte code pages 932, 936, 949 and 950 keep a lead byte with its trail).
std::size_t wholeCharLengthInCodePage(std::string_view bytes, std::size_t maxBytes, int codePage);
// The same for UTF-8: a cut never falls inside a character.
std::size_t wholeCharLengthInUtf8(std::string_view bytes, std::size_t maxBytes);

// The ANSI code page Windows uses for the language and territory of a POSIX locale name such as
// "ru_RU.UTF-8" or "sr_RS@latin"; 1252 for "C", "POSIX", an empty name and every other language.
int ansiCodePageForLocale(std::string_view locale);
