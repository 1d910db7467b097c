// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include <QAbstractTableModel>
#include <QString>

#include <string>
#include <vector>

class LanguageTables;
class NoteList;
struct NoteEntry;

// The notes window's table over the note list: one row per note with its number, header, alarm
// kind and status, each row in its status colour. It reads the list when asked; refresh() must
// run after every change of the list. Sorting orders the rows only, never the list.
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

    NotesTableModel(const NoteList& notes, const LanguageTables& language, QObject* parent = nullptr);

    // Takes the list again: same rows in place when only their contents changed, else a reset.
    void refresh();
    // Header texts and cells again, after a change of language.
    void refreshTexts();

    const NoteEntry* nodeAt(int row) const;
    // The row showing this note, or -1.
    int rowOf(const NoteEntry* node) const;
    // The row showing the note with this id, or -1.
    int rowOfId(int id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct CachedHeader
    {
        std::string bytes;
        TextEncoding encoding = TextEncoding::Ansi;
        QString text;
    };

    std::size_t noteIndex(int row) const;
    const QString& headerText(std::size_t index) const;
    QString alarmText(const NoteEntry& node) const;
    QString statusText(const NoteEntry& node) const;
    void order();

    const NoteList& m_notes;
    const LanguageTables& m_language;
    int m_rows = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Row -> note index while sorted; empty when the rows are in list order.
    std::vector<std::size_t> m_order;
    // Headers converted for display, kept while their bytes and encoding stay the same.
    mutable std::vector<CachedHeader> m_headers;
};
