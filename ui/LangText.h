// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

class LanguageTables;

// A text of the language tables as the user sees it: the table's bytes read in the code page of
// the current language.
QString langText(const LanguageTables& language, const std::string& bytes);
