// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesTableModel.h"

#include "Clock.h"
#include "LangText.h"
#include "NoteText.h"
#include "PlainText.h"
#include "QtDateTime.h"
#include "dialogs/DialogColours.h"
#include "model/AlarmChecks.h"
#include "model/NoteList.h"
#include "schedule/DueEvaluation.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "text/CodePage.h"
#include "text/NoteTexts.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

// Captions entries of the alarm kinds 0 to 7 (7 is no kind of its own).
constexpr int alarmCaptions[8] = {Caption::FirstAlarmKind,     Caption::FirstAlarmKind + 1,
                                  Caption::FirstAlarmKind + 2, Caption::FirstAlarmKind + 3,
                                  Caption::FirstAlarmKind + 4, Caption::FirstAlarmKind + 5,
                                  Caption::FirstAlarmKind + 6, Caption::AlarmWizard};

// More removed or added notes than this at once are taken as a new list.
constexpr std::size_t mostRowsOneByOne = 16;

// Ok, and any status not listed, falls back to the shared navy text colour; data() uses the result
// as the foreground of every cell in the row.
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
    return navyText;
}

// Picks the entry in the language's dialogs table that names a status; Ok, and anything not
// listed, falls back to StatusOk.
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

// The weekdays of a weekly alarm, Monday first, in the locale's short names; "Daily" for all.
QString weekdaysText(const Schedule& schedule, const QString& daily, const QLocale& locale)
{
    // A schedule with nothing set gives an empty weekday part, and alarmText() trims the blank
    // left in front of the time.
    if (schedule.scheduleSet() == 0) {
        return {};
    }
    const WeekdayTicks ticks = weekdayTicks(schedule);
    // Tick 0 stands for every day and is checked before the single days, so an all-days alarm
    // reads as the daily caption instead of seven names.
    if (ticks[0]) {
        return daily;
    }
    QStringList days;
    for (int qtDay = Qt::Monday; qtDay <= Qt::Sunday; ++qtDay) {
        // The ticks run from Sunday (1) to Saturday (7).
        const std::size_t entry = qtDay == Qt::Sunday ? 1 : static_cast<std::size_t>(qtDay) + 1;
        if (ticks[entry]) {
            days << locale.dayName(qtDay, QLocale::ShortFormat);
        }
    }
    // The chosen days are joined with a comma and blank, such as "Mon, Wed, Fri"; no day ticked
    // gives an empty string.
    return days.join(QStringLiteral(", "));
}

// The months a weekly alarm is limited to, or nothing when it runs every month.
QString monthsText(const Schedule& schedule, const QLocale& locale)
{
    const MonthTicks ticks = monthTicks(schedule);
    // Tick 0 means every month, so neither an empty schedule nor an every-month one adds anything
    // to the cell.
    if (schedule.scheduleSet() == 0 || ticks[0]) {
        return {};
    }
    QStringList months;
    for (int month = 1; month <= 12; ++month) {
        if (ticks[static_cast<std::size_t>(month)]) {
            months << locale.monthName(month, QLocale::ShortFormat);
        }
    }
    // The leading blank and parentheses let the result be appended straight after the time or
    // weekdays, as in "Mon 09:00 (Jan, Feb)".
    return months.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(months.join(QStringLiteral(", ")));
}

// Alarms are set to the minute: the locale's short time without seconds, which some locales' short
// format (C's among them) has.
QString alarmTime(const QLocale& locale, QTime time)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The pattern takes out a ':' or '.' followed by one or two 's', so a format "HH:mm:ss"
    // becomes "HH:mm".
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return locale.toString(time, format);
}

// A header as shown; plain ASCII reads the same in every code page, so it needs no conversion.
QString headerText(std::string_view bytes, TextEncoding encoding)
{
    // Only headers with a byte above ASCII go through decodeText with the stored encoding and the
    // ANSI code page; others are copied as they are.
    return shownText(hasNonAscii(bytes) ? decodeText(bytes, encoding, ansiCodePage()) : std::string(bytes));
}

} // namespace

NotesTableModel::NotesTableModel(const NoteList& notes, const LanguageTables& language, const Clock& clock,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_notes(notes), m_language(language), m_clock(clock), m_collator(QLocale())
{
    // takeTexts() must come first, because makeRow() builds the alarm and status cells from the
    // captions it fills.
    takeTexts();
    rebuild();
}

void NotesTableModel::takeTexts()
{
    for (std::size_t kind = 0; kind < m_kindCaptions.size(); ++kind) {
        // alarmCaptions and m_kindCaptions both have eight entries, so each kind index 0 to 7 has
        // its caption.
        m_kindCaptions[kind] = langText(m_language, m_language.captions(alarmCaptions[kind]));
    }
    for (NoteStatus status : {NoteStatus::Editing, NoteStatus::Desktop, NoteStatus::ShowLater, NoteStatus::Ok}) {
        // Each status text is stored at the status's own numeric value, which is the index
        // alarmText() and statusCell() later read.
        m_statusTexts[static_cast<std::size_t>(status)] =
            langText(m_language, m_language.dialogs(statusDialogsEntry(status)));
    }
    // The daily caption serves twice: alone for a weekly alarm on every day, and lowercased after
    // the time of a time-only alarm.
    m_daily = langText(m_language, m_language.captions(Caption::FirstWeekday));
}

NotesTableModel::Row NotesTableModel::makeRow(const NoteEntry& node) const
{
    // Every cached field is filled here so that update() can later compare the note against what
    // was last shown; the sort key stays empty until sorting asks for it.
    Row row;
    row.node = &node;
    const NoteRecord& note = node.note();
    // The raw header bytes are kept so update() can spot a changed header by a plain comparison,
    // without decoding again.
    row.headerBytes = note.header.view();
    row.encoding = storedEncoding(note);
    row.header = headerText(row.headerBytes, row.encoding);
    row.alarmKey = alarmKeyOf(note);
    row.alarm = alarmText(node);
    row.status = noteStatus(node);
    row.statusCell = statusCell(node, row.status);
    return row;
}

NotesTableModel::AlarmKey NotesTableModel::alarmKeyOf(const NoteRecord& note)
{
    // Kind, date, time and the first 16 schedule bytes are all the alarm cell is made of, so equal
    // keys mean the alarm text can be reused.
    AlarmKey key{note.alarm.kindNumber(), note.alarm.date, note.alarm.time, {}};
    for (std::size_t i = 0; i < key.calendar.size(); ++i) {
        key.calendar[i] = note.alarm.schedule.byteAt(i);
    }
    return key;
}

NotesTableModel::Changes NotesTableModel::update(Row& row) const
{
    // Each part is compared with the cache and only changed cells are rebuilt; sorted is set only
    // when the changed cell belongs to the column being sorted.
    Changes changes;
    const NoteRecord& note = row.node->note();
    const std::string_view bytes = note.header.view();
    const TextEncoding encoding = storedEncoding(note);
    if (row.headerBytes != bytes || row.encoding != encoding) {
        row.headerBytes = bytes;
        row.encoding = encoding;
        row.header = headerText(bytes, encoding);
        changes.any = true;
        changes.sorted = changes.sorted || m_sortColumn == HeaderColumn;
    }
    const AlarmKey alarm = alarmKeyOf(note);
    if (!(row.alarmKey == alarm)) {
        row.alarmKey = alarm;
        row.alarm = alarmText(*row.node);
        changes.any = true;
        changes.sorted = changes.sorted || m_sortColumn == AlarmColumn;
    }
    // The status cell is compared by its text as well as by its status, because a show-later cell
    // holds its return moment, which depends on the clock.
    const NoteStatus status = noteStatus(*row.node);
    QString cell = statusCell(*row.node, status);
    if (row.status != status || row.statusCell != cell) {
        row.status = status;
        row.statusCell = std::move(cell);
        changes.any = true;
        changes.sorted = changes.sorted || m_sortColumn == StatusColumn;
    }
    // Only a change to the sorted column's text makes the cached collator key stale; keyOf()
    // rebuilds it on demand.
    if (changes.sorted) {
        row.key.reset();
    }
    return changes;
}

void NotesTableModel::refresh()
{
    // Removed or appended notes shift list positions, and the number column shows position plus
    // one, so every cell is then announced as changed.
    bool numbersMoved = false;
    if (!sameNodes()) {
        numbersMoved = true;
        // takeRemovals() changes nothing when it returns false, so takeAppends() can still be
        // tried; if neither fits, the whole model is reset.
        if (!takeRemovals() && !takeAppends()) {
            rebuild();
            return;
        }
    }
    std::vector<std::size_t> changed;
    bool resortNeeded = false;
    // Every remaining row is compared even after rows came or went, since the surviving notes may
    // have changed too.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Changes changes = update(m_rows[i]);
        if (changes.any) {
            changed.push_back(i);
        }
        resortNeeded = resortNeeded || changes.sorted;
    }
    if (resortNeeded) {
        resort();
    }
    // An empty table has no index to announce, and index(m_count - 1, ...) would be invalid.
    if (m_count == 0) {
        return;
    }
    // One signal covers the whole table when positions moved, the order changed, or more than
    // mostRowsOneByOne rows changed, instead of one signal per row.
    if (numbersMoved || resortNeeded || changed.size() > mostRowsOneByOne) {
        emit dataChanged(index(0, 0), index(m_count - 1, ColumnCount - 1));
        return;
    }
    for (std::size_t i : changed) {
        // changed holds list positions; shownRow() turns each into the row the view shows.
        const int row = shownRow(i);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

bool NotesTableModel::sameNodes() const
{
    // Pointer identity is checked position by position, so a note that was replaced or moved gives
    // false even when the count is unchanged.
    if (m_rows.size() != m_notes.count()) {
        return false;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].node != &m_notes.at(i)) {
            return false;
        }
    }
    return true;
}

bool NotesTableModel::takeRemovals()
{
    const std::size_t count = m_notes.count();
    // Only a shrink of 1 to mostRowsOneByOne notes is handled here; an equal or larger list cannot
    // be a pure removal.
    if (count >= m_rows.size() || m_rows.size() - count > mostRowsOneByOne) {
        return false;
    }
    // The list must be the rows with some taken out, in the same order.
    std::vector<std::size_t> removed;
    // i walks the list and j the old rows, and rows passed over before a match are removed.
    // Example: rows A B C D and list A C: A matches at 0, B is skipped (removed 1), C matches at
    // 2, and D is left over (removed 3).
    std::size_t j = 0;
    for (std::size_t i = 0; i < count; ++i, ++j) {
        while (j < m_rows.size() && m_rows[j].node != &m_notes.at(i)) {
            removed.push_back(j++);
        }
        // The rows ran out before this list note was found, so the list is not the old rows minus
        // some; nothing has been changed yet, because removed is local.
        if (j == m_rows.size()) {
            return false;
        }
    }
    for (; j < m_rows.size(); ++j) {
        removed.push_back(j);
    }
    // From the back, so that the positions still to remove stay where they were.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        const std::size_t gone = *it;
        // The shown row must be read before erasing, while m_order still holds the old index.
        const int row = shownRow(gone);
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(gone));
        if (sorted()) {
            // The entry at that shown row is the removed index; every index above it drops by one
            // so m_order still matches m_rows after the erase.
            m_order.erase(m_order.begin() + row);
            for (std::size_t& index : m_order) {
                index -= index > gone ? 1 : 0;
            }
        }
        // m_count changes between beginRemoveRows and endRemoveRows, so rowCount() agrees with the
        // view at each step.
        --m_count;
        endRemoveRows();
    }
    return true;
}

bool NotesTableModel::takeAppends()
{
    const std::size_t count = m_notes.count();
    // An append is taken only when the list grew by 1 to mostRowsOneByOne notes and every old row
    // keeps its note at the same position.
    if (count <= m_rows.size() || count - m_rows.size() > mostRowsOneByOne) {
        return false;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].node != &m_notes.at(i)) {
            return false;
        }
    }
    for (std::size_t i = m_rows.size(); i < count; ++i) {
        // The row is added to m_rows before its place is searched, because before() reads its sort
        // key through keyOf(i).
        m_rows.push_back(makeRow(m_notes.at(i)));
        int row = static_cast<int>(i);
        if (sorted()) {
            // before() breaks ties by list index, and i is the largest index, so upper_bound
            // places the new note after every row it ties with.
            const auto at = std::upper_bound(m_order.begin(), m_order.end(), i,
                                             [this](std::size_t a, std::size_t b) { return before(a, b); });
            row = static_cast<int>(at - m_order.begin());
        }
        beginInsertRows({}, row, row);
        if (sorted()) {
            // The order is changed inside beginInsertRows and endInsertRows; until then m_count
            // still hides the new row from the view.
            m_order.insert(m_order.begin() + row, i);
        }
        ++m_count;
        endInsertRows();
    }
    return true;
}

void NotesTableModel::rebuild()
{
    // A full reset: the cache is built again from the list, and m_order is sorted again when a
    // column is sorted.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(m_notes.count());
    for (std::size_t i = 0; i < m_notes.count(); ++i) {
        m_rows.push_back(makeRow(m_notes.at(i)));
    }
    m_count = static_cast<int>(m_rows.size());
    m_order.clear();
    if (sorted()) {
        m_order.resize(m_rows.size());
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
        // before() is not const because keyOf() fills each row's sort key the first time it is
        // needed.
        std::sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) { return before(a, b); });
    }
    endResetModel();
}

void NotesTableModel::resort()
{
    // The layout-change protocol: persistent indexes, including the view's selection, are remapped
    // from each note's old row to its new one.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList kept = persistentIndexList();
    std::vector<std::size_t> notesOfKept;
    notesOfKept.reserve(static_cast<std::size_t>(kept.size()));
    // Read through the order as it was: the sort column may have changed already.
    for (const QModelIndex& index : kept) {
        const auto row = static_cast<std::size_t>(index.row());
        // An empty order means row and list index are the same.
        notesOfKept.push_back(m_order.empty() ? row : m_order[row]);
    }
    m_order.clear();
    if (sorted()) {
        m_order.resize(m_rows.size());
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
        std::sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) { return before(a, b); });
    }
    // rowOfNote inverts the new order: for each list index, the row that now shows it.
    std::vector<int> rowOfNote(m_rows.size());
    for (int row = 0; row < m_count; ++row) {
        rowOfNote[noteIndex(row)] = row;
    }
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (qsizetype k = 0; k < kept.size(); ++k) {
        moved.append(index(rowOfNote[notesOfKept[static_cast<std::size_t>(k)]], kept[k].column()));
    }
    // Each persistent index keeps its column and moves to the row now showing its note, which is
    // how the selection stays on its note while sorting.
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void NotesTableModel::refreshTexts()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // takeTexts() re-reads the captions the alarm cells are made of, so those cells are rebuilt
    // right after.
    takeTexts();
    for (Row& row : m_rows) {
        row.alarm = alarmText(*row.node);
        // Alarm and status texts come from the language, so their sort keys go stale; header keys
        // come from the note's own text and stay.
        if (m_sortColumn == AlarmColumn || m_sortColumn == StatusColumn) {
            row.key.reset();
        }
    }
    if (m_sortColumn == AlarmColumn || m_sortColumn == StatusColumn) {
        resort();
    }
    if (m_count > 0) {
        emit dataChanged(index(0, 0), index(m_count - 1, ColumnCount - 1));
    }
}

std::size_t NotesTableModel::noteIndex(int row) const
{
    // While sorted, row must be within 0 to m_count - 1, because it indexes m_order directly.
    return sorted() ? m_order[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
}

int NotesTableModel::shownRow(std::size_t index) const
{
    if (!sorted()) {
        return static_cast<int>(index);
    }
    // A linear search in m_order; an index that is not there gives -1.
    const auto at = std::find(m_order.begin(), m_order.end(), index);
    return at == m_order.end() ? -1 : static_cast<int>(at - m_order.begin());
}

const NoteEntry* NotesTableModel::nodeAt(int row) const
{
    if (row < 0 || row >= m_count) {
        return nullptr;
    }
    const std::size_t i = noteIndex(row);
    // Between a change of the list and the refresh after it, a row may name a note that moved
    // or went; such rows show nothing.
    const NoteEntry* node = m_rows[i].node;
    // The row counts as valid only while the list still holds the same node at that position.
    return i < m_notes.count() && &m_notes.at(i) == node ? node : nullptr;
}

int NotesTableModel::rowOf(const NoteEntry* node) const
{
    for (std::size_t i = 0; node != nullptr && i < m_rows.size(); ++i) {
        if (m_rows[i].node == node) {
            // A row whose note has moved or gone in the list gives -1, matching nodeAt().
            return nodeAt(shownRow(i)) == node ? shownRow(i) : -1;
        }
    }
    return -1;
}

int NotesTableModel::rowOfId(int id) const
{
    // Ids are one-based list positions: id 1 is position 0.
    if (id < 1 || id > static_cast<int>(m_notes.count())) {
        return -1;
    }
    return rowOf(&m_notes.at(static_cast<std::size_t>(id - 1)));
}

std::vector<std::size_t> NotesTableModel::shownOrder() const
{
    if (sorted()) {
        return m_order;
    }
    std::vector<std::size_t> order(m_rows.size());
    // Unsorted, the shown order is 0, 1, 2 and so on up to the row count.
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

int NotesTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_count;
}

int NotesTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString NotesTableModel::alarmText(const NoteEntry& node) const
{
    const Alarm& alarm = node.note().alarm;
    const int kind = alarm.kindNumber();
    // The kind indexes the eight kind captions, so it is read as a value from 0 to 7.
    const QString& caption = m_kindCaptions[static_cast<std::size_t>(kind)];
    // "Now!", "Every Startup" and the wizard's kind have no alarm of their own to show.
    if (kind == 0 || kind == 4 || kind == 7) {
        return caption;
    }
    const QLocale locale;
    const QString& daily = m_daily;
    // The lambdas compute the time and date only in the cases that show them.
    const auto time = [&] { return alarmTime(locale, timeOf(alarm.time)); };
    const auto date = [&] { return locale.toString(dateOf(alarm.date), QStringLiteral("d MMM yyyy")); };
    QString details;
    switch (static_cast<AlarmKind>(kind)) {
    case AlarmKind::DateTime:
        details = date() + QLatin1Char(' ') + time();
        break;
    case AlarmKind::TimeOnly:
        // A time-only alarm reads as the time and the lowercased daily caption, such as "09:00
        // daily".
        details = time() + QLatin1Char(' ') + daily.toLower();
        break;
    case AlarmKind::DateOnly:
        details = date();
        break;
    case AlarmKind::EveryWithTime:
        // Example: "Mon, Fri 09:00 (Jan)"; an empty weekday part leaves a leading blank, which
        // trimmed() below removes.
        details = weekdaysText(alarm.schedule, daily, locale) + QLatin1Char(' ') + time() +
                  monthsText(alarm.schedule, locale);
        break;
    case AlarmKind::EveryWithoutTime:
        details = weekdaysText(alarm.schedule, daily, locale) + monthsText(alarm.schedule, locale);
        break;
    default:
        break;
    }
    // A caption ending in ':' takes the alarm after a blank, the others after ": ".
    return caption + (caption.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(": ")) +
           details.trimmed();
}

QString NotesTableModel::statusCell(const NoteEntry& node, NoteStatus status) const
{
    const QString& text = m_statusTexts[static_cast<std::size_t>(status)];
    const double now = m_clock.now();
    const std::optional<double> back =
        status == NoteStatus::ShowLater ? showLaterMoment(node.note(), now, Settings::tickMs) : std::nullopt;
    if (!back) {
        return text;
    }
    // When it comes back: the time alone today, with the date on another day.
    const QLocale locale;
    const QDate day = dateOf(*back);
    const QString time = alarmTime(locale, timeOf(*back));
    // The locale's short date appears only when the return falls on another day than the clock's
    // current one.
    return text + QStringLiteral(", ") +
           (day == dateOf(now) ? time : locale.toString(day, QLocale::ShortFormat) + QLatin1Char(' ') + time);
}

QString NotesTableModel::sortText(const Row& row) const
{
    // The number column has no text; before() compares its list positions directly.
    switch (m_sortColumn) {
    case HeaderColumn:
        return row.header;
    case AlarmColumn:
        return row.alarm;
    case StatusColumn:
        return row.statusCell;
    default:
        return {};
    }
}

const QCollatorSortKey& NotesTableModel::keyOf(std::size_t index)
{
    Row& row = m_rows[index];
    // The key is built once per row and sort column and kept until update(), refreshTexts() or
    // sort() resets it.
    if (!row.key) {
        row.key = m_collator.sortKey(sortText(row));
    }
    return *row.key;
}

bool NotesTableModel::before(std::size_t a, std::size_t b)
{
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Only the descending number sort gets here, because sort() turns the ascending number sort
    // into no sort at all.
    if (m_sortColumn == NumberColumn) {
        return descending ? a > b : a < b;
    }
    const int c = keyOf(a).compare(keyOf(b));
    // Equal cells keep the list's order.
    if (c == 0) {
        // Ties keep list order in both directions, which makes the order strict for std::sort and
        // upper_bound.
        return a < b;
    }
    return descending ? c > 0 : c < 0;
}

QVariant NotesTableModel::data(const QModelIndex& index, int role) const
{
    const NoteEntry* node = nodeAt(index.row());
    if (node == nullptr) {
        return {};
    }
    // i is the list position, so the number column shows position plus one whatever the sort.
    const std::size_t i = noteIndex(index.row());
    const Row& row = m_rows[i];
    if (role == Qt::ForegroundRole) {
        return QBrush(statusColor(row.status));
    }
    // Apart from the foreground colour, only the display and tooltip roles have data.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    if (index.column() == NumberColumn) {
        return static_cast<int>(i) + 1;
    }
    // The header is the note's own text, the alarm and status cells the language file's.
    QString shown;
    switch (index.column()) {
    case HeaderColumn:
        shown = row.header;
        break;
    case AlarmColumn:
        shown = row.alarm;
        break;
    case StatusColumn:
        shown = row.statusCell;
        break;
    default:
        return {};
    }
    // The tooltip goes through plainToolTip() with the same text the cell shows.
    return role == Qt::ToolTipRole ? plainToolTip(shown) : shown;
}

QVariant NotesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections out of range go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The column captions are consecutive from FirstNotesColumn, one per column.
    return langText(m_language, m_language.captions(Caption::FirstNotesColumn + section));
}

void NotesTableModel::sort(int column, Qt::SortOrder order)
{
    // The number column ascending is the list's own order.
    const int sortColumn = column == NumberColumn && order == Qt::AscendingOrder ? -1 : column;
    if (sortColumn == m_sortColumn && order == m_sortOrder) {
        return;
    }
    // Keys depend on the column but not on the direction, so a change of direction alone keeps
    // them.
    if (sortColumn != m_sortColumn) {
        for (Row& row : m_rows) {
            row.key.reset();
        }
    }
    m_sortColumn = sortColumn;
    m_sortOrder = order;
    // resort() still reads the old m_order, which holds the rows the view knows, before sorting by
    // the new column.
    resort();
}
