// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteFields.h"

#include <algorithm>

namespace {

// Uppercase letters are not key characters, so "Mod-text" is rejected.
bool isKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Neither '%' nor space is plain. So '%' in a line always starts an escape, and a space only ever
// separates pairs.
bool isPlainValueChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._:/+-").find(c) != std::string_view::npos;
}

// Only uppercase hex digits count, matching encodeValue. So "%2f" is rejected and each value has
// exactly one written form.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> decodeValue(std::string_view text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isPlainValueChar(c)) {
            value += c;
            continue;
        }
        // A '%' needs two more bytes after it: "%4" at the end fails. Any other byte outside the
        // plain set fails the whole value.
        if (c != '%' || i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        value += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return value;
}

// Bytes go through unsigned char, so both nibbles stay in 0..15. For example "a b" becomes
// "a%20b".
std::string encodeValue(std::string_view value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : value) {
        if (isPlainValueChar(c)) {
            text += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            text += '%';
            text += digits[byte >> 4];
            text += digits[byte & 0x0F];
        }
    }
    return text;
}

bool validKey(std::string_view key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), isKeyChar);
}

} // namespace

// The format is strict: the prefix, then each pair after exactly one space. Two spaces in a row
// give a pair without '=', and a key seen twice fails the whole line. A line that is only the
// prefix reads as no fields.
std::optional<NoteFields> NoteFields::read(std::string_view line)
{
    NoteFields fields;
    if (line.empty()) {
        return fields;
    }
    if (line.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(prefix.size());
    while (!rest.empty()) {
        if (rest.front() != ' ') {
            return std::nullopt;
        }
        rest.remove_prefix(1);
        // find gives npos for the last pair, and min turns that into the rest's length.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view pair = rest.substr(0, end);
        rest.remove_prefix(end);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || !validKey(pair.substr(0, equals))) {
            return std::nullopt;
        }
        const std::string_view key = pair.substr(0, equals);
        // An empty value ("k=") decodes to an empty string and is accepted.
        const std::optional<std::string> value = decodeValue(pair.substr(equals + 1));
        if (!value || fields.has(key)) {
            return std::nullopt;
        }
        fields.m_pairs.emplace_back(std::string(key), *value);
    }
    return fields;
}

// With no pairs the result is empty rather than the bare prefix, and read() of an empty line gives
// back an empty set again.
std::string NoteFields::line() const
{
    if (m_pairs.empty()) {
        return {};
    }
    std::string text(prefix);
    for (const auto& [key, value] : m_pairs) {
        text += ' ';
        text += key;
        text += '=';
        text += encodeValue(value);
    }
    return text;
}

bool NoteFields::has(std::string_view key) const
{
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const auto& p) { return p.first == key; });
}

std::string NoteFields::value(std::string_view key) const
{
    const auto found = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const auto& p) { return p.first == key; });
    return found == m_pairs.end() ? std::string() : found->second;
}

// An invalid key is dropped silently, so line() never writes a key that read() would reject. The
// value needs no check, since encodeValue escapes every byte outside the plain set.
void NoteFields::set(std::string_view key, std::string_view value)
{
    if (!validKey(key)) {
        return;
    }
    const auto found = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const auto& p) { return p.first == key; });
    if (found != m_pairs.end()) {
        found->second = value;
    } else {
        m_pairs.emplace_back(std::string(key), std::string(value));
    }
}

void NoteFields::erase(std::string_view key)
{
    // Erasing a key that is not there leaves the pairs unchanged.
    std::erase_if(m_pairs, [&](const auto& p) { return p.first == key; });
}
