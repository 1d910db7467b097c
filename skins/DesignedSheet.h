// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinDesign.h"

#include <QImage>

// The 308 x 90 skin sheet of a design, laid out as SkinSheet says, with magenta wherever the
// sheet is transparent.
QImage designedSheet(const SkinDesign& design);
