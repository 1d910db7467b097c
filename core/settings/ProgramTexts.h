// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's own texts, beyond the three tables every language file has. A language file keeps
// them by name in its section "[Program Texts]", which readers that know only the three tables never
// ask for; a text the file leaves out is the built-in English one. A text that names a count has a
// form for each form of the language's plural rule (pluralForm): form 0 under the text's name, form
// n under "Name.n". (Separate keys, since in the double-byte code pages any ASCII byte above '?' may
// be the second half of a character.) The built-in English keeps its two forms in one text, split
// at '|'.
enum class ProgramText
{
    TextCut,
    AlarmPassed,
    ImportDone,
    ImportNothing,
    ImportLeftOut,
    ImportShownCapped,
    ImportSkipped,
    ImportNotSavedYet,
    ImportCannot,
    NotesMerged,
    ConflictCopyMade,
    CopyUnreadable,
    CopySetAside,
    CouldNotBeMoved,
    LinkLikeCopy,
    LinkLeftAlone,
    FileEmptied,
    NotesKeptAs,
    CouldNotBeKept,
    ChangedWhileUnsaved,
    OtherVersionKeptAs,
    NotesFileMessage,
    LastGoodVersion,
    NotesFileUnreadable,
    FileKeptAs,
    DamagedFileKeptAs,
    NotesFileEmpty,
    HeldHotKeys,
    OpenOptions,
    HeldHotKeysMessage,
    KeyUnavailableInMenu,
    KeyUnavailableInHint,
    Count
};

// The text's name in the "[Program Texts]" section.
std::string_view programTextKey(ProgramText text);
// The built-in English text (ASCII).
std::string_view builtInProgramText(ProgramText text);
// The plural form a count takes in a language, by its locale name ("en", "ru", "zh_CN"): 0 for the
// first form the language's texts give, 1 for the second, and so on.
int pluralForm(std::string_view locale, long long count);
