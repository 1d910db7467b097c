// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredListing.h"

#include "NoteText.h"
#include "ProgramPaths.h"
#include "command/NoteListing.h"
#include "io/FileRead.h"
#include "model/NoteList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Reads notes.lst from the data folder and prints one listing line per stored note, in stored
// order, to stdout; errors go to stderr with the path, and nothing is written to the file.
int listStoredNotes(const ProgramPaths& paths)
{
    const std::string path = (paths.dataDir + QStringLiteral("notes.lst")).toStdString();
    const FileReadResult file = readFileBytes(path);
    // No notes file yet means no notes, so nothing is printed and the status is 0, as for an empty
    // list.
    if (file.error == ENOENT) {
        return 0;
    }
    if (file.error != 0) {
        std::fprintf(stderr, "memvara-lite: %s cannot be read: %s.\n", path.c_str(),
                     std::strerror(file.error));
        return 1;
    }
    // Not the program's list: loading it here only reads, so the file and its neighbours stay.
    NoteList notes(path, {}, {}, 0.0);
    if (notes.loadFrom(file.bytes) != 0) {
        std::fprintf(stderr, "memvara-lite: %s is damaged; start Memvara Lite to keep it aside.\n",
                     path.c_str());
        return 1;
    }
    // Taken once for all lines; the third stored note (i = 2) is listed as number 3.
    const int codePage = ansiCodePage();
    for (std::size_t i = 0; i < notes.count(); ++i) {
        const std::string line = listingLine(i + 1, notes.at(i), codePage);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}
