// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct _XDisplay;

// The X display the program's windows live on; nullptr on any other window system.
_XDisplay* qtX11Display();
