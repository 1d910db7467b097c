// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/FadeDriver.h"

#include "model/NoteList.h"
#include "schedule/FadeArithmetic.h"
#include "settings/Settings.h"
#include "sticker/StickerList.h"

#include <QCursor>
#include <QRecursiveMutex>

namespace {
// A pause between passes makes a fade visible: about a second for a small sticker.
constexpr int passIntervalMs = 20;
} // namespace

// The pass timer is only prepared here; schedule() starts it when a fade begins and pass() stops
// it.
FadeDriver::FadeDriver(StickerList& stickers, Settings& mv, QRecursiveMutex& lock)
    : m_stickers(stickers), settings(mv), m_lock(lock)
{
    m_passes.setInterval(passIntervalMs);
    connect(&m_passes, &QTimer::timeout, this, &FadeDriver::pass);
}

void FadeDriver::schedule()
{
    // Without alpha chosen in the settings and supported by the platform, nothing fades and idle
    // seconds are not counted either.
    if (!settings.useAlpha || !settings.alphaAvailable) {
        return;
    }
    QMutexLocker lock(&m_lock);
    bool fading = false;
    const QPoint mouse = QCursor::pos();
    for (const auto& entry : m_stickers.entries()) {
        NoteWindow& window = *entry->window;
        // The count stops at fadeDelayTicks, so the equality test below starts a sticker's fade on
        // one tick only.
        if (entry->fadeState == 1 && entry->idleSeconds < Settings::fadeDelayTicks) {
            ++entry->idleSeconds;
        }
        // Hidden, VIP, blocked and closing stickers keep their idle count but are never brought
        // back or faded here.
        if (window.stored == nullptr || window.stored->shown == 0 || window.note.vip != 0 ||
            window.fadeBlocked || window.closingState != NoteWindow::Open) {
            continue;
        }
        const Note& n = window.note;
        // The test includes the note's edges: a pointer exactly on left + width still counts as
        // inside.
        const bool inside = mouse.x() >= n.left && mouse.x() <= n.left + n.width && mouse.y() >= n.top &&
                            mouse.y() <= n.top + n.height;
        if (inside) {
            entry->idleSeconds = 0;
            // A sticker that is fading, faded or not marked hovered is brought back to the upper
            // level.
            if (entry->fadeState != 1 || !window.hovered) {
                m_stickers.mouseOver(window);
            }
        } else if (entry->fadeState == 1 && entry->idleSeconds == Settings::fadeDelayTicks) {
            // Each fade starts from maxAlpha with a step derived from the sticker's size.
            entry->fadeState = -1;
            fading = true;
            window.opacity = settings.maxAlpha;
            entry->fadeStep =
                fadeStep(n.width, n.height, settings.screenArea, settings.alphaStep, settings.fadeSpeed);
        }
    }
    if (fading && !m_passes.isActive()) {
        m_passes.start();
    }
}

void FadeDriver::pass()
{
    QMutexLocker lock(&m_lock);
    int stillFading = 0;
    for (const auto& entry : m_stickers.entries()) {
        if (entry->fadeState != -1) {
            continue;
        }
        NoteWindow& window = *entry->window;
        // Clearing hovered makes schedule() call mouseOver() again if the pointer comes back
        // during the fade.
        window.hovered = false;
        // Clamping at minAlpha makes the last step land exactly on the lower level.
        window.opacity = std::max(window.opacity - entry->fadeStep, static_cast<float>(settings.minAlpha));
        window.applyOpacity();
        // The test uses the opacity the window actually shows, not the raw float.
        if (appliedOpacity(window.opacity) <= settings.minAlpha) {
            entry->fadeState = 0;
            window.faded = true;
        } else {
            ++stillFading;
        }
    }
    if (stillFading == 0) {
        m_passes.stop();
    }
}
