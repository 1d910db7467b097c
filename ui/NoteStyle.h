// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FontDescription.h"

#include <QColor>
#include <QFont>

#include <cstdint>

// A stored colour (red + 256 x green + 65536 x blue) as Qt sees it.
QColor colorOf(std::uint32_t color);
// A stored font description as a Qt font; sizes outside what can be shown are pulled in.
QFont fontOf(const FontDescription& spec);
