// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program's own per-note fields, kept in the record's third spare text (which every reader of
// the file carries unchanged) as one short ASCII line: the prefix "MVL1" and then ` key=value`
// pairs. Keys are lowercase letters, digits and '-'; a value's bytes other than letters, digits
// and "._:/+-" are written as %XX. Keys the program does not know are carried as they are.
class NoteFields
{
public:
    static constexpr std::string_view prefix = "MVL1";

    // The fields of a spare text: none for an empty text; nullopt for a text that is not such a
    // line (someone else's text, or a damaged line), which is then to be left alone.
    static std::optional<NoteFields> read(std::string_view line);
    // The line; empty when there are no fields.
    std::string line() const;

    bool has(std::string_view key) const;
    // The value of `key`, empty when the key is not there.
    std::string value(std::string_view key) const;
    // Sets `key` (lowercase letters, digits, '-') in its place, or at the end when new.
    void set(std::string_view key, std::string_view value);
    void erase(std::string_view key);
    bool empty() const { return m_pairs.empty(); }

    bool operator==(const NoteFields&) const = default;

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
};
