// SPDX-License-Identifier: GPL-3.0-or-later
#include "HotKeyText.h"

#include "hotkeys/VirtualKeys.h"

#include <QKeySequence>

QString shownHotKeyText(std::int32_t value)
{
    const QString portable = QString::fromStdString(hotKeyText(value));
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    // Qt must parse exactly one key and write it back unchanged; otherwise the table's text is
    // returned as it is, and empty stays empty.
    if (sequence.count() != 1 || sequence.toString(QKeySequence::PortableText) != portable) {
        return portable;
    }
    return sequence.toString(QKeySequence::NativeText);
}
