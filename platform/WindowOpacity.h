// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether windows can be made partly transparent here: true on real window systems (X11,
// Wayland), false where the platform has no such thing (offscreen, minimal).
bool windowOpacityAvailable();
