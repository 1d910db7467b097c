// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

// Stored notes name the faces of the desktop they were written on ("Comic Sans MS", "Arial",
// "Courier New" ...). Where such a face is not installed, the note is shown in a legible face of
// the same kind rather than whatever the font matcher picks; the stored name never changes.
enum class FontKind
{
    Sans,
    Serif,
    Mono,
    Casual
};

// The kind of a face, from its name: the well-known faces by name, others by words in the name
// ("Mono", "Courier", "Serif" ...); a name that says nothing is a sans face.
FontKind fontKindOf(std::string_view family);

// Faces to try, in order, when `family` itself is missing: the open look-alikes of the kind first
// (metric-compatible where they exist), then a common face of the kind.
std::vector<std::string_view> fallbackFamilies(FontKind kind);
