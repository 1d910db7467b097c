// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The largest files an import reads. Real ones are far smaller: a note holds 4 KB of text.
inline constexpr std::size_t maxJsonSourceBytes = 8 * 1024 * 1024;
inline constexpr std::size_t maxXpadInfoBytes = 64 * 1024;
inline constexpr std::size_t maxXpadContentBytes = 1024 * 1024;
