// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnshiftedKey.h"

#include "x11/X11UnshiftedKey.h"

#include <QGuiApplication>

std::uint32_t unshiftedKeysym(std::uint32_t keycode, std::uint32_t state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return 0;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return 0;
    }
    return x11UnshiftedKeysym(x11->display(), keycode, state);
}
