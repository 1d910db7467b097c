/*
 * Both functions ask Qt for the primary screen again on every call and keep only widths and
 * heights, dropping the area's position; when Qt has no primary screen, both return the 1024 x 768
 * fallback.
 */
#include "ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr AreaSize noScreen{1024, 768};
} // namespace

AreaSize currentScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? AreaSize{screen->geometry().width(), screen->geometry().height()} : noScreen;
}

AreaSize currentWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr
               ? AreaSize{screen->availableGeometry().width(), screen->availableGeometry().height()}
               : noScreen;
}
