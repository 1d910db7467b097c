// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlobalHotKeys.h"

#include "null/NullHotKeys.h"
#include "x11/X11HotKeys.h"

#include <QGuiApplication>

std::unique_ptr<GlobalHotKeys> createGlobalHotKeys()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->display()) {
            return std::make_unique<X11HotKeys>(x11->display());
        }
    }
    return std::make_unique<NullHotKeys>();
}
