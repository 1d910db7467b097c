// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

class Settings;

// The program's help page beside the program, opened at one of its sections ("panel",
// "sticker", ...), or at its beginning for nullptr.
QUrl helpUrl(const Settings& settings, const char* section);

class QWidget;

// F1 anywhere in `window` opens the help at `section`.
void addHelpKey(QWidget& window, const Settings& settings, const char* section);
