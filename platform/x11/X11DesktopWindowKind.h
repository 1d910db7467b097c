// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct _XDisplay;

// Before `window` is mapped: window type NORMAL, no WM_TRANSIENT_FOR, and the states
// SKIP_TASKBAR, SKIP_PAGER and, when `onTop`, ABOVE (replacing what the states held).
void prepareX11DesktopWindow(_XDisplay* display, unsigned long window, bool onTop);

// Asks the window manager to add or remove the ABOVE state of the mapped `window`.
void setX11WindowAbove(_XDisplay* display, unsigned long window, bool onTop);
