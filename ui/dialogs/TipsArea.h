// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ExampleNote.h"
#include "model/ColorScheme.h"
#include "model/Note.h"
#include "options/Tips.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

#include <functional>
#include <random>

// The About page's tips: nine feature texts shown one after another as small example notes in
// changing colours, a new one every ten seconds and on every click.
class TipsArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int intervalMs = 10000;

    // `tipNote` gives the tips their fonts and first place; `exampleLook` how notes are drawn;
    // `schemeColors` the colours of scheme 0..8.
    TipsArea(const Note& tipNote, std::function<ExampleLook()> exampleLook,
             std::function<ColorScheme(int)> schemeColors, QWidget* parent = nullptr);

    // The texts of the nine tips, in the current language.
    void setTips(std::vector<QString> titles, std::vector<QString> bodies);
    // From the first tip on a cleared area, then one every ten seconds.
    void start();
    void stop();
    // The tip shown last (0..8), -1 before the first.
    int tipIndex() const { return m_rotation.index(); }
    // The colour scheme tip `index` was drawn in this cycle, -1 when not yet drawn.
    int schemeOfTip(int index) const;
    bool running() const { return m_timer.isActive(); }
    const QPixmap& picture() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showNext();

    Note m_tipNote;
    std::function<ExampleLook()> m_exampleLook;
    std::function<ColorScheme(int)> m_schemeColors;
    std::vector<QString> m_titles;
    std::vector<QString> m_bodies;
    std::array<int, TipRotation::tipCount> m_schemes{};
    TipRotation m_rotation;
    std::mt19937 m_random;
    QPixmap m_canvas;
    QTimer m_timer;
};
