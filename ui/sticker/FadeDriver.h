// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class Settings;
class QRecursiveMutex;
class StickerList;

// Fades stickers the mouse has left alone down to the lower opacity. The tick decides once a
// second which stickers start fading; passes then run on the user-interface thread from a short
// timer that stops as soon as nothing fades, so an idle program does no work between ticks.
class FadeDriver : public QObject
{
    Q_OBJECT

public:
    FadeDriver(StickerList& stickers, Settings& settings, QRecursiveMutex& lock);

    // The tick's fade step: counts idle seconds, brings stickers under the mouse back to the
    // upper level and starts fades; starts the passes when something fades.
    void schedule();
    // One pass: every fading sticker loses one step; stops when none is fading any more.
    void pass();
    bool passesRunning() const { return m_passes.isActive(); }

private:
    StickerList& m_stickers;
    Settings& settings;
    QRecursiveMutex& m_lock;
    QTimer m_passes;
};
