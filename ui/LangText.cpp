// SPDX-License-Identifier: GPL-3.0-or-later
#include "LangText.h"

#include "settings/LanguageTables.h"
#include "text/CodePage.h"

QString langText(const LanguageTables& language, const std::string& bytes)
{
    // The table's bytes are converted from the current language's code page to UTF-8, which
    // fromStdString expects.
    return QString::fromStdString(toUtf8(bytes, language.codePage()));
}

QString programText(const LanguageTables& language, ProgramText text)
{
    return langText(language, language.programText(text));
}

QString programText(const LanguageTables& language, ProgramText text, long long count)
{
    // The table picks the plural form for count; the caller fills the placeholders.
    return langText(language, language.programText(text, count));
}
