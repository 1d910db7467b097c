// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// A colour as the other programs give it: 0..255 per channel.
struct ImportColor
{
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ImportColor&) const = default;
};

// How a source names its colour: exactly, or by a name that stands for a colour family.
struct ImportColors
{
    std::optional<ImportColor> back;
    std::optional<ImportColor> text;
    bool named = false; // back is only a stand-in for a named colour

    bool operator==(const ImportColors&) const = default;
};

// One note as another program kept it, before it becomes one of ours.
struct ImportedNote
{
    std::string content; // UTF-8, first line the header, any line breaks
    int left = 0;        // screen pixels, as the source stored them
    int top = 0;
    int width = 0;
    int height = 0;
    ImportColors colors;
    bool hidden = false; // closed in the source program, not deleted
    std::string name;    // the source program's own name for the note; empty when it has none

    bool operator==(const ImportedNote&) const = default;
};

// What reading a source gave: the notes, the files left out (each message names its file), or
// why nothing at all can be taken from it (then `notes` is empty).
struct ImportRead
{
    std::vector<ImportedNote> notes;
    std::vector<std::string> skipped;
    std::string error;
};

// Place values beyond this are damage, not a screen.
inline constexpr int maxImportCoordinate = 1000000;
