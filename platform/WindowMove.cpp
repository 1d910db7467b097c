// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowMove.h"

#include "QtX11Display.h"
#include "x11/X11WindowMove.h"

#include <QWindow>

namespace {

// Maps Qt's edge flags to an X11 sizing direction: the left or right flag picks the side, and top
// or bottom then picks the corner, so Left|Top gives SizeTopLeft. Without left or right, anything
// lacking the top flag gives SizeBottom, and that includes no edges at all.
X11MoveResize sizingOf(Qt::Edges edges)
{
    const bool top = edges.testFlag(Qt::TopEdge);
    const bool bottom = edges.testFlag(Qt::BottomEdge);
    if (edges.testFlag(Qt::LeftEdge)) {
        return top      ? X11MoveResize::SizeTopLeft
               : bottom ? X11MoveResize::SizeBottomLeft
                        : X11MoveResize::SizeLeft;
    }
    if (edges.testFlag(Qt::RightEdge)) {
        return top      ? X11MoveResize::SizeTopRight
               : bottom ? X11MoveResize::SizeBottomRight
                        : X11MoveResize::SizeRight;
    }
    return top ? X11MoveResize::SizeTop : X11MoveResize::SizeBottom;
}

} // namespace

bool startWindowMove(QWindow& window, QPoint pressedAt)
{
    // On X11 the pressed point goes to the window manager, so the move is measured from where the
    // pointer was pressed. startSystemMove takes no such point.
    if (_XDisplay* display = qtX11Display()) {
        return startX11WindowMoveResize(display, window.winId(), pressedAt.x(), pressedAt.y(),
                                        X11MoveResize::Move);
    }
    // Elsewhere the move starts where the pointer is now.
    return window.startSystemMove();
}

bool startWindowResize(QWindow& window, Qt::Edges edges, QPoint pressedAt)
{
    // As in startWindowMove, X11 gets the pressed point so that the pointer's way since the press
    // counts toward the new size.
    if (_XDisplay* display = qtX11Display()) {
        return startX11WindowMoveResize(display, window.winId(), pressedAt.x(), pressedAt.y(),
                                        sizingOf(edges));
    }
    // Here the sizing starts from the pointer's current position with the same edges.
    return window.startSystemResize(edges);
}
