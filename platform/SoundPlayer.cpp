// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundPlayer.h"

// Defined here so that the vtable is emitted in one object file only.
SoundPlayer::~SoundPlayer() = default;
