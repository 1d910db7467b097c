// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/NoteTextSplit.h"

#include <cstddef>
#include <string>
#include <string_view>

// The note editor and quick edit show a note in one box: the header on the first line, the text
// below it. Box texts are UTF-8 with LF line breaks, as the box holds them.

// The box text for a header and a text (line breaks of any kind).
std::string editBoxText(std::string_view header, std::string_view text);

// The header (first line) and the text (the rest, without one trailing line break, CR LF breaks)
// that the box stores.
HeaderAndText splitEditBoxText(std::string_view content);

// The box holds `before` and `after` around the cursor. Returns how many bytes of `before` to keep
// (a whole number of characters, cutting just before the cursor) so that what the box shows is
// stored whole: at most 256 bytes of header and 4096 of text, counted in the encoding the note
// will use with `soundFile` (every line break as CR LF). Returns before.size() when it all fits,
// and std::string_view::npos when no cut before the cursor is enough.
std::size_t editBoxKeep(std::string_view before, std::string_view after, std::string_view soundFile,
                        int codePage);
