// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/ScrollingText.h"

#include "PlainText.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The lines one notch of a mouse wheel moves, as text views commonly do.
constexpr int linesPerNotch = 3;
constexpr int notch = 120;

} // namespace

// Paints the band at the bottom edge that shows the text goes on below.
class ScrollingText::Fade : public QWidget
{
public:
    explicit Fade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QLinearGradient gradient(0, 0, 0, height());
        QColor clear = color;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, color);
        QPainter(this).fillRect(rect(), gradient);
    }
};

ScrollingText::ScrollingText(QWidget* parent)
    : QWidget(parent), m_label(plainLabel(this)), m_fade(new Fade(this))
{
    m_label->setWordWrap(true);
    // The sticker handles the mouse on its text: drag, quick edit, menu.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->hide();
}

void ScrollingText::setFadeColor(const QColor& color)
{
    if (color != m_fade->color) {
        m_fade->color = color;
        m_fade->update();
    }
}

int ScrollingText::hiddenHeight() const
{
    return std::max(0, m_label->heightForWidth(width()) - height());
}

void ScrollingText::refit()
{
    m_label->resize(width(), std::max(height(), m_label->heightForWidth(width())));
    const int band = std::min(height() / 2, m_label->fontMetrics().height() * 3 / 2);
    m_fade->setGeometry(0, height() - band, width(), band);
    scrollTo(m_offset);
}

void ScrollingText::scrollTo(int offset)
{
    m_offset = std::clamp(offset, 0, hiddenHeight());
    m_label->move(0, -m_offset);
    m_fade->setVisible(m_offset < hiddenHeight());
    m_fade->raise();
}

void ScrollingText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refit();
}

void ScrollingText::wheelEvent(QWheelEvent* event)
{
    const int hidden = hiddenHeight();
    if (hidden == 0) {
        event->ignore();
        return;
    }
    // Touchpads report pixels; wheels report notches of 1/8 degree.
    const int step = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                   : event->angleDelta().y() * linesPerNotch *
                                                         m_label->fontMetrics().lineSpacing() / notch;
    scrollTo(m_offset - step);
    event->accept();
}
