// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteFields.h"
#include "model/Alarm.h"
#include "model/NoteIdentity.h"

#include <gtest/gtest.h>

#include <string>

// A line is ours when it is empty, or is "MVL1" followed by fields each set off by a single space.
// Each field is key=value with a lowercase key that appears once and a value whose only special
// bytes are %XX escapes with two hex digits. Rejected here: a glued prefix, an empty key, the key
// "Id", a key without '=', a repeated key, a double space, a bare space or '=' in a value, and a
// short or non-hex escape.
TEST(NoteFields, LinesOfTheProgramRoundTripAndOthersAreNotOurs)
{
    struct Case
    {
        const char* line;
        bool ours;
    };
    const Case cases[] = {
        {"", true},
        {"MVL1 id=0123456789abcdef0123456789abcdef", true},
        {"MVL1 id=ab future-key=x%20y%3Dz%25", true},
        {"MVL1 imp=xpad:/home/a/.config/xpad/content-1", true},
        {"Someone's own text", false},
        {"MVL1x id=a", false},
        {"MVL1 =v", false},
        {"MVL1 Id=v", false},
        {"MVL1 id", false},
        {"MVL1 id=a id=b", false},
        {"MVL1  id=a", false},
        {"MVL1 id=a b", false},
        {"MVL1 id=%G1", false},
        {"MVL1 id=%4", false},
        {"MVL1 id=a=b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<NoteFields> fields = NoteFields::read(c.line);
        ASSERT_EQ(fields.has_value(), c.ours);
        if (fields) {
            // Any accepted line must come back byte for byte from line(), so unknown keys and the
            // original encoding survive a read and a write.
            EXPECT_EQ(fields->line(), c.line);
        }
    }
    const std::optional<NoteFields> unknown = NoteFields::read("MVL1 id=ab future-key=x%20y%3Dz%25");
    ASSERT_TRUE(unknown);
    // value() decodes escapes: %20, %3D and %25 become a space, '=' and '%'.
    EXPECT_EQ(unknown->value("future-key"), "x y=z%");
}

// set() replaces a value where its key already stands and appends a new key at the end, escaping
// ';' and space as %3B and %20. A key that isn't valid, like "Bad Key", is ignored without
// changing the line.
TEST(NoteFields, SettingAFieldKeepsTheOthersInTheirPlaces)
{
    NoteFields fields = *NoteFields::read("MVL1 a=1 b=2");
    fields.set("a", "one; two");
    fields.set("c", "3");
    EXPECT_EQ(fields.line(), "MVL1 a=one%3B%20two b=2 c=3");
    fields.erase("b");
    EXPECT_EQ(fields.line(), "MVL1 a=one%3B%20two c=3");
    fields.set("Bad Key", "x");
    EXPECT_EQ(fields.line(), "MVL1 a=one%3B%20two c=3");
}

// setNoteIdentity writes "MVL1 id=" plus the identity into spareText[2] and leaves spareText[0]
// and [1] empty; noteIdentity reads it back, and an alarm without it gives an empty string.
TEST(NoteIdentity, MadeRandomKeptInTheThirdSpareTextAndNeverOverSomeonesText)
{
    const std::string first = newNoteIdentity();
    EXPECT_TRUE(isNoteIdentity(first));
    EXPECT_NE(newNoteIdentity(), first);

    Alarm alarm;
    EXPECT_EQ(noteIdentity(alarm), "");
    ASSERT_TRUE(setNoteIdentity(alarm, first));
    EXPECT_EQ(alarm.spareText[2].str(), "MVL1 id=" + first);
    EXPECT_EQ(noteIdentity(alarm), first);
    EXPECT_TRUE(alarm.spareText[0].empty());
    EXPECT_TRUE(alarm.spareText[1].empty());

    // Other fields of the line stay; a malformed identity is no identity.
    alarm.spareText[2].assign("MVL1 imp=xpad:1 id=nothex");
    EXPECT_EQ(noteIdentity(alarm), "");
    // The bad id is replaced where it stood, so imp keeps its place before it.
    ASSERT_TRUE(setNoteIdentity(alarm, first));
    EXPECT_EQ(alarm.spareText[2].str(), "MVL1 imp=xpad:1 id=" + first);

    // Another program's text in the field is left as it is.
    alarm.spareText[2].assign("written by another program");
    // Text that isn't a line of ours makes setNoteIdentity return false and leave the field as it
    // was.
    EXPECT_FALSE(setNoteIdentity(alarm, first));
    EXPECT_EQ(alarm.spareText[2].str(), "written by another program");
    EXPECT_EQ(noteIdentity(alarm), "");
}
