// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPaths.h"

#include "settings/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
QString withSlash(const QString& dir)
{
    // Guarantees the trailing '/' so file names can be appended: ".../memvara" becomes
    // ".../memvara/", and one already ending in '/' is kept as is.
    return dir.endsWith('/') ? dir : dir + '/';
}
} // namespace

ProgramPaths ProgramPaths::detect()
{
    ProgramPaths paths;
    paths.programPath = QCoreApplication::applicationFilePath();
    paths.userDataDir = withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    paths.configDir = withSlash(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // The folder is kept as local 8-bit bytes because chooseProgramFolders and the installed*Dir
    // helpers work on std::string.
    const std::string exeDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    // The choice rests on three facts: whether the installed resource folder exists, whether the
    // program's own folder is writable (access W_OK), and the user data folder.
    const ProgramFolders folders = chooseProgramFolders(
        exeDir, QFileInfo(QFile::decodeName(installedResourceDir(exeDir).c_str())).isDir(),
        ::access(exeDir.c_str(), W_OK) == 0, QFile::encodeName(paths.userDataDir).toStdString());
    paths.resourceDir = QFile::decodeName(folders.resourceDir.c_str());
    const QString soundModule = QStringLiteral("libmemvara-sound.so");
    // The module beside the program is listed first, and ModuleSoundPlayer tries paths in order,
    // so it wins over the one in lib/.
    paths.soundModules = {withSlash(QCoreApplication::applicationDirPath()) + soundModule,
                          QFile::decodeName(installedModuleDir(exeDir).c_str()) + soundModule};
    paths.dataDir = QFile::decodeName(folders.dataDir.c_str());
    // Only the user data folder is created here; a data folder beside the program is not made by
    // this code.
    if (paths.dataDir == paths.userDataDir) {
        QDir().mkpath(paths.userDataDir);
    }
    paths.autostartDir =
        withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) + "autostart/";
    return paths;
}
