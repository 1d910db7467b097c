#pragma once

#include <QString>

#include <string>

class MLanguage;

// A text of the language tables as the user sees it: the table's bytes read in the code page of
// the current language.
QString langText(const MLanguage& ML, const std::string& bytes);
