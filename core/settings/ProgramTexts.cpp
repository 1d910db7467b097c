// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProgramTexts.h"

#include <array>
#include <cstddef>

namespace {

// One row per ProgramText: its key in the "[Program Texts]" section and its built-in English text.
struct Entry
{
    std::string_view key;
    std::string_view english;
};

// In the order of ProgramText. A file's line is "Key=text"; the texts are one line each, so the
// code joins sentences that stand on lines of their own. English plural forms are split at '|'.
constexpr std::array<Entry, static_cast<std::size_t>(ProgramText::Count)> entries{{
    {"TextCut", "The text was longer than a note holds and was cut to fit."},
    {"AlarmPassed", "Already passed: the note comes up at once"},
    {"ImportDone", "%1 of %2 note imported.|%1 of %2 notes imported."},
    {"ImportNothing", "Nothing was imported. %1"},
    {"ImportLeftOut", "The others were empty, are here already, or were imported before."},
    {"ImportShownCapped",
     "%1 is shown on the desktop; the others are in the notes window.|%1 are shown on the desktop; the others "
     "are in the notes window."},
    {"ImportSkipped", "Skipped %1"},
    {"ImportNotSavedYet", "The notes file could not be written yet; the program keeps trying."},
    {"ImportCannot", "%1: cannot be imported: %2"},
    {"NotesMerged",
     "%1 note from another version of the notes file was added or updated.|%1 notes from other versions of the "
     "notes file were added or updated."},
    {"ConflictCopyMade",
     "A note was changed in the same way on two computers. The later change is kept; the other is kept as a "
     "separate note whose header starts with \"%1\"."},
    {"CopyUnreadable", "Another version of the notes file could not be read:"},
    {"CopySetAside", "It was set aside as %1 and is not read again."},
    {"CouldNotBeMoved", "(could not be moved)"},
    {"LinkLikeCopy", "A symbolic link is named like another version of the notes file:"},
    {"LinkLeftAlone",
     "A computer that syncs this folder may have put it there. It is left alone: only regular files beside "
     "the notes file are read or replaced."},
    {"FileEmptied", "Another program emptied %1."},
    {"NotesKeptAs", "The notes shown here until now are kept as %1."},
    {"CouldNotBeKept", "(could not be kept)"},
    {"ChangedWhileUnsaved", "Another program changed %1 while this one had unsaved changes."},
    {"OtherVersionKeptAs", "The notes shown here were saved; the other version is kept as %1."},
    {"NotesFileMessage", "Notes file message"},
    {"LastGoodVersion",
     "The last good version of the notes is %1. To go back to it, copy it to %2 before the program starts "
     "again."},
    {"NotesFileUnreadable", "The notes file %1 could not be read. The program starts with an empty list."},
    {"FileKeptAs", "The file is kept as %1."},
    {"DamagedFileKeptAs", "The damaged file is kept as %1."},
    {"NotesFileEmpty", "The notes file %1 holds no notes."},
    {"HeldHotKeys",
     "%1: the desktop or another program holds these keys, so they do nothing here. Their commands stay in "
     "the panel and the tray menu, and Options can give them other keys."},
    {"OpenOptions", "Open Options"},
    {"HeldHotKeysMessage", "Held hot keys message"},
    {"KeyUnavailableInMenu", "%1 (unavailable)"},
    {"KeyUnavailableInHint", "%1, unavailable"},
}};

constexpr bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal: "z"
    // does not start with "zh", while "zh_CN" does.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string_view programTextKey(ProgramText text)
{
    // The row is found by the enum's value, so the enumerators and the rows must stay in the same
    // order, and ProgramText::Count itself is no valid argument.
    return entries[static_cast<std::size_t>(text)].key;
}

std::string_view builtInProgramText(ProgramText text)
{
    // Same lookup as programTextKey; a plural text comes back with its forms still joined by '|'.
    return entries[static_cast<std::size_t>(text)].english;
}

int pluralForm(std::string_view locale, long long count)
{
    // A negative count takes the form of its magnitude: -21 is treated as 21.
    const long long n = count < 0 ? -count : count;
    const long long ten = n % 10;
    const long long hundred = n % 100;
    if (startsWith(locale, "zh")) {
        return 0;
    }
    // Russian and Ukrainian: 1, 21 and 101 give 0; 2–4 and 22–24 give 1; 0, 5–20, 25 and 111–114
    // give 2, since the hundred test keeps the teens out.
    if (startsWith(locale, "ru") || startsWith(locale, "uk")) {
        if (ten == 1 && hundred != 11) {
            return 0;
        }
        return ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14) ? 1 : 2;
    }
    // Polish: only exactly 1 gives 0, so 21 takes form 2 while 22 takes form 1; 12–14 stay at 2.
    if (startsWith(locale, "pl")) {
        if (n == 1) {
            return 0;
        }
        return ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14) ? 1 : 2;
    }
    // Maltese: 1 gives 0; 0 and endings 2–10 give 1 (102 too); endings 11–19 give 2; the rest,
    // such as 20, give 3.
    if (startsWith(locale, "mt")) {
        if (n == 1) {
            return 0;
        }
        if (n == 0 || (hundred >= 2 && hundred <= 10)) {
            return 1;
        }
        return hundred >= 11 && hundred <= 19 ? 2 : 3;
    }
    if (startsWith(locale, "fr")) {
        // French treats 0 as singular as well.
        return n <= 1 ? 0 : 1;
    }
    // Every other locale, English included, has two forms with 0 plural: 1 gives 0, while 0 and 2
    // give 1.
    return n == 1 ? 0 : 1;
}
