// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowOpacity.h"

#include <QGuiApplication>

bool windowOpacityAvailable()
{
    const QString platform = QGuiApplication::platformName();
    // Qt names its X11 platform "xcb" and its Wayland ones "wayland..."; any other name, such as
    // offscreen or minimal, gives false.
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
