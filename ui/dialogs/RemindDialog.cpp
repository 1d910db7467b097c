// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/RemindDialog.h"

#include "LangText.h"
#include "PlainText.h"
#include "QtDateTime.h"
#include "model/Note.h"
#include "model/NoteEntry.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>

#include <algorithm>

// Every control is created in the initialiser list with the dialog as parent, so Qt deletes them
// with it; m_note is the caller's copy and outlives nothing here.
RemindDialog::RemindDialog(const LanguageTables& language, Note& noteCopy, double now, QWidget* parent)
    : QDialog(parent), m_note(noteCopy), m_reminderOn(new QCheckBox(this)), m_label(plainLabel(this)),
      m_frame(new QFrame(this)), m_calendar(new QCalendarWidget(this)), m_time(new QTimeEdit(this)),
      m_okButton(new QPushButton(this)), m_cancelButton(new QPushButton(this))
{
    // Each control gets a fixed object name, so it can be found by name with findChild.
    setObjectName(QStringLiteral("remindDialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_reminderOn->setObjectName(QStringLiteral("reminderOn"));
    m_label->setObjectName(QStringLiteral("label"));
    m_frame->setObjectName(QStringLiteral("frame"));
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_time->setObjectName(QStringLiteral("time"));
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    // The box's own font is copied and made bold, so only its text changes.
    QFont bold = m_reminderOn->font();
    bold.setBold(true);
    m_reminderOn->setFont(bold);
    m_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Without the week-number column the calendar fits the narrower column that layOut gives it.
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The time is shown to the second, on a 24-hour clock.
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_okButton->setDefault(true);

    // The texts go in before layOut, since layOut measures size hints that depend on them.
    applyTexts(language);
    layOut();

    const Schedule& schedule = m_note.alarm.schedule;
    // Only a remindOn of exactly 1 counts as on; any other value makes both pickers start from
    // `now`.
    const bool on = schedule.remindOn() == 1;
    // The user asked to be reminded at a chosen time: the choice is ready to make, not greyed.
    m_reminderOn->setChecked(true);
    // Example: with the reminder off, date and time both come from `now`, so pressing OK at once
    // sets a reminder for the moment the dialog opened.
    m_calendar->setSelectedDate(dateOf(on ? schedule.remindDate() : now));
    m_time->setTime(timeOf(on ? schedule.remindTime() : now));
    // Called directly because setChecked above runs before the toggled connection exists, so no
    // signal reaches enableChoice.
    enableChoice(true);

    // Unticking only greys the choice; OK then writes remindOn 0 and leaves the note's stored date
    // and time as they were.
    connect(m_reminderOn, &QCheckBox::toggled, this, &RemindDialog::enableChoice);
    connect(m_okButton, &QPushButton::clicked, this, &RemindDialog::onOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RemindDialog::applyTexts(const LanguageTables& language)
{
    setWindowTitle(plainWindowTitle(langText(language, language.captions(Caption::Reminder))));
    m_reminderOn->setText(langText(language, language.captions(Caption::ActivateReminders)));
    setPlainToolTip(*m_reminderOn, langText(language, language.captions(Caption::ReminderLeavesAlarm)));
    m_label->setText(langText(language, language.captions(Caption::ReminderDateTime)));
    const QString date = langText(language, language.texts(Hint::ReminderDate));
    const QString time = langText(language, language.texts(Hint::ReminderTime));
    setPlainToolTip(*m_calendar, date);
    setPlainToolTip(*m_time, time);
    m_calendar->setAccessibleName(date);
    // The keyboard focus rests on the calendar's table of days, which a screen reader announces.
    if (auto* days = m_calendar->findChild<QAbstractItemView*>()) {
        days->setAccessibleName(date);
    }
    m_time->setAccessibleName(time);
    m_okButton->setText(langText(language, language.captions(Caption::Ok)));
    m_cancelButton->setText(langText(language, language.captions(Caption::Cancel)));
}

void RemindDialog::layOut()
{
    // The classic metrics are the least each control gets: 8-pixel margins, a 209-pixel column,
    // rows 17, 13, 153 and 21 high with gaps of 7, 11, 8, 7 and 12, buttons 75 x 25 five apart.
    // A control whose size hint is larger grows, and everything after it moves along.
    constexpr int margin = 8;
    // Example: a calendar hint 230 wide needs 230 + 16 = 246, more than 209, so every row, the
    // frame and the buttons' right edge follow a 246-pixel column.
    const int column = std::max({209, m_calendar->sizeHint().width() + 2 * margin,
                                 m_reminderOn->sizeHint().width(), m_label->sizeHint().width()});
    // y runs down the dialog; each row adds its height and then the gap after it.
    int y = margin;
    const int boxHeight = std::max(17, m_reminderOn->sizeHint().height());
    m_reminderOn->setGeometry(margin, y, column, boxHeight);
    y += boxHeight + 7;
    const int labelHeight = std::max(13, m_label->sizeHint().height());
    m_label->setGeometry(margin, y, column, labelHeight);
    y += labelHeight + 11;

    // The calendar and the time picker share the frame's inside, 8 pixels from each edge.
    const int bevelTop = y;
    const int inside = column - 2 * margin;
    y += margin;
    const int calendarHeight = std::max(153, m_calendar->sizeHint().height());
    m_calendar->setGeometry(2 * margin, y, inside, calendarHeight);
    y += calendarHeight + 7;
    const int timeHeight = std::max(21, m_time->sizeHint().height());
    m_time->setGeometry(2 * margin, y, inside, timeHeight);
    y += timeHeight + 12;
    // The frame is set after the calendar and time are placed, reaching from bevelTop to 12 pixels
    // below the time picker.
    m_frame->setGeometry(margin, bevelTop, column, y - bevelTop);
    y += 7;

    // Both buttons take the larger of the two hints, and at least 75 x 25, so they stay the same
    // size.
    const QSize button =
        m_okButton->sizeHint().expandedTo(m_cancelButton->sizeHint()).expandedTo(QSize(75, 25));
    // Cancel sits flush with the column's right edge and OK 5 pixels to its left.
    m_cancelButton->setGeometry(margin + column - button.width(), y, button.width(), button.height());
    m_okButton->setGeometry(m_cancelButton->x() - 5 - button.width(), y, button.width(), button.height());
    // Example with the classic metrics: y ends at 8 + 17 + 7 + 13 + 11 + 8 + 153 + 7 + 21 + 12 + 7
    // = 264, so the size is 8 + 209 + 7 = 224 by 264 + 25 + 5 = 294.
    setFixedSize(margin + column + 7, y + button.height() + 5);
}

void RemindDialog::enableChoice(bool on)
{
    m_label->setEnabled(on);
    m_calendar->setEnabled(on);
    m_time->setEnabled(on);
}

void RemindDialog::onOk()
{
    // Date and time are read either way but written only when the box is ticked.
    const bool on = m_reminderOn->isChecked();
    const QDate date = m_calendar->selectedDate();
    const QTime time = m_time->time();
    Schedule& schedule = m_note.alarm.schedule;
    schedule.setRemindOn(on ? 1 : 0);
    if (on) {
        // encoded turns the Qt date and time into the files' encoding the Schedule keeps.
        schedule.setRemindDate(encoded(date));
        schedule.setRemindTime(encoded(time));
    }
    // Accepted tells the caller there is a reminder to carry to the stored note.
    accept();
}

QPoint remindDialogPosition(int noteLeft, int noteTop, QSize dialog, QRect workArea)
{
    // Right and bottom are the first pixels past the work area.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    int left = noteLeft;
    int top = noteTop;
    // Example: a work area of 1024 x 768 at 0,0, a 224 x 294 dialog and a note top of 600: 894
    // passes 768, so top becomes 768 - 294 - 4 = 470.
    if (top + dialog.height() > areaBottom) {
        top = areaBottom - dialog.height() - 4;
    }
    if (left + dialog.width() > areaRight) {
        left = areaRight - dialog.width() - 4;
    }
    // The left and top limits are applied last, so a dialog larger than the work area starts at
    // its corner and may pass the right or bottom edge.
    return {std::max(left, workArea.x()), std::max(top, workArea.y())};
}
