#include "dialogs/AlarmSettings.h"

#include "LangText.h"
#include "QtDateTime.h"
#include "model/Note.h"
#include "settings/LanguageTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <span>

namespace {

constexpr int kindCount = 7;
constexpr int firstKindCaption = 209;
constexpr int firstMonthCaption = 216;
constexpr int firstWeekdayCaption = 229;
// Enough rows to see several entries and their ticks at once.
constexpr int visibleRows = 5;

QListWidget* makeCheckList(const QString& name, int entries, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (int i = 0; i < entries; ++i) {
        auto* item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

template <std::size_t N> std::array<bool, N> ticksOf(const QListWidget* list)
{
    std::array<bool, N> ticks{};
    for (std::size_t i = 0; i < N; ++i) {
        ticks[i] = list->item(static_cast<int>(i))->checkState() == Qt::Checked;
    }
    return ticks;
}

void setTicks(QListWidget* list, std::span<const bool> ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        list->item(static_cast<int>(i))->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

void selectFirstTicked(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    list->scrollToTop();
}

} // namespace

AlarmSettings::AlarmSettings(const LanguageTables& language, QTabWidget* pages, QWidget* owner, double now)
    : QObject(owner), m_ML(language), m_pages(pages), m_group(new QWidget(owner)),
      m_reminderPage(new QWidget(owner)), Label10(new QLabel(m_group)), ComboBox2(new QComboBox(m_group)),
      DateTimePicker1(new QDateEdit(m_group)), DateTimePicker2(new QTimeEdit(m_group)),
      CheckListBox1(makeCheckList(QStringLiteral("CheckListBox1"), monthEntryCount, m_group)),
      CheckListBox2(makeCheckList(QStringLiteral("CheckListBox2"), weekdayEntryCount, m_group)),
      Label9(new QLabel(m_group)), CheckBox6(new QCheckBox(m_reminderPage)),
      Label27(new QLabel(m_reminderPage)), DateTimePicker7(new QDateEdit(m_reminderPage)),
      DateTimePicker6(new QTimeEdit(m_reminderPage)), Label28(new QLabel(m_reminderPage))
{
    Label10->setObjectName(QStringLiteral("Label10"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    Label9->setObjectName(QStringLiteral("Label9"));
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    Label27->setObjectName(QStringLiteral("Label27"));
    DateTimePicker7->setObjectName(QStringLiteral("DateTimePicker7"));
    DateTimePicker6->setObjectName(QStringLiteral("DateTimePicker6"));
    Label28->setObjectName(QStringLiteral("Label28"));

    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    Label9->setFont(bold);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label28->setFont(bold);
    Label28->setWordWrap(true);
    QPalette maroon = Label28->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label28->setPalette(maroon);

    for (int i = 0; i < kindCount; ++i) {
        ComboBox2->addItem(QString());
    }
    ComboBox2->setMinimumWidth(156);
    const QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    DateTimePicker1->setDisplayFormat(shortDate);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker7->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    DateTimePicker7->setCalendarPopup(true);
    for (QTimeEdit* time : {DateTimePicker2, DateTimePicker6}) {
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Hidden controls give up their room, so each kind's controls close up beside the list in the
    // order list, date, months, weekdays, time.
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox2, DateTimePicker1, CheckListBox1,
                                                            CheckListBox2, DateTimePicker2}) {
        row->addWidget(control, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    auto* group = new QVBoxLayout(m_group);
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(Label10);
    group->addLayout(row);
    group->addWidget(Label9);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(DateTimePicker7);
    pickers->addWidget(DateTimePicker6);
    pickers->addStretch(1);
    auto* reminder = new QVBoxLayout(m_reminderPage);
    reminder->addWidget(CheckBox6);
    reminder->addSpacing(6);
    reminder->addWidget(Label27);
    reminder->addLayout(pickers);
    reminder->addSpacing(6);
    reminder->addWidget(Label28);
    reminder->addStretch(1);

    for (QDateEdit* date : {DateTimePicker1, DateTimePicker7}) {
        date->setDate(dateOf(now));
    }
    for (QTimeEdit* time : {DateTimePicker2, DateTimePicker6}) {
        time->setTime(timeOf(now));
    }

    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &AlarmSettings::layOutByKind);
    for (QListWidget* list : {CheckListBox1, CheckListBox2}) {
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem* item) { listToggled(list, item); });
    }
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_pages->setCurrentIndex(0);
        }
        enableReminder(on);
    });
    enableReminder(false);
    applyTexts();
    layOutByKind();
}

void AlarmSettings::applyTexts()
{
    Label10->setText(langText(m_ML, m_ML.dialogs(47)));
    for (int i = 0; i < kindCount; ++i) {
        ComboBox2->setItemText(i, langText(m_ML, m_ML.captions(firstKindCaption + i)));
    }
    const QSignalBlocker monthsQuiet(CheckListBox1);
    const QSignalBlocker weekdaysQuiet(CheckListBox2);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        CheckListBox1->item(i)->setText(langText(m_ML, m_ML.captions(firstMonthCaption + i)));
    }
    for (int i = 0; i < CheckListBox2->count(); ++i) {
        CheckListBox2->item(i)->setText(langText(m_ML, m_ML.captions(firstWeekdayCaption + i)));
    }
    fitList(CheckListBox1);
    fitList(CheckListBox2);
    CheckBox6->setText(langText(m_ML, m_ML.captions(153)));
    Label27->setText(langText(m_ML, m_ML.captions(154)));
    Label28->setText(langText(m_ML, m_ML.captions(155)));
    showValidity();
}

void AlarmSettings::fill(const Note& note, bool keepPickers, double now)
{
    const Alarm& alarm = note.alarm;
    const Schedule& schedule = alarm.schedule;
    if (!keepPickers) {
        DateTimePicker1->setDate(dateOf(alarm.date));
        DateTimePicker2->setTime(timeOf(alarm.time));
    }

    const bool remind = schedule.remindOn() == 1;
    CheckBox6->setChecked(remind);
    DateTimePicker7->setDate(dateOf(remind ? schedule.remindDate() : now));
    DateTimePicker6->setTime(timeOf(remind ? schedule.remindTime() : now));
    enableReminder(remind);
    m_pages->setCurrentWidget(remind ? m_reminderPage : m_pages->widget(0));

    {
        const QSignalBlocker monthsQuiet(CheckListBox1);
        const QSignalBlocker weekdaysQuiet(CheckListBox2);
        const bool set = schedule.scheduleSet() != 0;
        setTicks(CheckListBox1, set ? ::monthTicks(schedule) : MonthTicks{});
        setTicks(CheckListBox2, set ? ::weekdayTicks(schedule) : WeekdayTicks{});
    }
    selectFirstTicked(CheckListBox1);
    selectFirstTicked(CheckListBox2);

    // kind() reads the invalid kind 7 as "Now!".
    ComboBox2->setCurrentIndex(static_cast<int>(alarm.kind()));
    layOutByKind();
}

void AlarmSettings::storeReminder(Note& note) const
{
    Schedule& schedule = note.alarm.schedule;
    if (!CheckBox6->isChecked()) {
        schedule.setRemindOn(0);
        return;
    }
    schedule.setRemindOn(1);
    schedule.setRemindDate(encoded(DateTimePicker7->date()));
    schedule.setRemindTime(encoded(DateTimePicker6->time()));
}

void AlarmSettings::storeAlarm(Alarm& alarm) const
{
    alarm.date = encoded(DateTimePicker1->date());
    alarm.time = encoded(DateTimePicker2->time());
    storeChecks(alarm.schedule, monthTicks(), weekdayTicks());
    alarm.setKind(static_cast<AlarmKind>(std::max(ComboBox2->currentIndex(), 0)));
}

void AlarmSettings::layOutByKind()
{
    const auto kind = static_cast<AlarmKind>(ComboBox2->currentIndex());
    const bool weekly = kind == AlarmKind::EveryWithTime || kind == AlarmKind::EveryWithoutTime;
    DateTimePicker1->setVisible(kind == AlarmKind::DateTime || kind == AlarmKind::DateOnly);
    DateTimePicker2->setVisible(kind == AlarmKind::DateTime || kind == AlarmKind::TimeOnly ||
                                kind == AlarmKind::EveryWithTime);
    CheckListBox1->setVisible(weekly);
    CheckListBox2->setVisible(weekly);
    showValidity();
}

void AlarmSettings::showValidity()
{
    const auto kind = static_cast<AlarmKind>(std::max(ComboBox2->currentIndex(), 0));
    const bool valid = alarmValid(kind, monthTicks(), weekdayTicks());
    Label9->setText(langText(m_ML, m_ML.dialogs(valid ? 44 : 43)));
    QPalette palette = Label9->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    Label9->setPalette(palette);
}

void AlarmSettings::listToggled(QListWidget* list, QListWidgetItem* item)
{
    if (m_settingTicks) {
        return;
    }
    const auto toggled = static_cast<std::size_t>(list->row(item));
    m_settingTicks = true;
    if (list == CheckListBox1) {
        MonthTicks ticks = monthTicks();
        applyToggle(ticks, toggled);
        setTicks(list, ticks);
    } else {
        WeekdayTicks ticks = weekdayTicks();
        applyToggle(ticks, toggled);
        setTicks(list, ticks);
    }
    m_settingTicks = false;
    showValidity();
}

void AlarmSettings::enableReminder(bool on)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label27, Label28, DateTimePicker7, DateTimePicker6}) {
        control->setEnabled(on);
    }
}

void AlarmSettings::fitList(QListWidget* list)
{
    const int frame = 2 * list->frameWidth();
    list->setFixedSize(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + frame + 4,
                       visibleRows * list->sizeHintForRow(0) + frame);
}

MonthTicks AlarmSettings::monthTicks() const
{
    return ticksOf<monthEntryCount>(CheckListBox1);
}

WeekdayTicks AlarmSettings::weekdayTicks() const
{
    return ticksOf<weekdayEntryCount>(CheckListBox2);
}
