#include "dialogs/RemindDialog.h"

#include "LangText.h"
#include "QtDateTime.h"
#include "model/NoteEntry.h"
#include "model/Note.h"
#include "settings/LanguageTables.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>

#include <algorithm>

RemindDialog::RemindDialog(const LanguageTables& language, Note& noteCopy, NoteEntry* stored, double now, QWidget* parent)
    : QDialog(parent), m_note(noteCopy), m_stored(stored), CheckBox1(new QCheckBox(this)),
      Label1(new QLabel(this)), Bevel1(new QFrame(this)), MonthCalendar1(new QCalendarWidget(this)),
      DateTimePicker1(new QTimeEdit(this)), Button1(new QPushButton(this)), Button2(new QPushButton(this))
{
    setObjectName(QStringLiteral("FRemind"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));

    QFont bold = CheckBox1->font();
    bold.setBold(true);
    CheckBox1->setFont(bold);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Button1->setDefault(true);

    applyTexts(language);
    layOut();

    const Schedule& schedule = m_note.alarm.schedule;
    const bool on = schedule.remindOn() == 1;
    CheckBox1->setChecked(on);
    MonthCalendar1->setSelectedDate(dateOf(on ? schedule.remindDate() : now));
    DateTimePicker1->setTime(timeOf(on ? schedule.remindTime() : now));
    enableChoice(on);

    connect(CheckBox1, &QCheckBox::toggled, this, &RemindDialog::enableChoice);
    connect(Button1, &QPushButton::clicked, this, &RemindDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void RemindDialog::applyTexts(const LanguageTables& language)
{
    setWindowTitle(langText(language, language.captions(152)));
    CheckBox1->setText(langText(language, language.captions(153)));
    CheckBox1->setToolTip(langText(language, language.captions(155)));
    Label1->setText(langText(language, language.captions(154)));
    MonthCalendar1->setToolTip(langText(language, language.texts(42)));
    DateTimePicker1->setToolTip(langText(language, language.texts(43)));
    Button1->setText(langText(language, language.captions(6)));
    Button2->setText(langText(language, language.captions(33)));
}

void RemindDialog::layOut()
{
    // The classic metrics are the least each control gets: 8-pixel margins, a 209-pixel column,
    // rows 17, 13, 153 and 21 high with gaps of 7, 11, 8, 7 and 12, buttons 75 x 25 five apart.
    // A control whose size hint is larger grows, and everything after it moves along.
    constexpr int margin = 8;
    const int column = std::max({209, MonthCalendar1->sizeHint().width() + 2 * margin,
                                 CheckBox1->sizeHint().width(), Label1->sizeHint().width()});
    int y = margin;
    const int boxHeight = std::max(17, CheckBox1->sizeHint().height());
    CheckBox1->setGeometry(margin, y, column, boxHeight);
    y += boxHeight + 7;
    const int labelHeight = std::max(13, Label1->sizeHint().height());
    Label1->setGeometry(margin, y, column, labelHeight);
    y += labelHeight + 11;

    // The calendar and the time picker share the frame's inside, 8 pixels from each edge.
    const int bevelTop = y;
    const int inside = column - 2 * margin;
    y += margin;
    const int calendarHeight = std::max(153, MonthCalendar1->sizeHint().height());
    MonthCalendar1->setGeometry(2 * margin, y, inside, calendarHeight);
    y += calendarHeight + 7;
    const int timeHeight = std::max(21, DateTimePicker1->sizeHint().height());
    DateTimePicker1->setGeometry(2 * margin, y, inside, timeHeight);
    y += timeHeight + 12;
    Bevel1->setGeometry(margin, bevelTop, column, y - bevelTop);
    y += 7;

    const QSize button = Button1->sizeHint().expandedTo(Button2->sizeHint()).expandedTo(QSize(75, 25));
    Button2->setGeometry(margin + column - button.width(), y, button.width(), button.height());
    Button1->setGeometry(Button2->x() - 5 - button.width(), y, button.width(), button.height());
    setFixedSize(margin + column + 7, y + button.height() + 5);
}

void RemindDialog::enableChoice(bool on)
{
    Label1->setEnabled(on);
    MonthCalendar1->setEnabled(on);
    DateTimePicker1->setEnabled(on);
}

void RemindDialog::Button1Click()
{
    const bool on = CheckBox1->isChecked();
    const QDate date = MonthCalendar1->selectedDate();
    const QTime time = DateTimePicker1->time();
    auto write = [&](Schedule& schedule) {
        schedule.setRemindOn(on ? 1 : 0);
        if (on) {
            schedule.setRemindDate(encoded(date));
            schedule.setRemindTime(encoded(time));
        }
    };
    write(m_note.alarm.schedule);
    if (m_stored) {
        write(m_stored->note.alarm.schedule);
    }
    accept();
}

QPoint remindDialogPosition(int noteLeft, int noteTop, QSize dialog, QSize workArea)
{
    int left = noteLeft;
    int top = noteTop;
    if (top + dialog.height() > workArea.height()) {
        top = workArea.height() - dialog.height() - 4;
    }
    if (left + dialog.width() > workArea.width()) {
        left = workArea.width() - dialog.width() - 4;
    }
    return {std::max(left, 0), std::max(top, 0)};
}
