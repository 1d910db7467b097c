// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The largest files an import reads. Real ones are far smaller: a note holds 4 KB of text.
inline constexpr std::size_t maxJsonSourceBytes = 8 * 1024 * 1024;
inline constexpr std::size_t maxXpadInfoBytes = 64 * 1024;
inline constexpr std::size_t maxXpadContentBytes = 1024 * 1024;

// What one import may read and build in all: a source that holds more is refused whole. Each file
// keeps within its own limit, but a source can repeat one text (a group name copied into every
// note, many pads naming one content file), so the total needs a limit of its own.
inline constexpr std::size_t maxImportNotes = 5000;
inline constexpr std::size_t maxImportTextBytes = 8 * 1024 * 1024;
