// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The private memory a loaded note list costs: each count is loaded in a fresh child process, which
// reports its Private_Dirty, so that no run inherits another's heap.
namespace {

// Reads the process's summed private dirty memory from the kernel's rollup. From a line such as
// "Private_Dirty:   1234 kB", std::stol skips the spaces and stops at " kB", giving 1234. Returns
// -1 when the file cannot be read or lacks that line.
long privateDirtyKb()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    const std::string key = "Private_Dirty:";
    for (std::string line; std::getline(rollup, line);) {
        if (line.starts_with(key)) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

// Each note gets a 400-character text and a date alarm. The folder carries this process's id so
// that concurrent runs do not share files; the benchmark removes it once measured.
std::string notesFileWith(int notes)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("memvara-memory-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / ("notes-" + std::to_string(notes) + ".lst")).string();
    NoteList list(path, {}, {0, 0, 1920, 1080}, 46369.0);
    for (int i = 0; i < notes; ++i) {
        Note n;
        n.header = "Note " + std::to_string(i);
        n.text = std::string(400, 'x');
        n.alarm.setKind(AlarmKind::DateTime);
        n.alarm.date = 46400.0;
        list.addNote(n, 0);
    }
    list.save();
    return path;
}

// Private_Dirty in kB of a child that loaded `path` (or nothing, for an empty path).
long privateDirtyAfterLoading(const std::string& path)
{
    // The child hands its figure back as the raw bytes of a long; both ends are the same program,
    // so no encoding is needed.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    // The figure is taken while the list still lives, so its memory counts. With an empty path,
    // load is never called, which gives the baseline of a process holding an empty list; a failed
    // load reports -1. _exit leaves without running inherited atexit handlers or flushing copied
    // stdio buffers.
    if (child == 0) {
        long kb = -1;
        NoteList list(path.empty() ? "/nonexistent/notes.lst" : path, {}, {0, 0, 1920, 1080}, 46369.0);
        if (path.empty() || list.load() == 0) {
            kb = privateDirtyKb();
        }
        const ssize_t written = write(pipeEnds[1], &kb, sizeof kb);
        _exit(written == sizeof kb ? 0 : 1);
    }
    close(pipeEnds[1]);
    long kb = -1;
    // A short read, as when the child died before writing, counts as a failed measurement.
    if (read(pipeEnds[0], &kb, sizeof kb) != sizeof kb) {
        kb = -1;
    }
    close(pipeEnds[0]);
    // Reaps the child so that no finished process lingers between counts.
    waitpid(child, nullptr, 0);
    return kb;
}

void BM_PrivateMemoryOfLoadedNotes(benchmark::State& state)
{
    const auto notes = static_cast<int>(state.range(0));
    const std::string path = notes > 0 ? notesFileWith(notes) : std::string();
    long base = 0;
    long loaded = 0;
    // Both figures come from fresh children in the same pass, so their difference is what the
    // loaded notes alone cost.
    for (auto _ : state) {
        base = privateDirtyAfterLoading({});
        loaded = privateDirtyAfterLoading(path);
    }
    if (base < 0 || loaded < 0) {
        state.SkipWithError("could not measure");
    }
    state.counters["private_dirty_kB"] = static_cast<double>(loaded);
    state.counters["above_empty_kB"] = static_cast<double>(loaded - base);
    if (notes > 0) {
        // Worked example: 5,000 kB above the empty child over 10,000 notes gives 1024 × 5000 /
        // 10000 = 512 bytes per note; records_per_note divides that by one record's size.
        state.counters["bytes_per_note"] = 1024.0 * static_cast<double>(loaded - base) / notes;
        state.counters["records_per_note"] =
            1024.0 * static_cast<double>(loaded - base) / notes / static_cast<double>(NoteRecord::recordSize);
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }
}
// Count 0 makes no file, so both children measure the empty list and above_empty_kB shows only the
// noise between two forks.
BENCHMARK(BM_PrivateMemoryOfLoadedNotes)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(1);

} // namespace
