// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesWindow.h"

#include "HelpUrl.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "WindowPlace.h"
#include "dialogs/DialogColours.h"
#include "dialogs/ImportDialog.h"
#include "dialogs/NotesTableModel.h"
#include "dialogs/NotesWindowContext.h"
#include "dialogs/NotesWindowOwner.h"
#include "layout/MonitorChoice.h"
#include "layout/NotesWindowPlace.h"
#include "model/NoteKey.h"
#include "model/NoteList.h"
#include "model/NoteStatus.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/StickerList.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The same size serves as the window's minimum and as the limit correctWindowPlace() keeps to.
constexpr AreaSize smallestSize{350, 350};
constexpr QSize buttonSize(63, 22);
const QColor red(0xFF, 0x00, 0x00);
const QColor paleYellow(0xFA, 0xFA, 0xC8);

} // namespace

NotesWindow::NotesWindow(NotesWindowContext& context, NotesWindowOwner& owner)
    : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_ctx(context), m_owner(owner),
      m_model(new NotesTableModel(context.program.notes, context.program.language, context.program.clock, this))
{
    setObjectName(QStringLiteral("NotesWindow"));
    addHelpKey(*this, context.program, "notes-window");
    // Closing deletes the window; the destructor then stores its place and lowers the open-dialog
    // count.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(smallestSize.width, smallestSize.height);
    setSizeGripEnabled(true);

    auto* band = new QFrame(this);
    band->setFrameStyle(QFrame::Panel | QFrame::Raised);
    band->setLineWidth(2);
    m_title = plainLabel(band);
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, navyText);
    m_title->setPalette(titlePalette);

    m_table = new QTableView(band);
    m_table->setObjectName(QStringLiteral("NotesTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrow keys move between the rows.
    m_table->setTabKeyNavigation(false);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels tall.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setHighlightSections(false);
    QPalette tablePalette = m_table->palette();
    tablePalette.setColor(QPalette::Base, paleYellow);
    // The selected row keeps its status colour visible when the table has no focus.
    tablePalette.setColor(QPalette::Inactive, QPalette::Highlight,
                          tablePalette.color(QPalette::Active, QPalette::Highlight));
    tablePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                          tablePalette.color(QPalette::Active, QPalette::HighlightedText));
    m_table->setPalette(tablePalette);
    // No column sorted at first: the rows stand in list order.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting calls the model's sort() with the current indicator; column -1 ascending
    // maps to the unsorted state already set, so nothing is sorted.
    m_table->setSortingEnabled(true);
    // The table's filter takes the note keys, and the viewport's filter catches resizes to share
    // the width again.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);

    // New and Search keep the default button text colour, Show and Edit are navy, and Delete is
    // red.
    m_newButton = makeButton("NewButton", palette().color(QPalette::ButtonText));
    m_showButton = makeButton("ShowButton", navyText);
    m_editButton = makeButton("EditButton", navyText);
    m_deleteButton = makeButton("DeleteButton", red);
    m_searchButton = makeButton("SearchButton", palette().color(QPalette::ButtonText));
    // Its text is the same in every language: the language files have none for it.
    m_importButton = new QPushButton(QStringLiteral("Import Notes\u2026"), this);
    m_importButton->setObjectName(QStringLiteral("ImportButton"));
    // Return is not taken as a press of this button; the table's event filter handles Return as
    // edit.
    m_importButton->setAutoDefault(false);
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setFixedSize(75, 25);
    // Like the Import button, it never becomes the dialog's default button, so Return does not
    // close the window.
    m_closeButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    for (QToolButton* button : {m_newButton, m_showButton, m_editButton, m_deleteButton, m_searchButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(4, 4, 4, 8);
    bandLayout->setSpacing(4);
    bandLayout->addWidget(m_title);
    bandLayout->addWidget(m_table, 1);
    bandLayout->addLayout(buttons);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(m_importButton);
    closeRow->addStretch(1);
    closeRow->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(band, 1);
    layout->addLayout(closeRow);

    connect(m_newButton, &QToolButton::clicked, this, &NotesWindow::newNote);
    connect(m_showButton, &QToolButton::clicked, this, &NotesWindow::showSelected);
    connect(m_editButton, &QToolButton::clicked, this, &NotesWindow::editSelected);
    // The button always asks when the settings want a warning; only Shift+Delete skips the
    // question.
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { deleteSelected(true); });
    connect(m_searchButton, &QToolButton::clicked, this, &NotesWindow::search);
    connect(m_importButton, &QPushButton::clicked, this, &NotesWindow::importNotes);
    connect(m_closeButton, &QPushButton::clicked, this, &NotesWindow::close);
    connect(m_table, &QTableView::doubleClicked, this, &NotesWindow::editSelected);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NotesWindow::updateButtons);
    // The selected note's key is kept on every selection change, so refresh() can find the note
    // again after a reload.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const NoteEntry* node = selectedNode();
        m_selectedNote = node != nullptr ? noteKey(*node) : NoteKey();
    });
    // A model reset drops the selection, so the buttons follow it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &NotesWindow::updateButtons);

    // The search has a key of its own, as in any list a person searches.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, &NotesWindow::search);
    m_table->setFocus();

    // Matched by the decrement in the destructor.
    ++m_ctx.program.run.openDialogs;
    resize(325, 232);
    // applyTexts() sets the captions before refresh() and fits the columns to them.
    applyTexts();
    refresh();
    // The keys work on the first note from the start.
    selectRow(0);
    updateButtons();
}

NotesWindow::~NotesWindow()
{
    // storePlace() does nothing when closeEvent() has already stored, or when the window was never
    // placed.
    storePlace();
    --m_ctx.program.run.openDialogs;
}

QToolButton* NotesWindow::makeButton(const char* name, const QColor& color)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setMinimumSize(buttonSize);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    QPalette colors = button->palette();
    colors.setColor(QPalette::ButtonText, color);
    button->setPalette(colors);
    return button;
}

void NotesWindow::applyTexts()
{
    const LanguageTables& language = m_ctx.program.language;
    const auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    const auto hint = [&language](int i) { return langText(language, language.texts(i)); };
    setWindowTitle(plainWindowTitle(caption(Caption::NotesEditor)));
    m_title->setText(caption(Caption::NotesDatabase));
    m_newButton->setText(caption(Caption::NotesNew));
    m_showButton->setText(caption(Caption::NotesShow));
    m_editButton->setText(caption(Caption::NotesEdit));
    m_deleteButton->setText(caption(Caption::NotesDelete));
    m_searchButton->setText(caption(Caption::NotesSearch));
    m_closeButton->setText(caption(Caption::NotesClose));
    setPlainToolTip(*m_newButton, hint(Hint::NotesNew));
    setPlainToolTip(*m_showButton, hint(Hint::NotesShow));
    setPlainToolTip(*m_editButton, hint(Hint::NotesEdit));
    setPlainToolTip(*m_deleteButton, hint(Hint::NotesDelete));
    setPlainToolTip(*m_searchButton, hint(Hint::NotesFind));
    m_table->setAccessibleName(caption(Caption::NotesDatabase));
    // The model takes the new texts before the columns are fitted, so the header widths are
    // measured on the new captions.
    m_model->refreshTexts();
    fitColumnsToHeaders();
    updateButtons();
}

int NotesWindow::neededColumnWidth(int column) const
{
    // A column is never narrower than its title, nor the alarm and status columns than the
    // longest of the texts they name kinds and states with, in the language shown.
    const QHeaderView* header = m_table->horizontalHeader();
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Cell margins: twice the focus frame's horizontal margin plus one, then 4 more pixels.
    const int cellMargins = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 4;
    int needed = header->fontMetrics().horizontalAdvance(
                     m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
                 headerMargins;
    const LanguageTables& language = m_ctx.program.language;
    QStringList texts;
    if (column == NotesTableModel::AlarmColumn) {
        // The seven captions from FirstAlarmKind to FirstAlarmKind + 6 are measured; the wizard's
        // caption is not among them.
        for (int kind = 0; kind < 7; ++kind) {
            texts << langText(language, language.captions(Caption::FirstAlarmKind + kind));
        }
    } else if (column == NotesTableModel::StatusColumn) {
        for (int entry : {Dialog::StatusEditing, Dialog::StatusDesktop, Dialog::StatusShowLater, Dialog::StatusOk}) {
            texts << langText(language, language.dialogs(entry));
        }
    }
    for (const QString& text : texts) {
        needed = std::max(needed, m_table->fontMetrics().horizontalAdvance(text) + cellMargins);
    }
    return needed;
}

void NotesWindow::fitColumnsToHeaders()
{
    // A stored width chosen for shorter texts would cut a longer translation.
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        // Columns are only ever widened here, never narrowed.
        m_table->setColumnWidth(i, std::max(m_table->columnWidth(i), neededColumnWidth(i)));
    }
    shareWidth();
}

void NotesWindow::shareWidth()
{
    // The columns fill the table's width, each keeping its share of it.
    const int available = m_table->viewport()->width();
    int total = 0;
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        total += m_table->columnWidth(i);
    }
    // Nothing to share before the viewport has a size, or when the columns already fill it
    // exactly.
    if (available <= 0 || total <= 0 || total == available) {
        return;
    }
    int left = available;
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        const bool last = i == NotesTableModel::ColumnCount - 1;
        // Example: a 400-pixel viewport and widths 50, 100, 100, 50 (total 300) give 66, 133 and
        // 133, and the last column takes the 68 left; a column that needs more keeps its need,
        // taking from those after it.
        const int share = last ? left : static_cast<int>(static_cast<long long>(m_table->columnWidth(i)) * available / total);
        const int width = std::max(share, neededColumnWidth(i));
        m_table->setColumnWidth(i, width);
        left -= width;
    }
}

void NotesWindow::refresh()
{
    // The model tells the view row by row, so the selection follows its note; after a reload,
    // which renumbers and replaces notes, the selected note is found again by its key. Only a
    // selected note that left the list leaves nothing selected: then the row that now stands
    // where it stood in the shown order is selected.
    const NoteKey selected = m_selectedNote;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    const int selectedRow = rows.isEmpty() ? -1 : rows.front().row();
    m_model->refresh();
    const QModelIndexList kept = m_table->selectionModel()->selectedRows();
    // findNote() finds the note again by its key; a note that is gone gives nullptr, and
    // rowOf(nullptr) gives -1.
    const int again = m_model->rowOf(findNote(m_ctx.program.notes, selected));
    if (again >= 0) {
        selectRow(again);
    } else if (!kept.isEmpty()) {
        selectRow(kept.front().row());
    } else if (selectedRow >= 0) {
        // Clamped to the last row; an emptied table gives -1, and selectRow() clears the
        // selection.
        selectRow(std::min(selectedRow, m_model->rowCount() - 1));
    }
    updateButtons();
}

void NotesWindow::selectRow(int row)
{
    QItemSelectionModel* selection = m_table->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // The current index is set again only when the row is not already current and selected.
    if (selection->currentIndex().row() != row || !selection->isRowSelected(row)) {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_table->scrollTo(index);
}

void NotesWindow::selectNote(int id)
{
    // An id of zero or below clears the selection.
    selectRow(id > 0 ? m_model->rowOfId(id) : -1);
    updateButtons();
}

const NoteEntry* NotesWindow::selectedNode() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // nodeAt() gives nullptr for a row whose note left the list before a refresh.
    return rows.isEmpty() ? nullptr : m_model->nodeAt(rows.front().row());
}

bool NotesWindow::stickerClosePending(const NoteEntry& node) const
{
    const OpenSticker* entry = m_ctx.stickers.entryFor(node);
    // Only a note with an open sticker can have a close pending.
    return entry != nullptr && entry->window->closePending();
}

void NotesWindow::updateButtons()
{
    const NoteEntry* node = selectedNode();
    // allowedActions() also handles no selection, with the close-pending flag false.
    const NoteActions actions = allowedActions(node, node != nullptr && stickerClosePending(*node));
    m_showButton->setEnabled(actions.show);
    m_editButton->setEnabled(actions.edit);
    m_deleteButton->setEnabled(actions.remove);
}

void NotesWindow::newNote()
{
    // The new-note action is optional in the context.
    if (m_ctx.newNote) {
        m_ctx.newNote();
    }
}

void NotesWindow::showSelected()
{
    const NoteEntry* selected = selectedNode();
    if (selected == nullptr) {
        return;
    }
    {
        // The note's flags and the stickers change under the program's lock.
        QMutexLocker lock(&m_ctx.program.lock);
        // The live entry is looked up by id, because the selected entry is only readable.
        NoteEntry* node = m_ctx.program.notes.find(selected->note().id);
        node->setLaterTicks(-1);
        // A sticker appears only for a note that is neither shown nor being edited; clearing
        // dismissed lets it show again.
        if (node->shown == 0 && node->editing == 0) {
            node->dismissed = 0;
            m_ctx.stickers.showNote(node, false);
        }
    }
    // The refresh updates the status cell, which now reads differently.
    refresh();
    raise();
    activateWindow();
}

void NotesWindow::editSelected()
{
    const NoteEntry* selected = selectedNode();
    // Double click and Return go through the same rule as the Edit button.
    if (selected == nullptr || !m_editButton->isEnabled()) {
        return;
    }
    {
        QMutexLocker lock(&m_ctx.program.lock);
        NoteEntry* node = m_ctx.program.notes.find(selected->note().id);
        if (node->shown != 0) {
            // The sticker waits hidden until the edit is done. Hiding stores a move or resize it
            // still had pending, so the copy below holds the place the sticker has now.
            if (OpenSticker* entry = m_ctx.stickers.entryFor(*node)) {
                entry->window->hideForEditor();
            }
            node->shown = 0;
        }
        // The editor works on a copy of the note that carries the fonts set in the settings.
        Note work;
        node->note().loadInto(work);
        work.headerFont = m_ctx.program.settings.headerFont;
        work.textFont = m_ctx.program.settings.textFont;
        // The note is marked as being edited before the editor opens.
        node->editing = 1;
        m_owner.openListEditor(*node, work);
    }
    refresh();
}

void NotesWindow::importNotes()
{
    ImportDialog dialog(m_ctx.program, nullptr);
    // The window deletes itself on close, and it may close during the modal loop; self tells
    // whether it still exists afterwards.
    const QPointer<NotesWindow> self(this);
    // The window stops staying on top, and Lowered lowers the stickers while the modal dialog is
    // open, so neither covers it.
    setTopmost(false);
    {
        const StickerList::Lowered lowered(m_ctx.stickers);
        execModal(m_ctx.program.run, this, dialog);
    }
    if (self) {
        setTopmost(true);
        refresh();
    }
}

bool NotesWindow::confirmDelete()
{
    PlainMessageBox box(
        QMessageBox::Question,
        langText(m_ctx.program.language, m_ctx.program.language.captions(Caption::ProgramTitle)),
        langText(m_ctx.program.language, m_ctx.program.language.dialogs(Dialog::ConfirmDeleteSticker)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    // No is the default answer, so a bare Return keeps the note.
    box.setDefaultButton(QMessageBox::No);
    const QPointer<NotesWindow> self(this);
    setTopmost(false);
    // If the modal call does not set an answer, Cancel stands and nothing is deleted.
    int answer = QMessageBox::Cancel;
    {
        const StickerList::Lowered lowered(m_ctx.stickers);
        answer = execModal(m_ctx.program.run, this, box);
    }
    // The window went during the question, so nothing may be deleted.
    if (!self) {
        return false;
    }
    setTopmost(true);
    return answer == QMessageBox::Yes;
}

void NotesWindow::deleteSelected(bool ask)
{
    const NoteEntry* selected = selectedNode();
    if (selected == nullptr || !m_deleteButton->isEnabled()) {
        return;
    }
    if (ask && m_ctx.program.settings.warnOnDelete) {
        // The key is taken before the question, because the selected entry may not outlive it.
        const NoteKey key = noteKey(*selected);
        const QPointer<NotesWindow> self(this);
        if (!confirmDelete() || !self) {
            return;
        }
        // While the question was open the note may have gone or been renumbered, or its sticker
        // started asking: it is found again by its key, and must still be the one selected.
        selected = findNote(m_ctx.program.notes, key);
        if (selected == nullptr || selected != selectedNode() ||
            !allowedActions(selected, stickerClosePending(*selected)).remove) {
            refresh();
            return;
        }
    }
    {
        QMutexLocker lock(&m_ctx.program.lock);
        NoteEntry* node = m_ctx.program.notes.find(selected->note().id);
        // An editor opened here for the note goes without touching the note it edited.
        m_owner.closeListEditorFor(node);
        OpenSticker* entry = m_ctx.stickers.entryFor(*node);
        if (entry != nullptr) {
            NoteWindow& sticker = *entry->window;
            // The sticker is marked as deleted and hidden, and the note's flags say it is neither
            // shown nor edited and has been dismissed.
            sticker.closingState = NoteWindow::Deleted;
            sticker.hide();
            node->shown = 0;
            node->editing = 0;
            node->dismissed = 1;
        }
        // Through the open-sticker list, so that the stickers of later notes take their new ids.
        m_ctx.stickers.removeNote(node);
        // A sticker of the note goes now, closing an editor opened from it.
        m_ctx.stickers.removeClosed();
        // The refresh runs under the lock after the removal, so no row still points at the removed
        // note.
        refresh();
        // The list is saved only when the removal left it dirty.
        if (m_ctx.program.notes.dirty) {
            m_ctx.program.notes.save();
        }
    }
    raise();
    activateWindow();
}

void NotesWindow::search()
{
    m_owner.showFindDialog();
}

void NotesWindow::setTopmost(bool topmost)
{
    // A window that has never been shown has no native handle, and the flag is then left alone.
    if (windowHandle() != nullptr) {
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
    }
}

int NotesWindow::widthForColumns() const
{
    const Settings& settings = m_ctx.program.settings;
    int width = 0;
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        // Each column counts at least what it needs, even when the stored width is smaller.
        width += std::max(settings.dbColumns[static_cast<std::size_t>(i)], neededColumnWidth(i));
    }
    // Around the table's viewport: its frame and vertical scroll bar, the band with its frame and
    // margins, and the window's own margins; the layouts are not yet laid out before the first show.
    const QWidget* band = m_table->parentWidget();
    const QMargins bandMargins = band->layout()->contentsMargins();
    const QMargins windowMargins = layout()->contentsMargins();
    width += 2 * m_table->frameWidth() +
             m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    width += 2 * qobject_cast<const QFrame*>(band)->frameWidth() + bandMargins.left() + bandMargins.right();
    return width + windowMargins.left() + windowMargins.right();
}

void NotesWindow::placeWindow()
{
    Settings& settings = m_ctx.program.settings;
    // Both the stored place and the adjusted one are matched against the current work areas.
    const std::vector<ScreenRect> areas = m_ctx.program.screens.workAreas();
    const ScreenRect stored =
        workAreaOf({settings.dbLeft, settings.dbTop, settings.dbWidth, settings.dbHeight}, areas);
    // correctColumnWidths() reports whether it changed the stored widths, which decides below
    // whether the configuration is written.
    const bool columns = correctColumnWidths(settings.dbColumns, Settings::defaultDbColumns, stored.width);
    // Never sized by the user: the columns take the width of what they show (each at most a third
    // of the work area), and the window theirs.
    const bool neverSized = settings.dbWidth == Settings::defaultDbWidth &&
                            settings.dbHeight == Settings::defaultDbHeight &&
                            settings.dbColumns == Settings::defaultDbColumns;
    if (neverSized) {
        for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
            m_table->resizeColumnToContents(i);
            // Each column takes at most a third of the work area, but never less than it needs.
            const int shown = std::min(m_table->columnWidth(i), stored.width / 3);
            settings.dbColumns[static_cast<std::size_t>(i)] = std::max(neededColumnWidth(i), shown);
        }
    }
    // Columns are never narrower than they need, so a window narrower than all of them would cut
    // the last ones: it opens as wide as they are, widening about its middle, as far as the work
    // area allows.
    const int grow = std::max(0, widthForColumns() - settings.dbWidth);
    WindowPlace place{settings.dbLeft - grow / 2, settings.dbTop, settings.dbWidth + grow, settings.dbHeight};
    const ScreenRect area = workAreaOf({place.left, place.top, place.width, place.height}, areas);
    // A window that had to grow counts as moved, so its new place is written as well.
    const bool moved = correctWindowPlace(place, area, smallestSize) || grow > 0;
    settings.dbLeft = place.left;
    settings.dbTop = place.top;
    settings.dbWidth = place.width;
    settings.dbHeight = place.height;
    // Writing the configuration is optional in the context.
    if ((moved || columns) && m_ctx.program.writeConfiguration) {
        m_ctx.program.writeConfiguration();
    }
    setGeometry(place.left, place.top, place.width, place.height);
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        m_table->setColumnWidth(i, settings.dbColumns[static_cast<std::size_t>(i)]);
    }
    // The stored widths are set first, then widened to what they need and shared over the
    // viewport.
    fitColumnsToHeaders();
}

void NotesWindow::storePlace()
{
    // The place is stored at most once per window, and only after placeWindow() has set it.
    if (m_stored || !m_placed) {
        return;
    }
    m_stored = true;
    Settings& settings = m_ctx.program.settings;
    const QRect g = geometry();
    // Where the window system keeps no places, the one read is made up; the stored one stays.
    if (windowPlacesKept()) {
        settings.dbLeft = g.x();
        settings.dbTop = g.y();
    }
    settings.dbWidth = g.width();
    settings.dbHeight = g.height();
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        // The column widths are read from the table as the user left them.
        settings.dbColumns[static_cast<std::size_t>(i)] = m_table->columnWidth(i);
    }
    if (m_ctx.program.writeConfiguration) {
        m_ctx.program.writeConfiguration();
    }
}

void NotesWindow::showEvent(QShowEvent* event)
{
    // The window is placed once, just before it is shown for the first time.
    if (!m_placed) {
        placeWindow();
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void NotesWindow::closeEvent(QCloseEvent* event)
{
    // Stored here as well as in the destructor; m_stored makes the second call do nothing.
    storePlace();
    QDialog::closeEvent(event);
}

void NotesWindow::changeEvent(QEvent* event)
{
    // When the window is active again, it stays on top again, after a modal dialog had lowered it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setTopmost(true);
    }
    QDialog::changeEvent(event);
}

bool NotesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        // The resize is not consumed; the viewport still handles it.
        shareWidth();
    }
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Insert:
            newNote();
            return true;
        // Space is consumed even when Show is disabled, so it never reaches the table.
        case Qt::Key_Space:
            if (m_showButton->isEnabled()) {
                showSelected();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            editSelected();
            return true;
        case Qt::Key_Delete:
            // Shift+Delete deletes without asking; plain Delete asks when the settings want a
            // warning.
            deleteSelected(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        default:
            break;
        }
    }
    // Every other event goes on as usual.
    return QDialog::eventFilter(watched, event);
}
