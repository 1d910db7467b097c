// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The text colour the notes window and the find dialog give their titles, buttons and rows.
inline const QColor navyText(0x00, 0x00, 0x80);
