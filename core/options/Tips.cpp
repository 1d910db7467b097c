// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/Tips.h"

#include <algorithm>
#include <cstdlib>

TipText splitTip(const std::string& entry)
{
    TipText tip;
    const std::size_t dot = entry.find('.');
    std::size_t bodyStart = 1;
    if (dot != std::string::npos) {
        tip.title = entry.substr(0, dot);
        bodyStart = dot + 2;
    }
    if (bodyStart < entry.size()) {
        for (char c : entry.substr(bodyStart)) {
            if (c == '|') {
                tip.body += "\r\n";
            } else {
                tip.body += c;
            }
        }
    }
    return tip;
}

TipRotation::TipRotation(int areaWidth, int areaHeight, int startLeft, int startTop)
    : m_areaWidth(areaWidth), m_areaHeight(areaHeight), m_left(startLeft), m_top(startTop)
{
    m_schemes.fill(-1);
}

TipRotation::Step TipRotation::next(std::mt19937& random)
{
    m_index = m_index + 1 >= tipCount ? 0 : m_index + 1;
    const bool clear = m_index == 0;
    if (clear) {
        m_schemes.fill(-1);
    }

    std::uniform_int_distribution<int> schemes(0, tipCount - 1);
    int scheme = 0;
    do {
        scheme = schemes(random);
    } while (std::find(m_schemes.begin(), m_schemes.end(), scheme) != m_schemes.end());
    m_schemes[static_cast<std::size_t>(m_index)] = scheme;

    // 4 <= top < height - note - 4, and the same across; an area too small for the range keeps 4.
    const int lastTop = std::max(4, m_areaHeight - noteHeight - 5);
    const int lastLeft = std::max(4, m_areaWidth - noteWidth - 5);
    std::uniform_int_distribution<int> tops(4, lastTop);
    std::uniform_int_distribution<int> lefts(4, lastLeft);
    // With a range twice the distance, one of its ends is always far enough from any place in it.
    const bool roomToMove = lastTop - 4 >= 32 || lastLeft - 4 >= 160;
    int top = 0;
    int left = 0;
    do {
        top = tops(random);
        left = lefts(random);
    } while (roomToMove && std::abs(top - m_top) < 16 && std::abs(left - m_left) < 80);
    m_top = top;
    m_left = left;
    return {m_index, clear, scheme, left, top};
}
