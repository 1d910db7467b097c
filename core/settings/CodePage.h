#pragma once

#include <string>
#include <string_view>

// Conversions between texts stored in a Windows ANSI code page and UTF-8. Any code page the system
// converter knows works (at least 874, 932, 936, 949, 950 and 1250 to 1258); any other is read as
// 1252. Nothing fails: bytes the code page does not define become U+FFFD, and characters it cannot
// hold, like bytes that are not UTF-8, become '?'.
std::string toUtf8(std::string_view bytes, int codePage);
std::string fromUtf8(std::string_view utf8, int codePage);

// The ANSI code page Windows uses for the language and territory of a POSIX locale name such as
// "ru_RU.UTF-8" or "sr_RS@latin"; 1252 for "C", "POSIX", an empty name and every other language.
int ansiCodePageForLocale(std::string_view locale);
