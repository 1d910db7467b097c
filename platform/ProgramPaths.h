// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the program finds its resources and modules and keeps the user's files. All folders end in '/'.
struct ProgramPaths
{
    QString resourceDir;  // language files, sounds, skins, help: beside the program or in share/
    QString dataDir;      // the user's files: beside a portable program when writable, else the data folder
    QString userDataDir;  // the user's data folder, whatever dataDir is: the single-instance lock
    QString configDir;    // the user's configuration folder for this program: the first-start marker
    QString autostartDir; // the XDG autostart folder
    QString programPath;  // the program file itself
    QStringList soundModules; // where the sound module may be: beside the program, then in lib/

    // Works the paths out for the running program.
    static ProgramPaths detect();
};
