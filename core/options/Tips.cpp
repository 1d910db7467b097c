// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/Tips.h"

#include "text/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

TipText splitTip(const std::string& entry, int codePage)
{
    // Where each whole character starts: a double-byte character's second byte may be '|' (Big5
    // "會" is B7 7C), and must neither end a line nor be cut off its first byte.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < entry.size();) {
        starts.push_back(at);
        const bool pair = isLeadByte(static_cast<unsigned char>(entry[at]), codePage) && at + 1 < entry.size();
        at += pair ? 2 : 1;
    }
    starts.push_back(entry.size());
    const auto isChar = [&](std::size_t i, char c) { return starts[i + 1] - starts[i] == 1 && entry[starts[i]] == c; };
    const std::size_t chars = starts.size() - 1;

    TipText tip;
    std::size_t bodyChar = 1;
    for (std::size_t i = 0; i < chars; ++i) {
        if (isChar(i, '.')) {
            tip.title = entry.substr(0, starts[i]);
            bodyChar = i + 2;
            break;
        }
    }
    for (std::size_t i = bodyChar; i < chars; ++i) {
        if (isChar(i, '|')) {
            tip.body += "\r\n";
        } else {
            tip.body.append(entry, starts[i], starts[i + 1] - starts[i]);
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
