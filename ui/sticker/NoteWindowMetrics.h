// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measures of a sticker's frame and button row, shared by the files of NoteWindow.
namespace NoteWindowMetrics {
inline constexpr int borderWidth = 3;
inline constexpr int bevelWidth = 1;
inline constexpr int buttonRow = 22;
inline constexpr int buttonSize = 18;
// How far in from the edge a press takes the frame to size the sticker.
inline constexpr int frameGrip = 4;
} // namespace NoteWindowMetrics
