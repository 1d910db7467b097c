// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The built-in English texts, indexed as in every language file. Unlisted indices are empty; the
// display names of the other languages are bytes in their own code page.
inline constexpr std::size_t builtInDialogCount = 104;
inline constexpr std::size_t builtInCaptionCount = 402;
inline constexpr std::size_t builtInTextCount = 110;

const std::vector<std::string>& builtInDialogs();
const std::vector<std::string>& builtInCaptions();
const std::vector<std::string>& builtInTexts();
