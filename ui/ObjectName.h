// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Gives a control its object name where it is made, and returns it; tests find controls by it.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
