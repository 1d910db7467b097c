// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The sticker's text area: shows its word-wrapped label from the top and, when the text is taller
// than the area, scrolls it with the wheel, with a fade at the bottom edge while more lies below.
// Presses, double clicks and menus fall through to the sticker.
class ScrollingText : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollingText(QWidget* parent);

    QLabel* label() const { return m_label; }
    // The sticker's background, which the fade runs into.
    void setFadeColor(const QColor& color);
    // Lays the label out again for the area's size and the label's text and font, keeping the
    // scrolled place where it still fits.
    void refit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Fade;

    int hiddenHeight() const;
    void scrollTo(int offset);

    QLabel* m_label;
    Fade* m_fade;
    int m_offset = 0;
};
