// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of an exported note: the header and the text when they are not empty (the text keeps
// its CR LF line breaks inside its one line), an empty line and `modifiedLine` when `showModDate`
// is set, an empty line and `programTitle`.
std::vector<std::string> exportLines(const std::string& header, const std::string& text, bool showModDate,
                                     const std::string& modifiedLine, const std::string& programTitle);

// The lines of a printed note: the header and the text when they are not empty, an empty line,
// then an empty line and `modifiedLine` when `showModDate` is set, then `signature` when
// `useSignature` is set.
std::vector<std::string> printLines(const std::string& header, const std::string& text, bool showModDate,
                                    const std::string& modifiedLine, bool useSignature,
                                    const std::string& signature);

// Every line followed by a line feed, as text files on this desktop end their lines; the CR LF
// line breaks a note's text keeps become line feeds too.
std::string joinLines(const std::vector<std::string>& lines);

// A rectangle by its corner coordinates, both corners inside it.
struct PageRect
{
    int left;
    int top;
    int right;
    int bottom;
};

// Where printed text goes on a page of pageWidth x pageHeight device units, whose corners are
// (0, 0) and (pageWidth - 1, pageHeight - 1): the left edge moves in by ten hundredths of the
// width, the right edge by five, the top and bottom edges by five hundredths of the height each,
// all in whole hundredths.
PageRect printArea(int pageWidth, int pageHeight);

// `proposed` as a name that stays inside the folder it is saved in: '/', '\', NUL and the other
// control characters become '_', and so does every dot of a name that is "." or "..". Every other
// byte, non-ASCII ones included, is kept, so UTF-8 stays UTF-8.
std::string safeFileName(std::string_view proposed);
