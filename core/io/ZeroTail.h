// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

// The length of `bytes` without its trailing zero bytes. Stored text fields are mostly zeros, so
// the scan goes back a block of words at a time rather than byte by byte.
inline std::size_t lengthWithoutZeroTail(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t word = sizeof(std::uint64_t);
    constexpr std::size_t block = 4 * word;
    std::size_t end = bytes.size();
    while (end >= block) {
        std::uint64_t w[4];
        std::memcpy(w, bytes.data() + end - block, block);
        if ((w[0] | w[1] | w[2] | w[3]) != 0) {
            break;
        }
        end -= block;
    }
    while (end >= word) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + end - word, word);
        if (w != 0) {
            break;
        }
        end -= word;
    }
    while (end > 0 && bytes[end - 1] == 0) {
        --end;
    }
    return end;
}
