// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/OutsideChange.h"
#include "io/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A stamp that differs from `ours` (version(7)) only in the inode, size or seconds passed. The
// default-built `gone` stamp stands for a file that is not there.
FileStamp version(std::uint64_t inode, std::int64_t size = 16, std::int64_t seconds = 100)
{
    return {true, 1, inode, size, seconds, 0};
}

struct Check
{
    FileStamp onDisk;
    bool unsaved;
    bool editing;
    OutsideChange expected;
};

struct WatchCase
{
    const char* name;
    std::vector<Check> checks;
};

} // namespace

// The watch acts only after seeing the same other stamp on two checks in a row. A stamp that
// changes between checks, as a growing file does, starts the wait again. Returning to our own
// stamp gives None and forgets the wait. Unsaved changes turn a settled other version or a removed
// file into SaveOurs. An open editor keeps Wait until it closes, unless unsaved changes make it a
// conflict.
TEST(OutsideChange, ActsOnlyOnASettledOtherVersion)
{
    const FileStamp ours = version(7);
    const FileStamp gone{};
    const std::vector<WatchCase> cases = {
        {"our own file",
         {{ours, false, false, OutsideChange::None}, {ours, true, true, OutsideChange::None}}},
        {"replaced, nothing unsaved",
         {{version(8), false, false, OutsideChange::Wait},
          {version(8), false, false, OutsideChange::Reload}}},
        {"rewritten in place (size)",
         {{version(7, 7512), false, false, OutsideChange::Wait},
          {version(7, 7512), false, false, OutsideChange::Reload}}},
        {"rewritten in place (time)",
         {{version(7, 16, 101), false, false, OutsideChange::Wait},
          {version(7, 16, 101), false, false, OutsideChange::Reload}}},
        {"still growing",
         {{version(7, 100), false, false, OutsideChange::Wait},
          {version(7, 200), false, false, OutsideChange::Wait},
          {version(7, 200), false, false, OutsideChange::Reload}}},
        {"both changed",
         {{version(8), true, false, OutsideChange::Wait},
          {version(8), true, false, OutsideChange::SaveOurs}}},
        {"changed while an editor is open",
         {{version(8), false, true, OutsideChange::Wait},
          {version(8), false, true, OutsideChange::Wait},
          {version(8), false, false, OutsideChange::Reload}}},
        {"an editor's change makes it a conflict",
         {{version(8), false, true, OutsideChange::Wait}, {version(8), true, true, OutsideChange::SaveOurs}}},
        {"removed",
         {{gone, false, false, OutsideChange::Wait}, {gone, false, false, OutsideChange::SaveOurs}}},
        {"changed and changed back",
         {{version(8), false, false, OutsideChange::Wait},
          {ours, false, false, OutsideChange::None},
          {version(8), false, false, OutsideChange::Wait}}},
    };
    for (const auto& c : cases) {
        // A fresh watch for each case, because the watch carries what it saw from one check to the
        // next.
        OutsideChangeWatch watch;
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            const Check& step = c.checks[i];
            EXPECT_EQ(watch.check(step.onDisk, ours, step.unsaved, step.editing), step.expected)
                << c.name << ", check " << i;
        }
    }
}

TEST(OutsideChange, ConflictSuffixCarriesTheLocalDateAndTime)
{
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from zero, so 11 is December. Every field is zero-padded
    // in the suffix: 8:05:09 becomes 080509.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 3;
    when.tm_hour = 8;
    when.tm_min = 5;
    when.tm_sec = 9;
    EXPECT_EQ(conflictSuffix(when), ".conflict-2026-12-03-080509");
}

TEST(SaveFailureNotice, TellsOncePerRunOfFailures)
{
    // Negative results are failures and 0 is a success. Only the first failure after a success, or
    // at the start, is told: the -1 right after two -2 results belongs to the same run and stays
    // silent, while the -1 after the successes is told again.
    const std::vector<std::pair<int, bool>> results = {
        {0, false}, {-2, true}, {-2, false}, {-1, false}, {0, false}, {0, false}, {-1, true}, {-2, false},
    };
    SaveFailureNotice notice;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(notice.tellAfter(results[i].first), results[i].second) << "save " << i;
    }
}
