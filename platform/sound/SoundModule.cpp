// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry point. The program loads the module for its first sound, so that a
// start goes without Qt Multimedia and the many libraries it brings (see ModuleSoundPlayer).
#include "QtSoundPlayer.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundPlayer* memvaraCreateSoundPlayer()
{
    return new QtSoundPlayer();
}
