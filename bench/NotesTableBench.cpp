// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesTableModel.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "text/NoteSearch.h"
#include "text/TextMatcher.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// The notes window's table over 10,000 notes: opening it, sorting it by header, the refresh after
// a delete and after a status change, sorted and not, and a find in the order shown. A plain sort
// of 10,000 ints runs beside them as the machine's yardstick.
namespace {

// Every table and the int sort use this many notes; visibleRows is the number of rows drawScreen
// asks for, standing for one screen.
constexpr int noteCount = 10000;
constexpr int visibleRows = 30;

// Headers in no order, so that sorting them has work to do.
void fill(NoteList& notes, int count)
{
    // A fixed seed gives every run and every benchmark the same headers. Numbers drawn below
    // 1,000,000 can repeat, so some headers are equal.
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        Note note;
        note.header = "Note " + std::to_string(random() % 1000000) + " of the day";
        note.text = "Call the office about the quarterly figures, then water the plants.";
        notes.addNote(note, 0);
    }
}

// Asks the model what painting the top rows would: each cell's display text and foreground for the
// first visibleRows rows. DoNotOptimize keeps the calls from being dropped.
void drawScreen(const NotesTableModel& model)
{
    for (int row = 0; row < visibleRows; ++row) {
        for (int column = 0; column < NotesTableModel::ColumnCount; ++column) {
            benchmark::DoNotOptimize(model.index(row, column).data());
            benchmark::DoNotOptimize(model.index(row, column).data(Qt::ForegroundRole));
        }
    }
}

// The notes, the language and a table showing them, sorted by `sortColumn` unless it is -1.
struct Table
{
    // Members are built in declaration order before this body runs, so the model already exists
    // over the empty list; it must be refreshed after fill, and only then given to the view.
    explicit Table(int sortColumn = -1)
    {
        fill(notes, noteCount);
        language.installBuiltIn();
        // The model was made over the empty list.
        model.refresh();
        view.setModel(&model);
        view.setSortingEnabled(true);
        // Clears the sort indicator that enabling sorting leaves on the header, so no column shows
        // as sorted unless sortColumn asks for one.
        view.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        view.resize(600, 500);
        if (sortColumn >= 0) {
            view.sortByColumn(sortColumn, Qt::AscendingOrder);
        }
    }
    // Nothing here loads or saves, so the paths need not exist.
    NoteList notes{"/nonexistent/notes.lst", {0, 0, 0}, {0, 0, 1024, 768}, 0.0};
    LanguageTables language{"/nonexistent/Lang/"};
    NotesTableModel model{notes, language};
    QTableView view;
};

// The copy is inside the timing, so each pass sorts the same unsorted values.
void BM_SortOf10000Ints(benchmark::State& state)
{
    std::mt19937 random(7);
    std::vector<int> values(noteCount);
    std::generate(values.begin(), values.end(), [&random] { return static_cast<int>(random()); });
    for (auto _ : state) {
        std::vector<int> copy = values;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortOf10000Ints)->Unit(benchmark::kMillisecond);

// Each pass builds a fresh model and view over the same notes, so what is timed is first showing
// the table; notes and language are set up once.
void BM_NotesTableOpen(benchmark::State& state)
{
    NoteList notes("/nonexistent/notes.lst", {0, 0, 0}, {0, 0, 1024, 768}, 0.0);
    fill(notes, noteCount);
    LanguageTables language("/nonexistent/Lang/");
    language.installBuiltIn();
    for (auto _ : state) {
        NotesTableModel model(notes, language);
        QTableView view;
        view.setModel(&model);
        view.resize(600, 500);
        drawScreen(model);
    }
}
BENCHMARK(BM_NotesTableOpen)->Unit(benchmark::kMillisecond);

void BM_NotesTableSortByHeader(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        table.view.sortByColumn(NotesTableModel::HeaderColumn, Qt::AscendingOrder);
        drawScreen(table.model);
        // Untimed, sorting by number restores the same arrangement, so every timed header sort
        // starts from the same order.
        state.PauseTiming();
        table.view.sortByColumn(NotesTableModel::NumberColumn, Qt::AscendingOrder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotesTableSortByHeader)->Unit(benchmark::kMillisecond);

void refreshAfterAStatusChange(benchmark::State& state, int sortColumn)
{
    Table table(sortColumn);
    for (auto _ : state) {
        // Flips the shown flag of the note at index 5, so each refresh sees a change, and every
        // second pass returns the list to its start.
        table.notes.at(5).shown ^= 1;
        table.model.refresh();
        drawScreen(table.model);
    }
}

void BM_NotesTableRefreshAfterAStatusChange(benchmark::State& state)
{
    refreshAfterAStatusChange(state, -1);
}
BENCHMARK(BM_NotesTableRefreshAfterAStatusChange)->Unit(benchmark::kMillisecond);

void BM_NotesTableSortedByHeaderRefreshAfterAStatusChange(benchmark::State& state)
{
    refreshAfterAStatusChange(state, NotesTableModel::HeaderColumn);
}
BENCHMARK(BM_NotesTableSortedByHeaderRefreshAfterAStatusChange)->Unit(benchmark::kMillisecond);

void BM_NotesTableSortedByStatusRefreshAfterAStatusChange(benchmark::State& state)
{
    refreshAfterAStatusChange(state, NotesTableModel::StatusColumn);
}
BENCHMARK(BM_NotesTableSortedByStatusRefreshAfterAStatusChange)->Unit(benchmark::kMillisecond);

void refreshAfterADelete(benchmark::State& state, int sortColumn)
{
    Table table(sortColumn);
    for (auto _ : state) {
        state.PauseTiming();
        Note note;
        // Untimed: a note is copied out and one is deleted; only the refresh and drawing after the
        // delete are measured. Adding the copy back and refreshing keeps 10,000 notes for the next
        // pass.
        table.notes.at(noteCount / 2).note().loadInto(note);
        table.notes.deleteNote(noteCount / 2 + 1);
        state.ResumeTiming();
        table.model.refresh();
        drawScreen(table.model);
        state.PauseTiming();
        table.notes.addNote(note, 0);
        table.model.refresh();
        state.ResumeTiming();
    }
}

void BM_NotesTableRefreshAfterADelete(benchmark::State& state)
{
    refreshAfterADelete(state, -1);
}
BENCHMARK(BM_NotesTableRefreshAfterADelete)->Unit(benchmark::kMillisecond);

void BM_NotesTableSortedByHeaderRefreshAfterADelete(benchmark::State& state)
{
    refreshAfterADelete(state, NotesTableModel::HeaderColumn);
}
BENCHMARK(BM_NotesTableSortedByHeaderRefreshAfterADelete)->Unit(benchmark::kMillisecond);

void BM_NotesTableSortedByHeaderFindAWordOnlyTheLastRowHolds(benchmark::State& state)
{
    Table table(NotesTableModel::HeaderColumn);
    // order.back() is the note shown last under the header sort, so the only match sits in the
    // final row the find walks through in shown order.
    const std::vector<std::size_t> order = table.model.shownOrder();
    table.notes.at(order.back()).changeNote().text.assign("Zebra crossing.");
    const TextMatcher matcher(1252, "");
    NoteSearch search(matcher);
    search.setText("giraffe zebra");
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.find(table.notes, table.model.shownOrder()));
    }
}
BENCHMARK(BM_NotesTableSortedByHeaderFindAWordOnlyTheLastRowHolds)->Unit(benchmark::kMillisecond);

} // namespace

// QApplication takes Qt's own options out of argc and argv first; the benchmark library then reads
// what is left.
int main(int argc, char** argv)
{
    // The table's view needs an application; no screen is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
