#include "model/NoteList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

// Serialising and parsing a large notes file: the work a save and a start-up do.
namespace {

NoteList filledList(const std::string& path, int notes)
{
    NoteList list(path, {}, {1920, 1080}, 46369.0);
    for (int i = 0; i < notes; ++i) {
        Note n;
        n.header = "Note " + std::to_string(i);
        n.text = std::string(400, 'x');
        list.addNote(n, 0);
    }
    return list;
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
    NoteList target("/dev/null", {}, {1920, 1080}, 46369.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.loadFrom(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseNotes)->Arg(100)->Arg(1000);

void BM_SaveNotesToDisk(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "memvara-bench";
    std::filesystem::create_directories(dir);
    NoteList list = filledList((dir / "notes.lst").string(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.save());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveNotesToDisk)->Arg(100);

} // namespace
