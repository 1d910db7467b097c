// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// Serialising and parsing a large notes file, and saving it, beside a plain write and fsync of the
// same bytes: the work a save and a start-up do.
namespace {

NoteList filledList(const std::string& path, int notes)
{
    NoteList list(path, {}, {0, 0, 1920, 1080}, 46369.0);
    for (int i = 0; i < notes; ++i) {
        Note n;
        n.header = "Note " + std::to_string(i);
        n.text = std::string(400, 'x');
        list.addNote(n, 0);
    }
    return list;
}

// A folder beside the benchmark program: the system's temporary folder may be in memory, where
// fsync costs nothing.
std::filesystem::path diskFolder()
{
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-files";
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SerializeNotes(benchmark::State& state)
{
    NoteList list = filledList("/dev/null", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.serialize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.serialize().size()));
}
BENCHMARK(BM_SerializeNotes)->Arg(100)->Arg(1000);

void BM_ParseNotes(benchmark::State& state)
{
    NoteList list = filledList("/dev/null", static_cast<int>(state.range(0)));
    const auto bytes = list.serialize();
    NoteList target("/dev/null", {}, {0, 0, 1920, 1080}, 46369.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.loadFrom(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseNotes)->Arg(100)->Arg(1000);

// What a start does with the notes file: reading it from the page cache into the list, with the
// sweep for temporaries of killed saves.
void BM_LoadNotesFile(benchmark::State& state)
{
    const auto dir = diskFolder();
    const std::string path = (dir / "start.lst").string();
    if (filledList(path, static_cast<int>(state.range(0))).save() != 0) {
        state.SkipWithError("save failed");
    }
    NoteList list(path, {}, {0, 0, 1920, 1080}, 46369.0);
    for (auto _ : state) {
        if (list.load() != 0) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(list.count() * NoteRecord::recordSize));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadNotesFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// The two below run side by side on the same disk: a save (temporary file, fsync, backup link,
// rename, folder fsync) and the least any durable write of the same bytes costs.
void BM_SaveNotesToDisk(benchmark::State& state)
{
    const auto dir = diskFolder();
    NoteList list = filledList((dir / "notes.lst").string(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (list.save() != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.serialize().size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveNotesToDisk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWriteAndSync(benchmark::State& state)
{
    const auto dir = diskFolder();
    const auto bytes = filledList("/dev/null", static_cast<int>(state.range(0))).serialize();
    const std::string path = (dir / "plain.lst").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 &&
                        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (!ok) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainWriteAndSync)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
