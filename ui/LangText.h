// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ProgramTexts.h"

#include <QString>

#include <string>

class LanguageTables;

// A text of the language tables as the user sees it: the table's bytes read in the code page of
// the current language.
QString langText(const LanguageTables& language, const std::string& bytes);
// One of the program's own texts as the user sees it, in the current language or English.
QString programText(const LanguageTables& language, ProgramText text);
// The plural form of such a text that `count` takes; "%1" and the like are left for arg().
QString programText(const LanguageTables& language, ProgramText text, long long count);
