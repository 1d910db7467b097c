// SPDX-License-Identifier: GPL-3.0-or-later
#include "PeerUser.h"

#include <sys/socket.h>
#include <unistd.h>

bool peerIsSameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // SO_PEERCRED gives the credentials of the connected peer; a negative fd, a failed call or a
    // short reply all count as not the same user.
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) {
        return false;
    }
    return peer.uid == getuid();
}
