// SPDX-License-Identifier: GPL-3.0-or-later
// Quick edit: the note's texts edited in place on the sticker, stored with OK, Save or Ctrl+S.
#include "sticker/NoteWindow.h"

#include "Clock.h"
#include "ModificationText.h"
#include "NoteText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "model/NoteList.h"
#include "sticker/NoteWindowMetrics.h"
#include "sticker/ScrollingText.h"
#include "text/EditBoxText.h"
#include "text/NoteTextSplit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

using namespace NoteWindowMetrics;

// Builds the quick edit widgets on the first call only and reuses them afterwards. Each call fills
// the box with the note's header and text, swaps the labels for the box and its button row, and
// gives the box the focus with the cursor at the end. It also makes the sticker fully opaque and
// stops it fading.
void NoteWindow::startQuickEdit()
{
    if (m_editBox == nullptr) {
        m_editBox = new QPlainTextEdit(this);
        m_editBox->setObjectName(QStringLiteral("QuickEditBox"));
        m_editBox->setFrameShape(QFrame::NoFrame);
        m_editBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Key presses in the box pass through eventFilter first, which is where Escape, Ctrl+S and
        // Shift+Enter are handled.
        m_editBox->installEventFilter(this);
        m_cutNotice = plainLabel(this);
        m_cutNotice->setObjectName(QStringLiteral("CutNotice"));
        m_cutNotice->setWordWrap(true);
        m_cutNotice->hide();
        connect(m_editBox, &QPlainTextEdit::textChanged, this, [this] {
            // What the box shows is what is stored: typing stops at what the note's fields hold,
            // and the sticker says so. The cut changes the text again, which comes here first.
            const bool cut = keepStorable(*m_editBox, QString::fromStdString(noteTexts(note).soundFile));
            // The notice's visibility changes only when it disagrees with the cut. It is shown on
            // a cut while hidden and hidden when there is no cut while shown. The layout is redone
            // because the box's height leaves room for the notice.
            if (cut == m_cutNotice->isHidden()) {
                m_cutNotice->setVisible(cut);
                relayout();
            }
            // A cut text is not counted as typed here; the text change the cut itself causes sets
            // the changed state instead.
            if (cut) {
                return;
            }
            if (quickEditing && !m_textChanged) {
                m_textChanged = true;
                m_saveButton->setEnabled(true);
            }
        });
        m_okButton = new QPushButton(this);
        m_cancelButton = new QPushButton(this);
        for (QPushButton* button : {m_okButton, m_cancelButton}) {
            button->setFlat(true);
            button->resize(50, buttonSize);
            button->setFocusPolicy(Qt::TabFocus);
        }
        m_saveButton = makeButton(8, -1);
        // Tab leaves the box for the row below it, read from left to right.
        m_editBox->setTabChangesFocus(true);
        setTabOrder(m_closeButton, m_editBox);
        setTabOrder(m_editBox, m_saveButton);
        setTabOrder(m_saveButton, m_okButton);
        setTabOrder(m_okButton, m_cancelButton);
        // OK stores and leaves, Cancel leaves without storing, and Save stores only after a change
        // and stays in the editor.
        connect(m_okButton, &QPushButton::clicked, this, [this] { applyQuickEdit(true); });
        connect(m_cancelButton, &QPushButton::clicked, this, &NoteWindow::leaveQuickEdit);
        connect(m_saveButton, &QToolButton::clicked, this, [this] {
            if (m_textChanged) {
                applyQuickEdit(false);
            }
        });
        refreshTexts();
        recolour();
    }
    quickEditing = true;
    newUntilStored = false;
    const NoteTexts texts = noteTexts(note);
    // setPlainText fires textChanged, and quickEditing is already true by then, so the handler
    // marks the text changed and enables Save. That is why both are reset at the end of this
    // method.
    m_editBox->setPlainText(QString::fromStdString(editBoxText(texts.header, texts.text)));
    m_headerLabel->hide();
    m_textArea->hide();
    m_dateLabel->hide();
    for (QWidget* editing :
         std::initializer_list<QWidget*>{m_editBox, m_okButton, m_cancelButton, m_saveButton}) {
        editing->show();
    }
    relayout();
    raise();
    activateWindow();
    m_editBox->setFocus();
    m_editBox->moveCursor(QTextCursor::End);
    opacity = 255.0f;
    applyOpacity();
    fadeBlocked = true;
    // This must come after setPlainText, or the loaded text would count as a user's change.
    m_textChanged = false;
    m_saveButton->setEnabled(false);
}

// Keeps the note's other texts as they are and replaces only the header and text split from the
// box. The copy and the stored note both get the texts and, where the date is shown, the new
// modification date. With leaveEditor false the editor stays open and Save stays disabled until
// the next change.
void NoteWindow::applyQuickEdit(bool leaveEditor)
{
    newUntilStored = false;
    NoteTexts texts = noteTexts(note);
    HeaderAndText split = splitEditBoxText(m_editBox->toPlainText().toStdString());
    texts.header = std::move(split.header);
    texts.text = std::move(split.text);
    storeNoteTexts(note, texts, ansiCodePage());
    if (showsDate()) {
        note.alarm.schedule.setModDate(m_ctx.clock.now());
        m_dateLabel->setText(modificationText(note.alarm.schedule.modDate()));
    }
    if (stored != nullptr) {
        stored->changeNote().storeTexts(note);
        // The date line must show the same after a restart, so the stored note keeps it too.
        stored->changeNote().alarm.schedule.setModDate(note.alarm.schedule.modDate());
    }
    markChanged();
    showTexts();
    if (leaveEditor) {
        quickEditing = false;
        fadeBlocked = false;
        relayout();
    } else {
        m_textChanged = false;
        m_saveButton->setEnabled(false);
    }
    // This writes the list only because markChanged set it dirty.
    saveNotes();
    notesChanged();
}

void NoteWindow::keepTyped()
{
    // A closing or deleted sticker, or one without a stored note, keeps nothing of what was typed.
    if (quickEditing && stored != nullptr && closingState == Open) {
        applyQuickEdit(true);
    }
}

void NoteWindow::leaveQuickEdit()
{
    if (newUntilStored) {
        // Cancelling a note made for this edit means not wanting it: nothing is left behind.
        removeNote();
        return;
    }
    quickEditing = false;
    fadeBlocked = false;
    relayout();
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the edit box during quick edit are handled here; everything else goes to
    // the base filter.
    if (watched != m_editBox || event->type() != QEvent::KeyPress || !quickEditing) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        leaveQuickEdit();
        return true;
    }
    // Only Ctrl with no other modifier counts. The key is consumed even when nothing changed, so
    // no 's' reaches the box.
    if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
        if (m_textChanged) {
            applyQuickEdit(false);
        }
        return true;
    }
    // Shift with any other modifiers counts, on either Enter key; a plain Enter falls through and
    // breaks the line in the box.
    if (enter && (key->modifiers() & Qt::ShiftModifier)) {
        applyQuickEdit(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
