// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtScreenAreas.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Returned whole, or as its size, whenever Qt reports no primary screen.
constexpr ScreenRect noScreen{0, 0, 1024, 768};

ScreenRect workAreaOf(const QScreen& screen)
{
    // availableGeometry leaves out panels and docks and is in desktop coordinates, so x and y can
    // be nonzero, for instance on a screen right of the primary one.
    const QRect area = screen.availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

} // namespace

AreaSize QtScreenAreas::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The full geometry, panels included, unlike workArea().
    return screen != nullptr ? AreaSize{screen->geometry().width(), screen->geometry().height()}
                             : noScreen.size();
}

ScreenRect QtScreenAreas::workArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? workAreaOf(*screen) : noScreen;
}

std::vector<ScreenRect> QtScreenAreas::workAreas() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) {
        return {noScreen};
    }
    // The primary comes first; the others follow in Qt's order, with the primary skipped by
    // pointer so it is not listed twice.
    std::vector<ScreenRect> areas{workAreaOf(*primary)};
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            areas.push_back(workAreaOf(*screen));
        }
    }
    return areas;
}
