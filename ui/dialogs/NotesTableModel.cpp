// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesTableModel.h"

#include "LangText.h"
#include "NoteText.h"
#include "model/NoteList.h"
#include "model/NoteStatus.h"
#include "model/NoteTexts.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <numeric>

namespace {

// Captions entries of the alarm kinds 0 to 7 (7 is no kind of its own).
constexpr int alarmCaptions[8] = {Caption::FirstAlarmKind,     Caption::FirstAlarmKind + 1,
                                  Caption::FirstAlarmKind + 2, Caption::FirstAlarmKind + 3,
                                  Caption::FirstAlarmKind + 4, Caption::FirstAlarmKind + 5,
                                  Caption::FirstAlarmKind + 6, Caption::AlarmWizard};

QColor statusColor(NoteStatus status)
{
    switch (status) {
    case NoteStatus::Editing:
        return QColor(0x00, 0x00, 0xFF); // blue
    case NoteStatus::Desktop:
        return QColor(0x00, 0x80, 0x00); // green
    case NoteStatus::ShowLater:
        return QColor(0x00, 0x80, 0x80); // teal
    case NoteStatus::Ok:
        break;
    }
    return QColor(0x00, 0x00, 0x80); // navy
}

int statusDialogsEntry(NoteStatus status)
{
    switch (status) {
    case NoteStatus::Editing:
        return Dialog::StatusEditing;
    case NoteStatus::Desktop:
        return Dialog::StatusDesktop;
    case NoteStatus::ShowLater:
        return Dialog::StatusShowLater;
    case NoteStatus::Ok:
        break;
    }
    return Dialog::StatusOk;
}

} // namespace

NotesTableModel::NotesTableModel(const NoteList& notes, const LanguageTables& language, QObject* parent)
    : QAbstractTableModel(parent), m_notes(notes), m_language(language),
      m_rows(static_cast<int>(notes.count()))
{
}

void NotesTableModel::refresh()
{
    const int rows = static_cast<int>(m_notes.count());
    if (rows == m_rows && m_sortColumn < 0) {
        if (rows > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
        }
        return;
    }
    beginResetModel();
    m_rows = rows;
    order();
    endResetModel();
}

void NotesTableModel::refreshTexts()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    refresh();
}

std::size_t NotesTableModel::noteIndex(int row) const
{
    return m_order.empty() ? static_cast<std::size_t>(row) : m_order[static_cast<std::size_t>(row)];
}

const NoteEntry* NotesTableModel::nodeAt(int row) const
{
    if (row < 0 || row >= m_rows) {
        return nullptr;
    }
    const std::size_t i = noteIndex(row);
    // The list may have shrunk since the last refresh; such rows show nothing.
    return i < m_notes.count() ? &m_notes.at(i) : nullptr;
}

int NotesTableModel::rowOf(const NoteEntry* node) const
{
    for (int row = 0; row < m_rows; ++row) {
        if (node != nullptr && nodeAt(row) == node) {
            return row;
        }
    }
    return -1;
}

int NotesTableModel::rowOfId(int id) const
{
    if (id < 1 || id > static_cast<int>(m_notes.count())) {
        return -1;
    }
    return rowOf(&m_notes.at(static_cast<std::size_t>(id - 1)));
}

int NotesTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int NotesTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const QString& NotesTableModel::headerText(std::size_t index) const
{
    if (m_headers.size() < m_notes.count()) {
        m_headers.resize(m_notes.count());
    }
    CachedHeader& cached = m_headers[index];
    const NoteRecord& note = m_notes.at(index).note;
    const std::string_view bytes = note.header.view();
    const TextEncoding encoding = storedEncoding(note);
    if (cached.bytes != bytes || cached.encoding != encoding || (cached.text.isEmpty() && !bytes.empty())) {
        cached.text = shownText(decodeText(bytes, encoding, ansiCodePage()));
        cached.bytes = bytes;
        cached.encoding = encoding;
    }
    return cached.text;
}

QString NotesTableModel::alarmText(const NoteEntry& node) const
{
    return langText(m_language, m_language.captions(alarmCaptions[node.note.alarm.kindNumber()]));
}

QString NotesTableModel::statusText(const NoteEntry& node) const
{
    return langText(m_language, m_language.dialogs(statusDialogsEntry(noteStatus(node))));
}

QVariant NotesTableModel::data(const QModelIndex& index, int role) const
{
    const NoteEntry* node = nodeAt(index.row());
    if (node == nullptr) {
        return {};
    }
    if (role == Qt::ForegroundRole) {
        return QBrush(statusColor(noteStatus(*node)));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
    case NumberColumn:
        return static_cast<int>(noteIndex(index.row())) + 1;
    case HeaderColumn:
        return headerText(noteIndex(index.row()));
    case AlarmColumn:
        return alarmText(*node);
    case StatusColumn:
        return statusText(*node);
    default:
        return {};
    }
}

QVariant NotesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return langText(m_language, m_language.captions(Caption::FirstNotesColumn + section));
}

void NotesTableModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    // The number column ascending is the list's own order.
    m_sortColumn = column == NumberColumn && order == Qt::AscendingOrder ? -1 : column;
    m_sortOrder = order;
    m_rows = static_cast<int>(m_notes.count());
    this->order();
    endResetModel();
}

void NotesTableModel::order()
{
    m_order.clear();
    if (m_sortColumn < 0 || m_sortColumn >= ColumnCount) {
        return;
    }
    m_order.resize(static_cast<std::size_t>(m_rows));
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    const auto key = [this](std::size_t i) -> QString {
        const NoteEntry& node = m_notes.at(i);
        switch (m_sortColumn) {
        case HeaderColumn:
            return headerText(i);
        case AlarmColumn:
            return alarmText(node);
        case StatusColumn:
            return statusText(node);
        default:
            return {};
        }
    };
    if (m_sortColumn == NumberColumn) {
        std::reverse(m_order.begin(), m_order.end());
        return;
    }
    std::vector<QString> keys(m_order.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = key(i);
    }
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(m_order.begin(), m_order.end(), [&keys, descending](std::size_t a, std::size_t b) {
        const int c = QString::localeAwareCompare(keys[a], keys[b]);
        return descending ? c > 0 : c < 0;
    });
}
