// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's that only this user may enter, made if missing; never through a link.
bool ownPrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Mode 0700 makes a new folder private from the start; a folder that already exists (EEXIST)
    // goes on to be judged below, and any other failure gives up.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st
    {
    };
    // lstat does not follow links, so a link at this path fails S_ISDIR; the folder must also be
    // this uid's and grant nothing to group or others, else it is refused.
    return ::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

QString instanceFolderIn(const QString& runtimeDir, const QString& fallbackParent)
{
    if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir) && QFileInfo(runtimeDir).isDir()) {
        const QString folder = QDir(runtimeDir).filePath(QStringLiteral("memvara-lite"));
        // A usable runtime folder whose subfolder fails those checks gives an empty string; the
        // fallback parent is not tried then.
        return ownPrivateFolder(folder) ? folder : QString();
    }
    const QString folder =
        QDir(fallbackParent)
            .filePath(QStringLiteral("memvara-lite-%1").arg(static_cast<qulonglong>(::getuid())));
    return ownPrivateFolder(folder) ? folder : QString();
}

QString instanceFolder()
{
    return instanceFolderIn(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"));
}
