#include "HelpUrl.h"

#include "settings/Settings.h"

#include <QFile>

QUrl helpUrl(const Settings& settings, const char* section)
{
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(settings.helpFile.c_str()));
    if (section != nullptr) {
        url.setFragment(QString::fromLatin1(section));
    }
    return url;
}
