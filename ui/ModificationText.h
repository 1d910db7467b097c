// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A note's modification date-time (days since 30 December 1899) as the user's locale writes it:
// the short date, a blank and the long time.
QString modificationText(double modDate);
