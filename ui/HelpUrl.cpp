// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpUrl.h"

#include "ProgramContext.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

QUrl helpUrl(const Settings& settings, const LanguageTables& language, const char* section)
{
    // helpFile names the English page; its folder and file name build the translated path, so
    // help/index.html under locale de becomes help/de/index.html.
    const QFileInfo english(QFile::decodeName(settings.helpFile.c_str()));
    const QFileInfo translated(english.dir().filePath(QString::fromStdString(language.localeName()) +
                                                      QLatin1Char('/') + english.fileName()));
    // When neither file exists the English path is still returned, so HelpWindow::showPage can
    // name the missing file.
    QUrl url = QUrl::fromLocalFile(translated.isFile() ? translated.filePath() : english.filePath());
    if (section != nullptr) {
        url.setFragment(QString::fromLatin1(section));
    }
    return url;
}

void addHelpKey(QWidget& window, const ProgramContext& context, const char* section)
{
    // The window owns the shortcut, so it goes with the window; WindowShortcut makes F1 work from
    // any child of that window.
    auto* key = new QShortcut(QKeySequence::HelpContents, &window);
    key->setContext(Qt::WindowShortcut);
    // The lambda holds a reference to context and the raw section pointer, so both must outlive
    // the window.
    QObject::connect(key, &QShortcut::activated, &window, [&context, section] { context.showHelp(section); });
}
