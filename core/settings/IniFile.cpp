// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The six characters std::isspace accepts in the C locale, listed by hand so trimming does not
// depend on the current locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Strips both ends; a value that is all blanks becomes empty, and lookups treat an empty key as no
// key.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also requires equal lengths, so "Key" never matches "Keys".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A value wrapped in matching quotes is read without them, as the Windows reader does.
std::string_view unquote(std::string_view v)
{
    // A single quote character, or quotes that differ at the two ends, is returned unchanged: '"x'
    // stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Gives 0 to 15 for a digit of either case and -1 for anything else; readHexBytes stops at the
// first -1.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Worked cases: "$1F" gives 31, "0x10" gives 16, " -7 " gives -7; "0x" alone is not taken as hex
// (size must exceed 2) and then fails as decimal, and "$" alone fails as empty.
std::optional<std::int32_t> parseInt(std::string_view text)
{
    text = trim(text);
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
        base = 16;
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    if (base == 16) {
        // Parsed into 64 bits so that any text up to FFFFFFFF is accepted before the range check;
        // a '-' fails here because from_chars for an unsigned type takes no sign.
        std::uint64_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
        if (ec != std::errc() || end != text.data() + text.size() || v > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        // Hexadecimal text names the 32 bits, so $FFFFFFFF is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    // One sign at most: "+-5" is not a number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // std::from_chars accepts '-' but not '+', so one leading '+' is removed by hand.
        text.remove_prefix(1);
    }
    // Parsed into 64 bits so that "2147483648" is caught by the range check instead of wrapping;
    // text beyond even 64 bits fails with an error code.
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || end != text.data() + text.size() ||
        v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

} // namespace

IniFile IniFile::parse(std::span<const std::uint8_t> bytes)
{
    IniFile ini;
    ini.m_sections.push_back(Section{});
    // Splits at '\n' and drops one '\r' per line, so LF and CR LF files read alike; a final '\n'
    // adds no empty line. Slot 0 always exists and takes the lines before the first header.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // The raw text keeps its own blanks so that untouched lines serialize back byte for byte.
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        const std::string_view line = trim(raw);
        // Text after ']' is ignored, so "[Main] ; note" names "Main"; a '[' line with no ']' falls
        // through and is kept as an ordinary line.
        if (line.size() >= 2 && line.front() == '[') {
            const auto close = line.find(']');
            if (close != std::string_view::npos) {
                ini.m_sections.push_back(Section{std::string(trim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        // Every line that is not a header is kept; comments and blank lines keep an empty key and
        // survive serialize through raw.
        Line entry{{}, {}, std::string(raw)};
        const auto eq = line.find('=');
        // A line starting with '=' has no key; the value is split at the first '=', so "a=b=c"
        // gives the value "b=c".
        if (!line.empty() && line.front() != ';' && eq != std::string_view::npos && eq > 0) {
            entry.key = std::string(trim(line.substr(0, eq)));
            entry.value = std::string(unquote(trim(line.substr(eq + 1))));
        }
        ini.m_sections.back().lines.push_back(std::move(entry));
    }
    return ini;
}

IniFile IniFile::load(const std::string& path)
{
    const FileReadResult file = readFileBytes(path);
    // Read errors are not checked; parse works with whatever bytes come back.
    return parse(file.bytes);
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    // The lines before the first section header belong to no section and are never found.
    for (std::size_t i = 1; i < m_sections.size(); ++i) {
        // The first match wins, so a later section of the same name is never read or written.
        if (sameName(m_sections[i].name, name)) {
            return &m_sections[i];
        }
    }
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(std::string_view name)
{
    // m_sections is empty only for an IniFile that was never parsed; the nameless slot is added
    // first so that a new named section does not land at index 0, which findSection skips.
    if (m_sections.empty()) {
        m_sections.push_back(Section{});
    }
    if (const Section* found = findSection(name)) {
        return const_cast<Section&>(*found);
    }
    // A missing section is appended at the end of the file; serialize puts a blank line before its
    // header.
    m_sections.push_back(Section{std::string(name), {}});
    return m_sections.back();
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section) != nullptr;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> result;
    if (const Section* s = findSection(section)) {
        for (const Line& line : s->lines) {
            // Comments and blank lines have no key and are skipped.
            if (!line.key.empty()) {
                result.emplace_back(line.key, line.value);
            }
        }
    }
    return result;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    if (s == nullptr) {
        return std::nullopt;
    }
    for (const Line& line : s->lines) {
        // The first matching key in the section wins.
        if (!line.key.empty() && sameName(line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    auto v = value(section, key);
    return v ? *v : std::string(fallback);
}

std::int32_t IniFile::readInt(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    const auto v = value(section, key);
    if (!v) {
        return fallback;
    }
    // A value that is present but not a number also gives `fallback`, e.g. "abc".
    return parseInt(*v).value_or(fallback);
}

bool IniFile::readFlag(std::string_view section, std::string_view key, bool fallback) const
{
    // Any nonzero number reads as true, "2" and "$FF" included; text that is not a number gives
    // `fallback`.
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

float IniFile::readFloat(std::string_view section, std::string_view key, float fallback) const
{
    const auto v = value(section, key);
    if (!v) {
        return fallback;
    }
    std::string text(trim(*v));
    // "1,5" becomes "1.5" and reads as 1.5; "1,234.5" becomes "1.234.5", which does not parse to
    // its end and gives `fallback`.
    std::replace(text.begin(), text.end(), ',', '.');
    float result = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // "nan" and "inf" parse, but no setting means them.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) {
        return fallback;
    }
    return result;
}

std::string IniFile::readHexBytes(std::string_view section, std::string_view key) const
{
    const std::string text = readString(section, key, "");
    std::string bytes;
    // The loop needs two characters per byte, so an odd last digit is dropped: "A5F" gives the
    // single byte 165.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            break;
        }
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Blanks at the edges, or quotes around the whole value, would be lost on reading unless the
    // value is quoted.
    const bool quoted =
        !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || unquote(value) != value);
    const auto rawLine = [&](std::string_view name) {
        // An unquoted value gets an empty raw, which serialize rebuilds as key=value; a quoted one
        // carries its whole line in raw.
        return quoted ? std::string(name) + "=\"" + std::string(value) + "\"" : std::string();
    };
    Section& s = sectionFor(section);
    for (Line& line : s.lines) {
        if (!line.key.empty() && sameName(line.key, key)) {
            line.value = std::string(value);
            // The key keeps its spelling from the file, and raw must be reset because the old raw
            // still holds the old value.
            line.raw = rawLine(line.key);
            return;
        }
    }
    // New keys go after the section's last key, ahead of any blank lines that separate sections.
    auto insertAt = s.lines.end();
    // With lines [a=1, ";c", "", ""] the new key goes before the two blank lines and after the
    // comment; a comment line stops the walk because its raw is not blank.
    while (insertAt != s.lines.begin() && std::prev(insertAt)->key.empty() &&
           trim(std::prev(insertAt)->raw).empty()) {
        --insertAt;
    }
    s.lines.insert(insertAt, Line{std::string(key), std::string(value), rawLine(key)});
}

void IniFile::writeInt(std::string_view section, std::string_view key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeFlag(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(std::string_view section, std::string_view key, float value, char decimalSeparator)
{
    char buffer[64];
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // float; if it fails the text is empty.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Readers know only these two separators; any other (an Arabic one cannot even be one byte)
    // is written as '.'.
    if (decimalSeparator == ',') {
        // Only '.' is replaced, so a value such as "1e+20" is unchanged.
        std::replace(text.begin(), text.end(), '.', ',');
    }
    writeString(section, key, text);
}

void IniFile::writeHexBytes(std::string_view section, std::string_view key, std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // High half first in uppercase, so byte 165 is written as "A5", which readHexBytes reads
        // back as 165.
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    writeString(section, key, text);
}

std::vector<std::uint8_t> IniFile::serialize() const
{
    std::string out;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        if (i > 0) {
            // No blank line goes between the nameless lines and the first header (i is 1); later
            // headers get one unless the text already ends with an empty line, so preserved blank
            // lines are not doubled.
            const bool endsWithBlankLine = out.size() >= 4 && out.compare(out.size() - 4, 4, "\r\n\r\n") == 0;
            if (i > 1 && !endsWithBlankLine) {
                out += "\r\n";
            }
            out += "[" + s.name + "]\r\n";
        }
        for (const Line& line : s.lines) {
            // A key line with an empty raw is rebuilt from key and value; a line with neither
            // becomes an empty line.
            out += line.raw.empty() && !line.key.empty() ? line.key + "=" + line.value : line.raw;
            out += "\r\n";
        }
    }
    return {out.begin(), out.end()};
}

int IniFile::save(const std::string& path) const
{
    // The result is passed through from saveFileSafely.
    return saveFileSafely(path, serialize());
}
