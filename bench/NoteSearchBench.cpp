#include "model/NoteList.h"
#include "text/NoteSearch.h"
#include "text/TextMatcher.h"

#include <benchmark/benchmark.h>

#include <string>

// Find over a large list in which only the last note holds the word.
namespace {

void fill(NoteList& notes, int count)
{
    for (int i = 0; i < count; ++i) {
        Note note;
        note.header = "Note number " + std::to_string(i);
        note.text = "Call the office about the quarterly figures, then water the plants.\r\nBring milk.";
        if (i == count - 1) {
            note.text += " Zebra crossing.";
        }
        notes.addNote(note, 0);
    }
}

void BM_FindWordOnlyTheLastNoteHolds(benchmark::State& state)
{
    NoteList notes("/nonexistent/notes.lst", {0, 0, 0}, {1024, 768}, 0.0);
    fill(notes, static_cast<int>(state.range(0)));
    const TextMatcher matcher(1252, "");
    NoteSearch search(matcher);
    search.setText("giraffe zebra");
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.find(notes));
    }
}
BENCHMARK(BM_FindWordOnlyTheLastNoteHolds)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
