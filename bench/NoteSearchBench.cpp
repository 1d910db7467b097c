// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"
#include "text/NoteSearch.h"
#include "text/NoteTexts.h"
#include "text/TextMatcher.h"

#include <benchmark/benchmark.h>

#include <string>

// Find over a large list in which only the last note holds the word.
namespace {

// With `utf8`, every note holds a character the code page lacks and is stored as UTF-8.
void fill(NoteList& notes, int count, bool utf8)
{
    for (int i = 0; i < count; ++i) {
        NoteTexts texts;
        texts.header = "Note number " + std::to_string(i) + (utf8 ? " \xe2\x98\x95" : "");
        texts.text = "Call the office about the quarterly figures, then water the plants.\r\nBring milk.";
        if (i == count - 1) {
            texts.text += " Zebra crossing.";
        }
        Note note;
        storeNoteTexts(note, texts, 1252);
        notes.addNote(note, 0);
    }
}

void findWordOnlyTheLastNoteHolds(benchmark::State& state, bool utf8)
{
    NoteList notes("/nonexistent/notes.lst", {0, 0, 0}, {0, 0, 1024, 768}, 0.0);
    fill(notes, static_cast<int>(state.range(0)), utf8);
    const TextMatcher matcher(1252, "");
    NoteSearch search(matcher);
    search.setText("giraffe zebra");
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.find(notes));
    }
}

void BM_FindWordOnlyTheLastNoteHolds(benchmark::State& state)
{
    findWordOnlyTheLastNoteHolds(state, false);
}
BENCHMARK(BM_FindWordOnlyTheLastNoteHolds)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindWordOnlyTheLastUtf8NoteHolds(benchmark::State& state)
{
    findWordOnlyTheLastNoteHolds(state, true);
}
BENCHMARK(BM_FindWordOnlyTheLastUtf8NoteHolds)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
