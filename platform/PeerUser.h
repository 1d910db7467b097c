// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the process at the other end of the connected local socket `fd` runs as this process's
// user. False when that cannot be told.
bool peerIsSameUser(int fd);
