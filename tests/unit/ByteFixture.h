// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds and reads file images byte by byte, with its own little-endian code and literal offsets,
// so that tests check the program's layout against the documented one rather than against itself.
struct ByteFixture
{
    std::vector<std::uint8_t> bytes;

    explicit ByteFixture(std::size_t size = 0) : bytes(size, 0) {}

    // Writes the value least significant byte first into the four bytes starting at `at`.
    // `bytes.at` throws std::out_of_range when the image is too short, so a wrong offset fails the
    // test instead of growing or overrunning the image.
    void putI32(std::size_t at, std::int32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            bytes.at(at + i) = static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        }
    }
    // The double's bit pattern is copied whole into an integer and then written low byte first, so
    // the shifts decide the byte order in the image, not the host.
    void putF64(std::size_t at, double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) {
            bytes.at(at + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
        }
    }
    // Needs `s.size() + 1` bytes from `at`, because a terminating zero always follows the text.
    void putText(std::size_t at, const std::string& s)
    {
        for (std::size_t i = 0; i < s.size(); ++i) {
            bytes.at(at + i) = static_cast<std::uint8_t>(s[i]);
        }
        bytes.at(at + s.size()) = 0;
    }

    // Reads from the highest of the four bytes down, shifting each one in, so the byte at `at`
    // ends up lowest.
    std::int32_t i32(std::size_t at) const
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | bytes.at(at + i);
        }
        return static_cast<std::int32_t>(v);
    }
    double f64(std::size_t at) const
    {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = (bits << 8) | bytes.at(at + i);
        }
        double v = 0;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // Stops at the first zero byte or after `width` bytes, whichever comes first. A field of
    // `width` bytes with no zero therefore gives all `width` characters.
    std::string text(std::size_t at, std::size_t width) const
    {
        std::string s;
        for (std::size_t i = 0; i < width && bytes.at(at + i) != 0; ++i) {
            s.push_back(static_cast<char>(bytes.at(at + i)));
        }
        return s;
    }
};
