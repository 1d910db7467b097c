// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/ZeroTail.h"

#include <gtest/gtest.h>

#include <vector>

// The length is the index of the last non-zero byte plus one, or 0 when there is none. With two
// marks at 100 and 3000 in 4097 bytes, only the later one counts and gives 3001.
TEST(ZeroTail, LengthEndsAtTheLastByteThatIsNotZero)
{
    struct Case
    {
        std::size_t size;
        std::vector<std::size_t> nonZero;
        std::size_t expected;
    };
    // Sizes and positions around the word (8) and block (32) steps of the scan.
    const Case cases[] = {
        {0, {}, 0},
        {1, {}, 0},
        {1, {0}, 1},
        {7, {6}, 7},
        {8, {0}, 1},
        {9, {8}, 9},
        {9, {0}, 1},
        {31, {30}, 31},
        {32, {}, 0},
        {33, {0}, 1},
        {33, {32}, 33},
        {40, {7}, 8},
        {64, {31}, 32},
        {64, {32}, 33},
        {4097, {0}, 1},
        {4097, {4095}, 4096},
        {4097, {4096}, 4097},
        {4097, {}, 0},
        {4097, {100, 3000}, 3001},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.size, 0);
        for (const std::size_t at : c.nonZero) {
            // Any non-zero value would do; only zero and non-zero are told apart.
            bytes[at] = 0x80;
        }
        EXPECT_EQ(lengthWithoutZeroTail(bytes), c.expected) << "size " << c.size;
    }
}
