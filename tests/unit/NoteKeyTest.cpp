// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteKey.h"
#include "TempDir.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

namespace {

// The list's note with this header.
const NoteEntry* noteNamed(const NoteList& list, const std::string& header)
{
    // Linear scan by header; the first note with that header wins, and no match gives nullptr.
    for (std::size_t i = 0; i < list.count(); ++i) {
        if (list.at(i).note().header.str() == header) {
            return &list.at(i);
        }
    }
    return nullptr;
}

} // namespace

TEST(NoteKey, FindsItsNoteAfterARenumberingAndNothingOnceItWent)
{
    TempDir dir;
    NoteList list(dir.file("notes.lst"), {}, {0, 0, 1024, 768}, 0.0);
    const auto add = [&list](const std::string& header, const char* spareText) {
        Note note;
        note.header = header;
        // Another program's text in the place of the program's line: the note gets no identity.
        note.alarm.spareText[2].assign(spareText);
        list.addNote(note, 0);
    };
    add("first", "");
    add("with identity", "");
    add("without identity", "another program's text");
    // The note at index 1 gets an identity; the one at index 2, whose spare text belongs to
    // another program, gets an empty identity in its key.
    const NoteKey identified = noteKey(list.at(1));
    const NoteKey foreign = noteKey(list.at(2));
    ASSERT_FALSE(identified.identity.empty());
    ASSERT_TRUE(foreign.identity.empty());

    // The deletion shifts the indices of the notes after it, so each key is expected to lead
    // findNote to the same note as the search by header, through both the mutable and the const
    // overload.
    list.deleteNote(1);
    const NoteList& readOnly = list;
    for (const auto& [key, header] :
         {std::pair{identified, "with identity"}, std::pair{foreign, "without identity"}}) {
        SCOPED_TRACE(header);
        EXPECT_EQ(findNote(list, key), noteNamed(list, header));
        EXPECT_EQ(findNote(readOnly, key), noteNamed(list, header));
    }

    list.deleteNote(2);
    list.deleteNote(1);
    EXPECT_EQ(findNote(list, identified), nullptr);
    EXPECT_EQ(findNote(list, foreign), nullptr);
    // A default key, with no identity and no content, matches nothing.
    EXPECT_EQ(findNote(list, NoteKey()), nullptr);
}
