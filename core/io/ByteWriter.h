// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

// Little-endian writes at fixed offsets of a caller-sized byte block. The caller sizes the block
// for its layout; a write that would not fit is dropped and marks the writer as overrun.
class ByteWriter
{
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : m_bytes(bytes) {}

    void u8(std::size_t offset, std::uint8_t v)
    {
        if (fits(offset, 1)) {
            m_bytes[offset] = v;
        }
    }

    void i32(std::size_t offset, std::int32_t value)
    {
        if (!fits(offset, 4)) {
            return;
        }
        auto v = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i, v >>= 8) {
            m_bytes[offset + i] = static_cast<std::uint8_t>(v & 0xFF);
        }
    }

    void f64(std::size_t offset, double value)
    {
        if (!fits(offset, 8)) {
            return;
        }
        auto v = std::bit_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < 8; ++i, v >>= 8) {
            m_bytes[offset + i] = static_cast<std::uint8_t>(v & 0xFF);
        }
    }

    void copy(std::size_t offset, std::span<const std::uint8_t> in)
    {
        if (fits(offset, in.size())) {
            std::memcpy(m_bytes.data() + offset, in.data(), in.size());
        }
    }

    bool overrun() const { return m_overrun; }

private:
    bool fits(std::size_t offset, std::size_t size)
    {
        if (offset > m_bytes.size() || size > m_bytes.size() - offset) {
            m_overrun = true;
            return false;
        }
        return true;
    }

    std::span<std::uint8_t> m_bytes;
    bool m_overrun = false;
};
