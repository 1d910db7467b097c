// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include <string>
#include <string_view>

// A note's header line and body text, as bytes with CR LF line breaks.
struct HeaderAndText
{
    std::string header;
    std::string text;
};

// Line breaks of any kind (CR LF, LF, CR) made CR LF.
std::string toCrLf(std::string_view text);

// A clipboard text split for a note; `cut` says that the header or the text did not fit whole.
struct ClipboardSplit : HeaderAndText
{
    bool cut = false;
};

// Splits clipboard text (stored bytes in `encoding`, CR LF line breaks) into a note's header and
// text: the first line when it ends before `maxTextLen`, else up to the first ". ", else up to the
// fourth (or last) space, else no header. Positions count bytes of ANSI text, as other writers of
// the notes file count them, and characters of UTF-8 text. The header is cut to 256 bytes and the
// text to 4096, each at a whole character.
ClipboardSplit splitClipboardText(std::string_view text, int maxTextLen, TextEncoding encoding, int codePage);

// Splits what the quick-edit box holds (CR LF line breaks): the first line is the header, the rest
// (without the line break after the header and without one trailing line break) the text.
HeaderAndText splitQuickEditText(std::string_view content);
