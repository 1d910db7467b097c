// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class LanguageTables;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimeEdit;
struct Note;

// The custom remind dialog: switches a note's one-shot reminder on or off and picks its date and
// time. Opens ticked, with the note's reminder when it is on, otherwise with `now` (a local
// date-time in the files' encoding). OK writes remindOn, remindDate and remindTime to the note copy, which the
// dialog does not own; Cancel writes nothing. The caller carries the reminder to the stored note
// afterwards, found again by id. The dialog stays on top while it is open.
//
// The controls keep the classic places and gaps, but no control is made smaller than its size
// hint: the calendar without week numbers needs about 230 x 150 pixels and the texts may be
// longer than their fields, so the dialog grows from 224 x 294 just enough to hold them. The size
// is then fixed.
class RemindDialog : public QDialog
{
    Q_OBJECT

public:
    RemindDialog(const LanguageTables& language, Note& noteCopy, double now, QWidget* parent = nullptr);

private:
    void applyTexts(const LanguageTables& language);
    void layOut();
    void enableChoice(bool on);
    void onOk();

    Note& m_note;

    QCheckBox* m_reminderOn;
    QLabel* m_label;
    QFrame* m_frame;
    QCalendarWidget* m_calendar;
    QTimeEdit* m_time;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

// Where the dialog of size `dialog` opens for a note at (noteLeft, noteTop): at the note's corner,
// pulled left or up to 4 pixels inside the work area where it would pass its right or bottom edge,
// and never before its left or top edge.
QPoint remindDialogPosition(int noteLeft, int noteTop, QSize dialog, QRect workArea);
