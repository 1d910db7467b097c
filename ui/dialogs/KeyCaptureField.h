// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <cstdint>

// A field that takes one pressed key alone, as a virtual-key code. Shift, Ctrl and Alt held with it
// are not part of it (the hot key rows have boxes for them); a key without a virtual-key code is
// refused with a beep and leaves the field as it was. Backspace and Delete empty the field, Tab
// moves on and Esc reaches the dialog.
class KeyCaptureField : public QLineEdit
{
    Q_OBJECT

public:
    explicit KeyCaptureField(QWidget* parent = nullptr);

    std::uint16_t virtualKey() const { return m_virtualKey; }
    void setVirtualKey(std::uint16_t virtualKey);

signals:
    // The user put another key in, or emptied the field.
    void keyChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    std::uint16_t m_virtualKey = 0;
};
