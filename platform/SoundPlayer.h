// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The one sound channel of the program. Fire and forget: play() returns at once and a new request
// replaces the sound still playing. Nothing is queued and nothing is reported.
class SoundPlayer
{
public:
    virtual ~SoundPlayer();

    // Starts the WAV file at `path` (bytes in the local 8-bit file-name encoding), stopping the
    // sound still playing. An empty path, or a missing, unreadable or non-WAV file, plays nothing.
    virtual void play(const std::string& path) = 0;
};
