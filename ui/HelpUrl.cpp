// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpUrl.h"

#include "settings/Settings.h"

#include <QDesktopServices>
#include <QFile>
#include <QShortcut>
#include <QWidget>

QUrl helpUrl(const Settings& settings, const char* section)
{
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(settings.helpFile.c_str()));
    if (section != nullptr) {
        url.setFragment(QString::fromLatin1(section));
    }
    return url;
}

void addHelpKey(QWidget& window, const Settings& settings, const char* section)
{
    auto* key = new QShortcut(QKeySequence::HelpContents, &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&settings, section] { QDesktopServices::openUrl(helpUrl(settings, section)); });
}
