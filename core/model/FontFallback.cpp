// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FontFallback.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

// Each byte goes to tolower as unsigned char, so bytes above 127 never reach it as negative
// values. Matching on the result is case-blind.
std::string lowered(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool contains(const std::string& haystack, std::string_view needle)
{
    return haystack.find(needle) != std::string::npos;
}

} // namespace

// Substring search on the lowered name, first table word wins: "Comic Sans MS" meets "comic"
// before "sans" and is Casual, and "Courier New" is Mono. "Arial" contains no word and falls
// through to Sans.
FontKind fontKindOf(std::string_view family)
{
    const std::string name = lowered(family);
    // Words checked in order: "sans" must win over "serif" in "Microsoft Sans Serif", and "mono"
    // over "sans" in "DejaVu Sans Mono".
    static constexpr std::array<std::pair<std::string_view, FontKind>, 13> words{{
        {"comic", FontKind::Casual},
        {"mono", FontKind::Mono},
        {"courier", FontKind::Mono},
        {"consol", FontKind::Mono},
        {"fixedsys", FontKind::Mono},
        {"terminal", FontKind::Mono},
        {"sans", FontKind::Sans},
        {"serif", FontKind::Serif},
        {"times", FontKind::Serif},
        {"georgia", FontKind::Serif},
        {"garamond", FontKind::Serif},
        {"palatino", FontKind::Serif},
        {"book antiqua", FontKind::Serif},
    }};
    for (const auto& [word, kind] : words) {
        if (contains(name, word)) {
            return kind;
        }
    }
    return FontKind::Sans;
}

// Each kind yields two faces. Sans and any value outside the enum share the return after the
// switch.
std::vector<std::string_view> fallbackFamilies(FontKind kind)
{
    switch (kind) {
    case FontKind::Casual:
        // The views point at string literals, so they stay valid after the call.
        return {"Comic Neue", "DejaVu Sans"};
    case FontKind::Serif:
        return {"Liberation Serif", "DejaVu Serif"};
    case FontKind::Mono:
        return {"Liberation Mono", "DejaVu Sans Mono"};
    case FontKind::Sans:
        break;
    }
    return {"Liberation Sans", "DejaVu Sans"};
}
