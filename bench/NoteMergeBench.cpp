// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteGroups.h"
#include "model/NoteIdentity.h"
#include "model/NoteList.h"
#include "model/NoteMerge.h"

#include <benchmark/benchmark.h>

#include <filesystem>

// The three-way merge of two versions of a large list against their base (target: under 50 ms
// for 10,000 notes, 100 changed on each side), and what identities cost a start.
namespace {

NoteRecord sampleRecord(int i)
{
    NoteRecord r;
    r.header.assign("Note " + std::to_string(i));
    r.text.assign(std::string(400, 'x'));
    r.laterTicks = -1;
    setNoteIdentity(r.alarm, derivedNoteIdentity(std::to_string(i)));
    setGroupStamp(r.alarm, NoteGroup::Texts, {1'700'000'000'000, 0});
    return r;
}

std::vector<const NoteRecord*> pointers(const std::vector<NoteRecord>& records)
{
    std::vector<const NoteRecord*> out;
    out.reserve(records.size());
    for (const NoteRecord& r : records) {
        out.push_back(&r);
    }
    return out;
}

void BM_MergeThreeWays(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<NoteRecord> base;
    for (int i = 0; i < count; ++i) {
        base.push_back(sampleRecord(i));
    }
    std::vector<NoteRecord> ours = base;
    std::vector<NoteRecord> theirs = base;
    // 100 notes changed on each side: texts here, places there, on different notes and on the same.
    for (int i = 0; i < 100; ++i) {
        NoteRecord& mine = ours[static_cast<std::size_t>(i * 97 % count)];
        mine.text.assign("changed here " + std::to_string(i));
        setGroupStamp(mine.alarm, NoteGroup::Texts, {1'700'000'100'000, 1'700'000'000'000});
        NoteRecord& other = theirs[static_cast<std::size_t>((i * 89 + 50) % count)];
        other.left = i;
        setGroupStamp(other.alarm, NoteGroup::Place, {1'700'000'200'000, 0});
    }
    const std::vector<const NoteRecord*> basePointers = pointers(base);
    const std::vector<std::string> keys = mergeKeys(basePointers);
    KnownNotes known;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        known.emplace(keys[i], knownNote(base[i], true));
    }
    const std::vector<const NoteRecord*> ourPointers = pointers(ours);
    const std::vector<const NoteRecord*> theirPointers = pointers(theirs);
    for (auto _ : state) {
        const MergeResult result =
            mergeNotes({&known, ourPointers, theirPointers, 1'700'000'300'000, MergeOrder::Theirs});
        benchmark::DoNotOptimize(result.notes.data());
    }
}
BENCHMARK(BM_MergeThreeWays)->Arg(10000)->Unit(benchmark::kMillisecond);

// Loading a file of 10,000 notes whose own lines hold identities (and stamps), against one whose
// notes have none yet (target: no slower than 1.1 times; the first start that gives the notes
// identities is not measured, only the loads after it).
void BM_LoadNotes(benchmark::State& state, bool withIdentities)
{
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-merge-files";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "notes.lst").string();
    {
        NoteList list(path, {}, {0, 0, 1920, 1080}, 46369.0);
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
            Note n;
            n.header = "Note " + std::to_string(i);
            n.text = std::string(400, 'x');
            list.addNote(n, 0);
            if (!withIdentities) {
                list.at(list.count() - 1).changeNote().alarm.spareText[2].clear();
            }
        }
        if (list.save() != 0) {
            state.SkipWithError("save failed");
        }
    }
    NoteList list(path, {}, {0, 0, 1920, 1080}, 46369.0);
    for (auto _ : state) {
        if (list.load() != 0) {
            state.SkipWithError("load failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LoadNotes, withoutIdentities, false)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadNotes, withIdentities, true)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
