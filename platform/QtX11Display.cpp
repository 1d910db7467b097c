// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtX11Display.h"

#include <QGuiApplication>

_XDisplay* qtX11Display()
{
    // Any platform but xcb answers nullptr without asking for the X11 interface.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface can still be missing, which also gives nullptr.
    return x11 != nullptr ? x11->display() : nullptr;
}
