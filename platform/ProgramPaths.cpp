#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
QString withSlash(const QString& dir)
{
    return dir.endsWith('/') ? dir : dir + '/';
}
} // namespace

ProgramPaths ProgramPaths::detect()
{
    ProgramPaths paths;
    paths.programPath = QCoreApplication::applicationFilePath();
    paths.exeDir = withSlash(QCoreApplication::applicationDirPath());
    paths.userDataDir = withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    paths.configDir = withSlash(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // The user's files lie beside the program when that folder is writable (a portable copy, the
    // build folder), otherwise in the user's data folder.
    if (::access(QFile::encodeName(paths.exeDir).constData(), W_OK) == 0) {
        paths.dataDir = paths.exeDir;
    } else {
        QDir().mkpath(paths.userDataDir);
        paths.dataDir = paths.userDataDir;
    }
    paths.autostartDir =
        withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) + "autostart/";
    return paths;
}
