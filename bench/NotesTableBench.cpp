// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesTableModel.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"

#include <benchmark/benchmark.h>

#include <string>

// Refreshing the notes window's table over a large list, and drawing one screen of rows.
namespace {

constexpr int visibleRows = 30;

void fill(NoteList& notes, int count)
{
    for (int i = 0; i < count; ++i) {
        Note note;
        note.header = "Note number " + std::to_string(i);
        notes.addNote(note, 0);
    }
}

void drawScreen(const NotesTableModel& model)
{
    for (int row = 0; row < visibleRows; ++row) {
        for (int column = 0; column < NotesTableModel::ColumnCount; ++column) {
            benchmark::DoNotOptimize(model.index(row, column).data());
            benchmark::DoNotOptimize(model.index(row, column).data(Qt::ForegroundRole));
        }
    }
}

void BM_TableRefreshAfterAStatusChange(benchmark::State& state)
{
    NoteList notes("/nonexistent/notes.lst", {0, 0, 0}, {0, 0, 1024, 768}, 0.0);
    fill(notes, static_cast<int>(state.range(0)));
    LanguageTables language("/nonexistent/Lang/");
    language.installBuiltIn();
    NotesTableModel model(notes, language);
    for (auto _ : state) {
        notes.at(5).shown ^= 1;
        model.refresh();
        drawScreen(model);
    }
}
BENCHMARK(BM_TableRefreshAfterAStatusChange)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableRefreshAfterADelete(benchmark::State& state)
{
    NoteList notes("/nonexistent/notes.lst", {0, 0, 0}, {0, 0, 1024, 768}, 0.0);
    fill(notes, static_cast<int>(state.range(0)));
    LanguageTables language("/nonexistent/Lang/");
    language.installBuiltIn();
    NotesTableModel model(notes, language);
    for (auto _ : state) {
        state.PauseTiming();
        notes.deleteNote(1);
        Note note;
        note.header = "again";
        notes.addNote(note, 0);
        notes.deleteNote(1);
        state.ResumeTiming();
        model.refresh();
        drawScreen(model);
        state.PauseTiming();
        notes.addNote(note, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableRefreshAfterADelete)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
