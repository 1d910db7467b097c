// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteImport.h"

#include "Clock.h"
#include "LangText.h"
#include "ProgramContext.h"
#include "import/ImportConversion.h"
#include "import/ImportedNames.h"
#include "model/NoteImportName.h"
#include "model/NoteList.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>
#include <set>

ImportPlaces importPlacesHere()
{
    // XDG_CONFIG_HOME is passed as found, empty when it is unset.
    return {QDir::homePath().toStdString(), qEnvironmentVariable("XDG_CONFIG_HOME").toStdString()};
}

std::string importedNamesPath()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Only an absolute XDG_STATE_HOME counts, as the XDG base directory rules ask; an empty or
    // relative one falls back to ~/.local/state.
    const QString folder =
        state.startsWith(QLatin1Char('/')) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    // encodeName gives the path in the file system's encoding.
    return QFile::encodeName(folder + QStringLiteral("/memvara-lite/imported")).toStdString();
}

ImportOutcome importNotes(ProgramContext& context, const ImportSource& source)
{
    ImportOutcome outcome;
    ImportRead read = readImportSource(source);
    outcome.error = std::move(read.error);
    outcome.skipped = std::move(read.skipped);
    outcome.found = read.notes.size();
    // An unreadable or empty source returns before the names file is read or the lock is taken;
    // found and skipped are still filled in.
    if (!outcome.error.empty() || read.notes.empty()) {
        return outcome;
    }
    std::vector<Note> notes;
    notes.reserve(read.notes.size());
    const std::string namesPath = importedNamesPath();
    std::set<std::string> importedBefore = readImportedNames(namesPath);
    {
        // Held from building the notes until the names file is written, so no other holder of
        // context.lock sees the list half-added or unsaved.
        QMutexLocker lock(&context.lock);
        for (const ImportedNote& imported : read.notes) {
            notes.push_back(
                importedToNote(imported, context.notes.defaultNote, context.settings, context.clock.now()));
            // The source's own name for the note is kept on its alarm, so the note carries it in
            // notes.lst as well.
            setNoteImportName(notes.back().alarm, importName(importSourceName(source.kind), imported));
        }
        ImportAdded added =
            addImportedNotes(context.notes, std::move(notes), context.settings.ansiCodePage, importedBefore);
        outcome.added = added.added;
        outcome.shown = added.shown;
        outcome.held = added.held;
        // Saved once, after the last note: a crash before leaves notes.lst as it was.
        if (outcome.added > 0) {
            // save() returns 0 on success; with nothing added, notes.lst is not touched and saved
            // stays true.
            outcome.saved = context.notes.save() == 0;
        }
        // Both sets are sorted, as std::includes needs; the file is rewritten only when this run
        // brings names it did not hold yet.
        if (!std::includes(importedBefore.begin(), importedBefore.end(), added.imported.begin(),
                           added.imported.end())) {
            // merge moves the new names into importedBefore and leaves any already present in
            // added.imported.
            importedBefore.merge(added.imported);
            // Unwritten, a later import brings back what was deleted meanwhile; nothing else is lost.
            writeImportedNames(namesPath, importedBefore);
        }
    }
    // Called after the lock is released, and only when the list really grew.
    if (outcome.added > 0) {
        context.notesChanged();
    }
    return outcome;
}

QString importReport(const ImportOutcome& outcome, const LanguageTables& language)
{
    // An error report replaces everything else: counts and skipped files are not shown.
    if (!outcome.error.empty()) {
        return programText(language, ProgramText::ImportNothing).arg(QString::fromStdString(outcome.error));
    }
    // found picks the plural form; the first placeholder takes added and the next found, so 3 new
    // of 5 reads with 3 and then 5.
    QString report =
        programText(language, ProgramText::ImportDone, outcome.found).arg(outcome.added).arg(outcome.found);
    if (outcome.added < outcome.found) {
        report += QLatin1Char(' ') + programText(language, ProgramText::ImportLeftOut);
    }
    if (outcome.held > 0) {
        report += QLatin1Char(' ') +
                  programText(language, ProgramText::ImportShownCapped, outcome.shown).arg(outcome.shown);
    }
    // Each skipped file is named on its own line.
    for (const std::string& skipped : outcome.skipped) {
        report += QLatin1Char('\n') +
                  programText(language, ProgramText::ImportSkipped).arg(QString::fromStdString(skipped));
    }
    if (!outcome.saved) {
        report += QLatin1Char('\n') + programText(language, ProgramText::ImportNotSavedYet);
    }
    return report;
}
