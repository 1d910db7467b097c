#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A fixed-width, NUL-terminated text field of the stored note: at most N - 1 bytes of text.
// Bytes after the terminator are carried unchanged while the text stays the same, so that a record
// read and written again keeps its bytes; a changed text zeroes the rest of the field, so nothing
// deleted lingers in the file.
template <std::size_t N> struct TextField
{
    static constexpr std::size_t size = N;
    std::array<std::uint8_t, N> bytes{};

    std::string str() const { return std::string(view()); }

    // The text up to its terminator, without a copy; valid while the field lives unchanged.
    std::string_view view() const
    {
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        return std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<std::size_t>(end - bytes.begin()));
    }

    // Stores `text` cut to N - 1 bytes (callers cut at a whole character first) and terminated.
    void assign(std::string_view text)
    {
        const std::size_t n = std::min(text.size(), N - 1);
        if (str() == text.substr(0, n)) {
            return;
        }
        std::copy_n(text.begin(), n, bytes.begin());
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), std::uint8_t{0});
    }

    void clear() { assign({}); }
    bool empty() const { return bytes[0] == 0; }

    // Makes the field safe to read as a C string, whatever the file held.
    void terminate() { bytes[N - 1] = 0; }

    bool operator==(const TextField&) const = default;
};
