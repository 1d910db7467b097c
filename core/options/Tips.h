// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <random>
#include <string>

// A tip of the About page: a feature text of the language tables as a title and a body.
struct TipText
{
    std::string title;
    std::string body;
};

// "Options. All settings|in one place" gives the title "Options" and the body "All settings",
// CR LF, "in one place": the title ends before the first '.', the body starts two characters after
// it. A text without '.' has no title and loses its first character. Works on the table's bytes,
// counting whole characters of their code page `codePage`.
TipText splitTip(const std::string& entry, int codePage);

// Which tip comes next on the About page, in which colour scheme and where. Nine tips make a
// cycle; each tip of a cycle takes a scheme no other tip of the cycle has, and lands clearly away
// from the one before.
class TipRotation
{
public:
    static constexpr int tipCount = 9;
    static constexpr int noteWidth = 230;
    static constexpr int noteHeight = 161;

    // The tips area's size, and where the tip note was before the first tip.
    TipRotation(int areaWidth, int areaHeight, int startLeft, int startTop);

    struct Step
    {
        int index;  // the tip to show, 0..8
        bool clear; // a new cycle: the area is cleared before the tip is drawn
        int scheme; // colour scheme 0..8
        int left;
        int top;
    };

    // The next tip will be the first of a fresh cycle.
    void restart() { m_index = -1; }
    Step next(std::mt19937& random);
    int index() const { return m_index; }

private:
    int m_areaWidth;
    int m_areaHeight;
    int m_left;
    int m_top;
    int m_index = -1;
    std::array<int, tipCount> m_schemes{};
};
