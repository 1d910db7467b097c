// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/KeyCaptureField.h"

#include "UnshiftedKey.h"
#include "hotkeys/VirtualKeys.h"
#include "options/HotKeyRows.h"

#include <QApplication>
#include <QKeyEvent>

KeyCaptureField::KeyCaptureField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    // Keeps input methods from composing text out of the keys meant for the field.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyCaptureField::setVirtualKey(std::uint16_t virtualKey)
{
    m_virtualKey = virtualKey;
    setText(QString::fromStdString(virtualKeyName(virtualKey)));
}

void KeyCaptureField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    event->accept();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (m_virtualKey != 0) {
            setVirtualKey(0);
            emit keyChanged();
        }
        return;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr) {
        return;
    }
    // The X keysym of the key as typed; the virtual-key table knows which key it came from. With
    // Shift held a key may type a sign of its own (Shift+1 is '!'): the field takes the key itself.
    std::uint16_t virtualKey = capturedVirtualKey(event->nativeVirtualKey());
    if (virtualKey == 0 && event->modifiers().testFlag(Qt::ShiftModifier)) {
        virtualKey = capturedVirtualKey(unshiftedKeysym(event->nativeScanCode(), event->nativeModifiers()));
    }
    if (virtualKey == 0) {
        QApplication::beep();
        return;
    }
    if (virtualKey != m_virtualKey) {
        setVirtualKey(virtualKey);
        emit keyChanged();
    }
}

void KeyCaptureField::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}
