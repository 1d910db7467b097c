#include "sticker/FadeDriver.h"

#include "model/TNote.h"
#include "schedule/FadeArithmetic.h"
#include "settings/MVARS.h"
#include "sticker/StickerList.h"

#include <QCursor>
#include <QRecursiveMutex>

namespace {
// A pause between passes makes a fade visible: about a second for a small sticker.
constexpr int passIntervalMs = 20;
} // namespace

FadeDriver::FadeDriver(StickerList& stickers, MVARS& mv, QRecursiveMutex& lock)
    : m_stickers(stickers), MV(mv), m_lock(lock)
{
    m_passes.setInterval(passIntervalMs);
    connect(&m_passes, &QTimer::timeout, this, &FadeDriver::pass);
}

void FadeDriver::schedule()
{
    if (!MV.useAlpha || !MV.alphaAvailable) {
        return;
    }
    QMutexLocker lock(&m_lock);
    const QPoint mouse = QCursor::pos();
    for (const auto& entry : m_stickers.entries()) {
        NoteWindow& window = *entry->window;
        if (entry->fadeState == 1 && entry->idleSeconds < MVARS::fadeDelayTicks) {
            ++entry->idleSeconds;
        }
        if (window.stored == nullptr || window.stored->shown == 0 || window.note.vip != 0 ||
            window.fadeBlocked || window.closingState != NoteWindow::Open) {
            continue;
        }
        const One_Note& n = window.note;
        const bool inside = mouse.x() >= n.left && mouse.x() <= n.left + n.width && mouse.y() >= n.top &&
                            mouse.y() <= n.top + n.height;
        if (inside) {
            entry->idleSeconds = 0;
            if (entry->fadeState != 1 || !window.hovered) {
                m_stickers.mouseOver(window);
            }
        } else if (entry->fadeState == 1 && entry->idleSeconds == MVARS::fadeDelayTicks) {
            entry->fadeState = -1;
            MV.fadeRunning = true;
            window.opacity = MV.maxAlpha;
            entry->fadeStep = fadeStep(n.width, n.height, MV.screenArea, MV.alphaStep, MV.fadeSpeed);
        }
    }
    if (MV.fadeRunning && !m_passes.isActive()) {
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
        window.hovered = false;
        window.opacity = std::max(window.opacity - entry->fadeStep, static_cast<float>(MV.minAlpha));
        window.applyOpacity();
        if (appliedOpacity(window.opacity) <= MV.minAlpha) {
            entry->fadeState = 0;
            window.faded = true;
        } else {
            ++stillFading;
        }
    }
    if (stillFading == 0) {
        MV.fadeRunning = false;
        m_passes.stop();
    }
}
