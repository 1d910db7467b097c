#include "HelpUrl.h"

#include "settings/MVARS.h"

#include <QFile>

QUrl helpUrl(const MVARS& MV, const char* section)
{
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(MV.helpFile.c_str()));
    url.setFragment(QString::fromLatin1(section));
    return url;
}
