// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TipsArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The fixed size of both the widget and its canvas; the constructor also hands it to TipRotation
// as the area the notes are placed in.
constexpr QSize areaSize{590, 193};
}

// The rotation starts from the tip note's own left and top, and the generator is seeded anew for
// each widget, so the steps it draws differ between runs.
TipsArea::TipsArea(const Note& tipNote, std::function<ExampleLook()> exampleLook,
                   std::function<ColorScheme(int)> schemeColors, QWidget* parent)
    : QWidget(parent), m_tipNote(tipNote), m_exampleLook(std::move(exampleLook)),
      m_schemeColors(std::move(schemeColors)),
      m_rotation(areaSize.width(), areaSize.height(), tipNote.left, tipNote.top),
      m_random(std::random_device{}()), m_canvas(areaSize)
{
    setObjectName(QStringLiteral("tipsArea"));
    setFixedSize(areaSize);
    setCursor(Qt::PointingHandCursor);
    // Every tip reads as not yet drawn (-1) until showNext records its scheme.
    m_schemes.fill(-1);
    // The same fill a clear uses, so the first cycle starts on a background matching later ones.
    m_canvas.fill(QColor(0, 0, 0x80));
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TipsArea::showNext);
}

void TipsArea::setTips(std::vector<QString> titles, std::vector<QString> bodies)
{
    m_titles = std::move(titles);
    m_bodies = std::move(bodies);
}

// The first tip is drawn at once instead of after a full interval; the timer is started only
// afterwards, so the second tip comes intervalMs later.
void TipsArea::start()
{
    m_rotation.restart();
    showNext();
    m_timer.start();
}

void TipsArea::stop()
{
    m_timer.stop();
}

int TipsArea::schemeOfTip(int index) const
{
    // Any index outside 0..tipCount-1 gives -1 rather than reading past the array.
    return index >= 0 && index < TipRotation::tipCount ? m_schemes[static_cast<std::size_t>(index)] : -1;
}

void TipsArea::showNext()
{
    const TipRotation::Step step = m_rotation.next(m_random);
    QPainter painter(&m_canvas);
    // On a clear, the record of drawn schemes is reset and the area is painted over one pixel in
    // from its edge, wiping every earlier note.
    if (step.clear) {
        m_schemes.fill(-1);
        painter.setPen(QColor(0, 0, 0xff));
        painter.setBrush(QColor(0, 0, 0x80));
        painter.drawRect(1, 1, m_canvas.width() - 2, m_canvas.height() - 2);
    }
    m_schemes[static_cast<std::size_t>(step.index)] = step.scheme;
    const ColorScheme colors = m_schemeColors(step.scheme);
    // m_tipNote persists between steps: only colours, place and size change here, and its fonts
    // stay as the constructor set them.
    m_tipNote.backColor = colors.back;
    m_tipNote.headerColor = colors.header;
    m_tipNote.textColor = colors.text;
    m_tipNote.left = step.left;
    m_tipNote.top = step.top;
    m_tipNote.width = TipRotation::noteWidth;
    m_tipNote.height = TipRotation::noteHeight;
    const auto i = static_cast<std::size_t>(step.index);
    // Tips without a text, for instance before setTips or with shorter vectors, are still drawn
    // with an empty title or body.
    const QString title = i < m_titles.size() ? m_titles[i] : QString();
    const QString body = i < m_bodies.size() ? m_bodies[i] : QString();
    drawExampleNote(painter, m_tipNote, title, body, m_exampleLook());
    painter.end();
    update();
}

void TipsArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_canvas);
}

void TipsArea::mousePressEvent(QMouseEvent* event)
{
    // A left click shows the next tip at once and restarts the interval; this also starts the
    // timer after stop().
    if (event->button() == Qt::LeftButton) {
        m_timer.stop();
        showNext();
        m_timer.start();
    }
}
