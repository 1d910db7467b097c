// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"

#include <optional>
#include <string>
#include <string_view>

// What one xpad info file says (its `key value` lines).
struct XpadInfo
{
    int width = 200;
    int height = 200;
    int x = 0;
    int y = 0;
    bool hidden = false;
    bool followColor = false;
    std::optional<ImportColor> back;
    std::optional<ImportColor> text;
    std::string content; // the name of the content file, beside the info file
};

// Reads an info file; nothing when a known key has a value that cannot be right (which the
// message in `error` names). Unknown keys are ignored; the colour keys of xpad 4.2 and older
// (back_red ... 0..65535) count when the newer `back`/`text` are absent.
std::optional<XpadInfo> parseXpadInfo(std::string_view bytes, std::string& error);

// A content file's text without xpad's formatting tags (each wrapped in U+E000).
std::string stripXpadTags(std::string_view content);

// Reads an xpad folder: every info-* file (not those ending in '~') with its content file and,
// for pads that follow the default colours, the default-style file; each only when it is a regular
// file, never through a symbolic link. A pad that cannot be read is skipped and named in `skipped`;
// a folder that cannot be read at all, or holds more pads or text than one import takes, gives
// `error` and no notes.
ImportRead readXpadFolder(const std::string& folder);
