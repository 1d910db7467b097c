// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteExport.h"

#include <algorithm>

std::vector<std::string> exportLines(const std::string& header, const std::string& text, bool showModDate,
                                     const std::string& modifiedLine, const std::string& programTitle)
{
    std::vector<std::string> lines;
    if (!header.empty()) {
        lines.push_back(header);
    }
    if (!text.empty()) {
        lines.push_back(text);
    }
    if (showModDate) {
        // The empty line keeps the modification line apart from the text above it.
        lines.emplace_back();
        lines.push_back(modifiedLine);
    }
    // The program title always ends the lines, after an empty line, even when everything else is
    // empty.
    lines.emplace_back();
    lines.push_back(programTitle);
    return lines;
}

std::vector<std::string> printLines(const std::string& header, const std::string& text, bool showModDate,
                                    const std::string& modifiedLine, bool useSignature,
                                    const std::string& signature)
{
    std::vector<std::string> lines;
    if (!header.empty()) {
        lines.push_back(header);
    }
    if (!text.empty()) {
        lines.push_back(text);
    }
    // This empty line always follows the text, so with `showModDate` set there are two empty lines
    // before the date.
    lines.emplace_back();
    if (showModDate) {
        lines.emplace_back();
        lines.push_back(modifiedLine);
    }
    if (useSignature) {
        lines.push_back(signature);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A CR is dropped only when an LF follows it, so "a\r\nb" becomes "a\nb\n"; a lone CR
            // is kept.
            if (!(line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')) {
                joined += line[i];
            }
        }
        joined += '\n';
    }
    return joined;
}

PageRect printArea(int pageWidth, int pageHeight)
{
    const int lastX = pageWidth - 1;
    const int lastY = pageHeight - 1;
    // Integer division rounds down to whole hundredths. For a width of 1000, lastX is 999 and a
    // hundredth is 9, giving left 90 and right 954. A page under 101 units wide gets no margin.
    const int hundredthX = lastX / 100;
    const int hundredthY = lastY / 100;
    return {10 * hundredthX, 5 * hundredthY, lastX - 5 * hundredthX, lastY - 5 * hundredthY};
}

std::string safeFileName(std::string_view proposed)
{
    std::string name(proposed);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') {
            c = '_';
        }
    }
    // Only the exact names "." and ".." are changed; "..." and an empty name stay as they are.
    if (name == "." || name == "..") {
        std::fill(name.begin(), name.end(), '_');
    }
    return name;
}
