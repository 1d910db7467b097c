// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/ZeroTail.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A fixed-width, NUL-terminated text field of the stored note: at most N - 1 bytes of text.
// Bytes after the terminator are carried unchanged while the text stays the same, so that a record
// read and written again keeps its bytes; a changed text zeroes the rest of the field, so nothing
// deleted lingers in the file.
//
// In memory the field holds its bytes only up to the last one that is not 0: the rest of the field
// is zeros, which most notes' fields are almost entirely.
template <std::size_t N> class TextField
{
public:
    static constexpr std::size_t size = N;

    std::string str() const { return std::string(view()); }

    // The text up to its terminator, without a copy; valid while the field lives unchanged.
    std::string_view view() const
    {
        const std::string_view held(m_held);
        return held.substr(0, held.find('\0'));
    }

    // Stores `text` cut to N - 1 bytes (callers cut at a whole character first) and terminated.
    void assign(std::string_view text)
    {
        const std::string_view cut = text.substr(0, std::min(text.size(), N - 1));
        if (str() == cut) {
            return;
        }
        m_held.assign(cut);
        trim();
    }

    void clear() { assign({}); }
    bool empty() const { return m_held.empty() || m_held.front() == '\0'; }

    // Makes the field safe to read as a C string, whatever the file held.
    void terminate()
    {
        if (m_held.size() == N) {
            m_held.back() = '\0';
            trim();
        }
    }

    // The whole field as stored.
    void copyTo(std::span<std::uint8_t, N> out) const
    {
        const auto end = std::copy(m_held.begin(), m_held.end(), out.begin());
        std::fill(end, out.end(), std::uint8_t{0});
    }
    void copyFrom(std::span<const std::uint8_t, N> in)
    {
        m_held.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(lengthWithoutZeroTail(in)));
    }

    bool operator==(const TextField&) const = default;

private:
    void trim()
    {
        const auto last = m_held.find_last_not_of('\0');
        m_held.resize(last == std::string::npos ? 0 : last + 1);
    }

    // The field's bytes up to its last byte that is not 0.
    std::string m_held;
};
