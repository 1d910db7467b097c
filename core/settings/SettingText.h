// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text values of notes.cfg (paths, font names, the signature, the language name). In memory they
// are UTF-8. A value is written in the ANSI code page when that holds it, else as UTF-8; a stored
// value is read as UTF-8 when it is well-formed UTF-8 holding a non-ASCII byte, else as ANSI.
// Text in a single-byte code page is almost never well-formed UTF-8 by chance (a letter such as
// "é" alone is not), so files written by other programs read as before.
std::string settingTextFromFile(std::string_view stored, int codePage);
std::string settingTextForFile(std::string_view utf8, int codePage);
