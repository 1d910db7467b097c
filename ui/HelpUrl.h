// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

class LanguageTables;
class QWidget;
class Settings;
struct ProgramContext;

// The program's help page beside the program, opened at one of its sections ("panel",
// "sticker", ...), or at its beginning for nullptr: the help of the current language
// (help/<locale>/index.html, "help/de/index.html") where it is installed, the English one otherwise.
QUrl helpUrl(const Settings& settings, const LanguageTables& language, const char* section);

// F1 anywhere in `window` shows the help at `section` in the program's help window.
void addHelpKey(QWidget& window, const ProgramContext& context, const char* section);
