// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteMerge.h"
#include "model/NoteGroups.h"
#include "model/NoteIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A note of a case: its name (its identity; none when empty), its header and text, its place, and
// when its text and place last changed (and from which change).
struct N
{
    N(std::string name_, std::string text_, int left_ = 0, GroupStamp textStamp_ = {},
      GroupStamp placeStamp_ = {}, bool hasIdentity_ = true)
        : name(std::move(name_)), text(std::move(text_)), left(left_), textStamp(textStamp_),
          placeStamp(placeStamp_), hasIdentity(hasIdentity_)
    {
    }
    std::string name;
    std::string text;
    int left = 0;
    GroupStamp textStamp;
    GroupStamp placeStamp;
    bool hasIdentity = true;
};

// The header is the case's name, and the identity is derived from that name, so the same name
// gives the same identity on every side and in the base. Text and place stamps go into the alarm
// as separate groups, so each group can be merged on its own.
NoteRecord record(const N& n)
{
    NoteRecord r;
    r.header.assign(n.name);
    r.text.assign(n.text);
    r.left = n.left;
    r.laterTicks = -1;
    if (n.hasIdentity) {
        setNoteIdentity(r.alarm, derivedNoteIdentity(n.name));
    }
    setGroupStamp(r.alarm, NoteGroup::Texts, n.textStamp);
    setGroupStamp(r.alarm, NoteGroup::Place, n.placeStamp);
    return r;
}

std::string shown(const NoteRecord& r)
{
    // For example "x|x edited|0": header, text and left edge, which is all the cases compare.
    return r.header.str() + "|" + r.text.str() + "|" + std::to_string(r.left);
}

struct Side
{
    std::vector<NoteRecord> records;
    // Filled only after records has stopped growing, so the pointers stay valid while this Side
    // lives; a copy of a Side would still point into the original's records.
    std::vector<const NoteRecord*> pointers;
    explicit Side(const std::vector<N>& notes)
    {
        records.reserve(notes.size());
        for (const N& n : notes) {
            records.push_back(record(n));
        }
        for (const NoteRecord& r : records) {
            pointers.push_back(&r);
        }
    }
};

// Base notes: known from the notes folder unless named in `onlyHere`.
KnownNotes baseOf(const std::vector<N>& notes, const std::vector<std::string>& onlyHere = {},
                  const std::vector<std::string>& mergedAway = {})
{
    const Side side(notes);
    // mergeKeys gives one key per record in input order, so keys[i] belongs to notes[i].
    const std::vector<std::string> keys = mergeKeys(side.pointers);
    KnownNotes base;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool here = std::find(onlyHere.begin(), onlyHere.end(), notes[i].name) != onlyHere.end();
        // The second argument is false only for names listed in onlyHere.
        KnownNote known = knownNote(side.records[i], !here);
        known.mergedAway = std::find(mergedAway.begin(), mergedAway.end(), notes[i].name) != mergedAway.end();
        base.emplace(keys[i], known);
    }
    return base;
}

struct Case
{
    const char* what;
    std::vector<N> base;
    std::vector<N> ours;
    std::vector<N> theirs;
    std::vector<std::string> expected;
    std::size_t conflictCopies = 0;
    // When set, mergeNotes gets a null base and must match notes only by identity or content.
    bool noBase = false;
    std::vector<std::string> onlyHere = {};
    // Compared with the change stamps: the default 50 is after t10 and t20 but before t100. With
    // 10, a note added here at t20 is newer than theirs and survives their lack of it; with 100,
    // theirs was written after the add, so its lack counts as a deletion.
    std::int64_t theirsWritten = 50;
    std::vector<std::string> mergedAway = {};
};

struct Merged
{
    std::vector<std::string> list;
    std::size_t conflictCopies = 0;
};

Merged merged(const Case& c, MergeOrder order)
{
    const Side ours(c.ours);
    const Side theirs(c.theirs);
    const KnownNotes base = baseOf(c.base, c.onlyHere, c.mergedAway);
    const MergeResult result =
        mergeNotes({c.noBase ? nullptr : &base, ours.pointers, theirs.pointers, c.theirsWritten, order});
    Merged out{{}, result.conflictCopies};
    for (const MergeResult::Pick& pick : result.notes) {
        out.list.push_back(shown(*pick.record));
        // Each pick's key must be the identity that its chosen record carries.
        EXPECT_EQ(noteIdentity(pick.record->alarm), pick.key);
        // A conflict copy is a note of the list, and the version it keeps is in no other note.
        if (pick.record->header.view().starts_with(conflictCopyMark)) {
            // Comparing texts across all picks proves that the conflict copy's version appears
            // exactly once in the list.
            EXPECT_EQ(std::count_if(result.notes.begin(), result.notes.end(),
                                    [&](const auto& p) { return p.record->text == pick.record->text; }),
                      1);
        }
    }
    return out;
}

const GroupStamp t0{};
const GroupStamp t10{10, 0};
const GroupStamp t20{20, 0};
// The second member names the change a stamp was made from: t30from10 is an edit made at 30 after
// seeing the change at 10, so it supersedes that change instead of conflicting with it.
const GroupStamp t30from10{30, 10};
const GroupStamp t100{100, 0};

} // namespace

TEST(NoteMerge, EachNoteTakesWhatEitherSideChangedAndNothingDeletedComesBack)
{
    const N x{"x", "x text"};
    const N y{"y", "y text"};
    // Added at t20 with both stamps set, so whether z survives depends on theirsWritten.
    const N z{"z", "z new", 0, t20, t20};
    const Case cases[] = {
        {"unchanged here: theirs",
         {x, y},
         {x, y},
         {{"x", "x edited", 0, t20}, y},
         {"x|x edited|0", "y|y text|0"}},
        {"unchanged there: ours",
         {x, y},
         {{"x", "x edited", 0, t20}, y},
         {x, y},
         {"x|x edited|0", "y|y text|0"}},
        {"deleted here, unchanged there: deleted", {x, y}, {y}, {x, y}, {"y|y text|0"}},
        {"deleted there, unchanged here: deleted", {x, y}, {x, y}, {y}, {"y|y text|0"}},
        {"deleted here, changed there later: kept, changed",
         {x, y},
         {y},
         {{"x", "x edited", 0, t100}, y},
         {"x|x edited|0", "y|y text|0"}},
        {"deleted there, changed here after theirs was written: kept, changed",
         {x, y},
         {{"x", "x edited", 0, t100}, y},
         {y},
         {"y|y text|0", "x|x edited|0"}},
        {"deleted on both sides", {x, y}, {y}, {y}, {"y|y text|0"}},
        {"deleted there while added here, theirs written before the add",
         {x, y, z},
         {x, y, z},
         {y},
         {"y|y text|0", "z|z new|0"},
         0,
         false,
         {"z"},
         10},
        {"added here, theirs written later without it: its writer deleted it",
         {x, y, z},
         {x, y, z},
         {x, y},
         {"x|x text|0", "y|y text|0"},
         0,
         false,
         {"z"},
         100},
        {"deleted here while added there", {x, y}, {y}, {x, y, z}, {"y|y text|0", "z|z new|0"}},
        {"edited there while added here",
         {x, y},
         {x, y, z},
         {x, {"y", "y edited", 0, t20}},
         {"x|x text|0", "y|y edited|0", "z|z new|0"},
         0,
         false,
         {"z"},
         10},
        {"text edited here, moved there: both",
         {x},
         {{"x", "x edited", 0, t20}},
         {{"x", "x text", 77, t0, t10}},
         {"x|x edited|77"}},
        {"both edited the text: the later wins, the other is a conflict copy",
         {x},
         {{"x", "ours", 0, t20}},
         {{"x", "theirs", 0, t10}},
         {"x|ours|0", "Conflict copy: x|theirs|0"},
         1},
        {"both edited the text, one after seeing the other: no copy",
         {x},
         {{"x", "first", 0, t10}},
         {{"x", "second", 0, t30from10}},
         {"x|second|0"}},
        {"both edited unstamped (another program): both kept",
         {x},
         {{"x", "one"}},
         {{"x", "two"}},
         {"x|two|0", "Conflict copy: x|one|0"},
         1},
        {"no memory: only added", {}, {x}, {y}, {"y|y text|0", "x|x text|0"}, 0, true},
        {"no memory: a note of the same identity with other contents is merged",
         {},
         {{"x", "ours", 0, t20}},
         {{"x", "theirs", 0, t10}},
         {"x|ours|0", "Conflict copy: x|theirs|0"},
         1,
         true},
        {"notes without identity match by content; a new one is added",
         {x},
         {x},
         {{"x", "x text", 0, t0, t0, false}, {"w", "w new", 0, t0, t0, false}},
         {"x|x text|0", "w|w new|0"}},
        {"a note without identity deleted here stays deleted",
         {x, y},
         {y},
         {{"x", "x text", 0, t0, t0, false}, y},
         {"y|y text|0"}},
        {"a repeated identity there is a note of its own",
         {x},
         {x},
         {x, {"x", "copy of x"}},
         {"x|x text|0", "x|copy of x|0"}},
        {"every note deleted there on purpose", {x, y}, {x, y}, {}, {}},
        {"a note added here that a later version lacked comes back with the conflict copy of ours",
         {x, z},
         {x},
         {x, z},
         {"x|x text|0", "z|z new|0"},
         0,
         false,
         {"z"},
         10,
         {"z"}},
        {"a note the folder knew, taken out by a later version, stays out",
         {x, z},
         {x},
         {x, z},
         {"x|x text|0"},
         0,
         false,
         {},
         10,
         {"z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In Theirs order the list must match exactly; in Ours order the same notes may come in
        // another order, so both lists are sorted before they are compared.
        const Merged result = merged(c, MergeOrder::Theirs);
        EXPECT_EQ(result.list, c.expected);
        EXPECT_EQ(result.conflictCopies, c.conflictCopies);
        // The merge of the running list with a conflict copy keeps the same notes in its own order,
        // and a note of ours only the copy lacks stays unless the folder held it.
        std::vector<std::string> byOurs = merged(c, MergeOrder::Ours).list;
        std::vector<std::string> expected = c.expected;
        if (std::string_view(c.what).starts_with("added here, theirs written later")) {
            expected.push_back("z|z new|0");
        }
        std::sort(byOurs.begin(), byOurs.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(byOurs, expected);
    }
}

// Each machine merges with its own notes as ours: A in Theirs order, B in Ours order with the
// sides swapped. Both must produce equal records in the same positions, so conflict winners and
// copies are chosen the same way on either machine.
TEST(NoteMerge, BothMachinesMergingTheSameVersionsMakeTheSameNotes)
{
    const N base{"x", "text"};
    const std::vector<std::pair<std::vector<N>, std::vector<N>>> pairs = {
        {{{"x", "ours", 0, t20}}, {{"x", "text", 9, t0, t10}}},
        {{{"x", "ours", 0, t20}}, {{"x", "theirs", 0, t10}}},
        {{{"x", "one"}}, {{"x", "two"}}},
    };
    for (const auto& [a, b] : pairs) {
        const Side sideA(a);
        const Side sideB(b);
        const KnownNotes known = baseOf({base});
        const MergeResult onA = mergeNotes({&known, sideA.pointers, sideB.pointers, 50, MergeOrder::Theirs});
        const MergeResult onB = mergeNotes({&known, sideB.pointers, sideA.pointers, 50, MergeOrder::Ours});
        ASSERT_EQ(onA.notes.size(), onB.notes.size());
        for (std::size_t i = 0; i < onA.notes.size(); ++i) {
            NoteRecord ra = *onA.notes[i].record;
            NoteRecord rb = *onB.notes[i].record;
            // operator== on whole records, so stamps and identity lines must agree too, not just
            // the text shown.
            EXPECT_EQ(ra, rb) << shown(ra) << " / " << shown(rb);
        }
    }
}

TEST(NoteMerge, ATheirsEqualToTheMergeNeedsNoWritingBack)
{
    const Side ours(std::vector<N>{{"x", "a"}, {"y", "b"}});
    const Side theirs(std::vector<N>{{"x", "a"}, {"y", "b edited", 0, t20}});
    const KnownNotes base = baseOf({{"x", "a"}, {"y", "b"}});
    const MergeResult result = mergeNotes({&base, ours.pointers, theirs.pointers, 50, MergeOrder::Theirs});
    // Theirs already holds every change, so the merge reports that nothing needs to be written
    // back.
    EXPECT_TRUE(result.sameAsTheirs);
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_EQ(result.notes[0].ours, 0);
    // The test expects index 0 of ours for the unchanged x and -1 for y, whose edited version came
    // from theirs.
    EXPECT_EQ(result.notes[1].ours, -1);
    // Ours now carries a text change at t20 for x that theirs lacks, so the merge differs from
    // theirs.
    const Side newer(std::vector<N>{{"x", "a", 0, t20}, {"y", "b"}});
    EXPECT_FALSE(mergeNotes({&base, newer.pointers, theirs.pointers, 50, MergeOrder::Theirs}).sameAsTheirs);
}
