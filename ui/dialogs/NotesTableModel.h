// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteStatus.h"
#include "text/TextEncoding.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Clock;
class LanguageTables;
class NoteList;
struct NoteEntry;
struct NoteRecord;

// The notes window's table over the note list: one row per note with its number, header, alarm
// and status, each row in its status colour. refresh() must run after every change of the list;
// it keeps each note's cells and sort key while the note is unchanged, sorts again only when a
// value of the sorted column changed, and tells the view about removed, added and changed rows
// one by one, so that the selection stays on its note. Sorting orders the rows only, never the
// list.
class NotesTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NumberColumn,
        HeaderColumn,
        AlarmColumn,
        StatusColumn,
        ColumnCount
    };

    // The clock tells when a note that shows later comes back, which its status says.
    NotesTableModel(const NoteList& notes, const LanguageTables& language, const Clock& clock,
                    QObject* parent = nullptr);

    // Takes the list again.
    void refresh();
    // Header texts and cells again, after a change of language.
    void refreshTexts();

    // The note of this row, or nullptr (also for a row whose note left the list before a refresh).
    const NoteEntry* nodeAt(int row) const;
    // The row showing this note, or -1.
    int rowOf(const NoteEntry* node) const;
    // The row showing the note with this id, or -1.
    int rowOfId(int id) const;
    // The list positions of the notes in the order the rows show them.
    std::vector<std::size_t> shownOrder() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    // What the alarm cell is made of.
    struct AlarmKey
    {
        int kind = 0;
        double date = 0.0;
        double time = 0.0;
        std::array<std::uint8_t, 16> calendar{};
        bool operator==(const AlarmKey&) const = default;
    };
    // One note's cells as last shown, in list order.
    struct Row
    {
        const NoteEntry* node = nullptr;
        std::string headerBytes;
        TextEncoding encoding = TextEncoding::Ansi;
        QString header;
        AlarmKey alarmKey;
        QString alarm;
        NoteStatus status = NoteStatus::Ok;
        QString statusCell;
        // The sort key of the sorted column's cell; empty until needed.
        std::optional<QCollatorSortKey> key;
    };
    // Which cells of a row changed.
    struct Changes
    {
        bool any = false;
        bool sorted = false;
    };

    static AlarmKey alarmKeyOf(const NoteRecord& note);
    Row makeRow(const NoteEntry& node) const;
    Changes update(Row& row) const;
    QString alarmText(const NoteEntry& node) const;
    QString statusCell(const NoteEntry& node, NoteStatus status) const;
    // The language's texts the cells are made of, converted once.
    void takeTexts();
    QString sortText(const Row& row) const;
    const QCollatorSortKey& keyOf(std::size_t index);
    bool sorted() const { return m_sortColumn >= 0; }
    bool before(std::size_t a, std::size_t b);
    std::size_t noteIndex(int row) const;
    int shownRow(std::size_t index) const;

    bool sameNodes() const;
    // Takes notes removed from, or added at the end of, the list row by row; false, changing
    // nothing, when the list changed otherwise or too much.
    bool takeRemovals();
    bool takeAppends();
    void rebuild();
    void resort();

    const NoteList& m_notes;
    const LanguageTables& m_language;
    const Clock& m_clock;
    QCollator m_collator;
    std::array<QString, 8> m_kindCaptions;
    std::array<QString, 4> m_statusTexts;
    QString m_daily;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<Row> m_rows;
    // The rows the view knows of; differs from m_rows.size() only while rows come and go.
    int m_count = 0;
    // Row -> note index while sorted; empty when the rows are in list order.
    std::vector<std::size_t> m_order;
};
