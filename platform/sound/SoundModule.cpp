// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's entry points. The program loads the module soon after its start, so that the
// start goes without Qt Multimedia and the many libraries it brings (see ModuleSoundPlayer).
#include "QtSoundPlayer.h"

#include <QtGlobal>

// The program takes only a module of its own version: the player is handed over as a C++ object.
extern "C" Q_DECL_EXPORT const char* memvaraSoundModuleVersion()
{
    return MEMVARA_VERSION;
}

extern "C" Q_DECL_EXPORT SoundPlayer* memvaraCreateSoundPlayer()
{
    return new QtSoundPlayer();
}
