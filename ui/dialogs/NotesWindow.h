// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteKey.h"

#include <QDialog>

class NotesTableModel;
class NotesWindowOwner;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
struct NoteEntry;
struct NotesWindowContext;

// The notes window: every note of the note list in one table, with commands to add, show, edit,
// delete and find notes. At most one exists, made and tracked by NotesWindowOwner; it deletes
// itself when closed, storing its place, size and column widths first.
class NotesWindow : public QDialog
{
    Q_OBJECT

public:
    NotesWindow(NotesWindowContext& context, NotesWindowOwner& owner);
    ~NotesWindow() override;

    // Takes the note list again, keeping the selected note selected wherever its row went.
    void refresh();
    // Enables Show, Edit and Delete for the selected note.
    void updateButtons();
    void applyTexts();

    // Selects the row of the note with this id; 0 clears the selection.
    void selectNote(int id);
    const NoteEntry* selectedNode() const;
    NotesTableModel& model() { return *m_model; }

    void newNote();
    void showSelected();
    void editSelected();
    // Deletes the selected note; `ask` asks first when the settings want it.
    void deleteSelected(bool ask);
    void search();
    // The import dialog, over this window.
    void importNotes();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const char* name, const QColor& color);
    void selectRow(int row);
    void placeWindow();
    int neededColumnWidth(int column) const;
    // The window width at which the stored columns, each at least as wide as it needs, show whole.
    int widthForColumns() const;
    void fitColumnsToHeaders();
    void shareWidth();
    void storePlace();
    void setTopmost(bool topmost);
    bool confirmDelete();
    bool stickerClosePending(const NoteEntry& node) const;

    NotesWindowContext& m_ctx;
    NotesWindowOwner& m_owner;
    NotesTableModel* m_model;
    // The note selected last: a refresh selects it again wherever it went.
    NoteKey m_selectedNote;
    bool m_placed = false;
    bool m_stored = false;

    QLabel* m_title;
    QTableView* m_table;
    QToolButton* m_newButton;
    QToolButton* m_showButton;
    QToolButton* m_editButton;
    QToolButton* m_deleteButton;
    QToolButton* m_searchButton;
    QPushButton* m_importButton;
    QPushButton* m_closeButton;
};
