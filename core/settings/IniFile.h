// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A Windows-style INI file over byte strings: section and key names compare without regard to
// (ASCII) case, names and values are trimmed, lines starting with ';' are comments, the first of
// duplicate sections or keys wins. Writing a key keeps every other line of the file as it was,
// appends a missing key at the end of its section and a missing section at the end of the file.
class IniFile
{
public:
    static IniFile parse(std::span<const std::uint8_t> bytes);
    // A missing or unreadable file gives an empty INI file.
    static IniFile load(const std::string& path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // Every key of the section with its value, in file order, duplicates included.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal, or hexadecimal with a leading "$" or "0x"; anything else gives `fallback`.
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool readFlag(std::string_view section, std::string_view key, bool fallback) const;
    // Accepts '.' and ',' as the decimal separator; "nan", "inf" and numbers beyond a float give
    // `fallback`.
    float readFloat(std::string_view section, std::string_view key, float fallback) const;
    // Pairs of hexadecimal digits; reading stops at the first pair that is not one.
    std::string readHexBytes(std::string_view section, std::string_view key) const;

    // A value with blanks at its edges, or wrapped in quotes, is written inside double quotes so
    // that it reads back unchanged.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInt(std::string_view section, std::string_view key, std::int32_t value);
    void writeFlag(std::string_view section, std::string_view key, bool value);
    // Shortest text that reads back as the same float, with ',' when `decimalSeparator` is one and
    // '.' otherwise.
    void writeFloat(std::string_view section, std::string_view key, float value, char decimalSeparator);
    void writeHexBytes(std::string_view section, std::string_view key, std::string_view bytes);

    // The file's text with CR LF line ends.
    std::vector<std::uint8_t> serialize() const;
    // Saves crash-safely; the codes are those of saveFileSafely.
    int save(const std::string& path) const;

private:
    struct Line
    {
        std::string key; // empty for a comment or a blank line
        std::string value;
        std::string raw;
    };
    struct Section
    {
        std::string name; // empty for the lines before the first section
        std::vector<Line> lines;
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> m_sections;
};
