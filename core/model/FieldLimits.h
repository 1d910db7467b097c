// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// How many bytes of text the stored note's fields hold (each field has one more byte for its NUL).
inline constexpr std::size_t maxHeaderBytes = 256;
inline constexpr std::size_t maxTextBytes = 4096;
inline constexpr std::size_t maxSoundFileBytes = 511;
