// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

// Little-endian reads at fixed offsets of a byte block. Every read checks the offset against the
// block's size; a read past the end yields zero and marks the reader as overrun.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t u8(std::size_t offset) const
    {
        if (!fits(offset, 1)) {
            return 0;
        }
        return m_bytes[offset];
    }

    std::int32_t i32(std::size_t offset) const
    {
        if (!fits(offset, 4)) {
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | m_bytes[offset + static_cast<std::size_t>(i)];
        }
        return static_cast<std::int32_t>(v);
    }

    double f64(std::size_t offset) const
    {
        if (!fits(offset, 8)) {
            return 0.0;
        }
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) {
            v = (v << 8) | m_bytes[offset + static_cast<std::size_t>(i)];
        }
        return std::bit_cast<double>(v);
    }

    void copy(std::size_t offset, std::span<std::uint8_t> out) const
    {
        if (!fits(offset, out.size())) {
            std::memset(out.data(), 0, out.size());
            return;
        }
        std::memcpy(out.data(), m_bytes.data() + offset, out.size());
    }

    bool overrun() const { return m_overrun; }

private:
    bool fits(std::size_t offset, std::size_t size) const
    {
        if (offset > m_bytes.size() || size > m_bytes.size() - offset) {
            m_overrun = true;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    mutable bool m_overrun = false;
};
