#include "LangText.h"

#include "settings/CodePage.h"
#include "settings/MLanguage.h"

QString langText(const MLanguage& ML, const std::string& bytes)
{
    return QString::fromStdString(toUtf8(bytes, ML.codePage()));
}
