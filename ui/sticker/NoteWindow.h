// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ScreenRect.h"
#include "model/Note.h"
#include "model/NoteKey.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class ScrollingText;
class StickerList;
struct NoteEntry;
struct ProgramContext;

// A sticker: the borderless desktop window of one due note, with its button row, header, text
// and modification date, a quick editor for the texts, and the note's colours or skin pattern.
// Its code lies in one file a job: NoteWindow.cpp (controls, texts, colours, painting),
// NoteWindowLayout.cpp (layout, place, size, tucking, fitting into the work area),
// NoteWindowInput.cpp (mouse and keyboard), NoteWindowCommands.cpp (close, delete, remind later,
// on top, editor) and NoteWindowQuickEdit.cpp (editing the texts in place).
class NoteWindow : public QWidget
{
    Q_OBJECT

public:
    enum ClosingState
    {
        Open = -1,
        Closed = 0,
        Deleted = 1
    };

    // `stored` is the note's node in the note list; the caller fills `note` before createWindow().
    NoteWindow(ProgramContext& context, StickerList& stickers, NoteEntry* stored);
    ~NoteWindow() override;

    Note note;         // the sticker's own copy of the note
    NoteEntry* stored; // the note in the list; nullptr once the note is deleted
    int closingState = Open;
    bool quickEditing = false;
    // A note made for a quick edit (quick note, clipboard note) until the user first stores it or
    // opens its editor: cancelling the edit removes it. Set after startQuickEdit(), which clears it.
    bool newUntilStored = false;
    bool fadeBlocked = false;
    bool hovered = true;
    bool faded = false;
    float opacity = 255.0f;

    // Builds the controls from the note copy and shows the sticker at the note's place.
    void createWindow();
    // Lays the controls out again after a change of size, colours or mode.
    void relayout();
    // Applies the note's place, size, on-top and tucked state, pulls the sticker into the work
    // area and writes a changed place back to the stored note.
    void applyGeometry();
    // Takes the colours again (a skin's, if the note uses one) and repaints.
    void recolour();
    // The header and text labels from the note's texts.
    void showTexts();
    // Shows the window at its current opacity, where the platform can.
    void applyOpacity();
    void refreshTexts();
    // Takes the sticker button glyphs again from the panel's look (after a skin change).
    void refreshGlyphs();
    // Aligns the header and text labels as the note says.
    void applyAlignment();

    void startQuickEdit();
    // A quick edit under way stores the texts as Shift+Enter would (the session ends).
    void keepTyped();
    void vipFlashStep();
    void closeSticker();
    void deleteSticker();
    void toggleTucked();
    void remindLater();
    void toggleOnTop();
    // Asks for the note editor of this note and hides the sticker until the editor is done.
    void openEditor();
    // Hides the sticker while an editor has its note, its copy of the note untucked in place and size.
    void hideForEditor();
    // Gives a tucked sticker its full size again.
    void untuck();
    // Stores a place or size the window manager has just changed, before the sticker hides.
    void flushPlace();
    // The work area of the monitor the sticker is on.
    ScreenRect monitorArea() const;
    // The key of the note the sticker shows: what finds the sticker again after the event loop
    // ran. Empty once the note is deleted.
    NoteKey key() const;
    // The sticker is asking whether it may be closed or deleted.
    bool closePending() const { return m_closePending; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls and looks (NoteWindow.cpp).
    void createButtons();
    QToolButton* makeButton(int glyph, int hint);
    // The window title: the note's header (or first line) and the program's name.
    void showTitle();
    // The part of the window a skin's pattern covers.
    QRect imageRect() const;
    bool showsDate() const;

    // Layout and place (NoteWindowLayout.cpp).
    void placeButtons();
    void setOnTopFlag(bool onTop);
    void storePlace();
    void storeSizeOnly();
    void requestGeometry();
    int headerHeight() const;
    int dateLineHeight() const;

    // Commands (NoteWindowCommands.cpp).
    bool confirmLoss();
    // confirmLoss() with the close pending meanwhile.
    bool confirmLossPending();
    // Deletes the note from the list, without asking, and closes the sticker.
    void removeNote();
    void notesChanged();
    void markChanged();
    void saveNotes();

    // Quick edit (NoteWindowQuickEdit.cpp).
    void applyQuickEdit(bool leaveEditor);
    void leaveQuickEdit();

    ProgramContext& m_ctx;
    StickerList& m_stickers;
    int m_savedHeight = -1;
    int m_savedLeft = -1;
    int m_savedWidth = -1;
    int m_patternIndex = 0;
    bool m_textChanged = false;
    bool m_closePending = false;
    std::uint32_t m_flashColor = 0;
    std::uint32_t m_preFlashBack = 0;
    std::uint32_t m_preFlashHeader = 0;

    QToolButton* m_closeButton = nullptr;
    QToolButton* m_hideButton = nullptr;
    QToolButton* m_remindButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QToolButton* m_editButton = nullptr;
    QToolButton* m_pinnedButton = nullptr;
    QToolButton* m_unpinnedButton = nullptr;
    QLabel* m_headerLabel = nullptr;
    ScrollingText* m_textArea = nullptr;
    QLabel* m_textLabel = nullptr; // in m_textArea
    QLabel* m_dateLabel = nullptr;
    QPlainTextEdit* m_editBox = nullptr;
    // Below the quick edit box while the last change to it had to be cut to what the note holds.
    QLabel* m_cutNotice = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    // Moves and resizes by the window manager report no end; the place is stored once they stop.
    QTimer m_placeSettled;
    // The place the sticker last asked the window system for, to tell a stale report from a move of
    // its own still on the way when the place is stored.
    QPoint m_requestedPlace;
    // Where a left press fell; the window manager is given the move only once the pointer has left
    // it by the drag distance, so that a double click still reaches the sticker.
    QPoint m_pressAt;
    bool m_movePending = false;
    // The user took the frame to size the sticker since its size was last stored.
    bool m_userSized = false;
};
