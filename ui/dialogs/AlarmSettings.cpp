// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AlarmSettings.h"

#include "Clock.h"
#include "LangText.h"
#include "PlainText.h"
#include "QtDateTime.h"
#include "model/Note.h"
#include "schedule/DueEvaluation.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"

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

// The number of entries in the kind list. Entry i takes its caption from Caption::FirstAlarmKind +
// i, and its index is cast straight to AlarmKind.
constexpr int kindCount = 7;
// Enough rows to see several entries and their ticks at once.
constexpr int visibleRows = 5;

// Every entry starts unticked and with empty text; applyTexts gives the texts. Because the entries
// are user-checkable, a click on a box emits itemChanged, which listToggled handles.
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

// Reads the ticks of the first N entries. The list must hold at least N items, as makeCheckList
// gives for the counts used here.
template <std::size_t N> std::array<bool, N> ticksOf(const QListWidget* list)
{
    std::array<bool, N> ticks{};
    for (std::size_t i = 0; i < N; ++i) {
        ticks[i] = list->item(static_cast<int>(i))->checkState() == Qt::Checked;
    }
    return ticks;
}

// Each changed tick emits itemChanged, so every caller either blocks the list's signals or sets
// m_settingTicks first, to keep listToggled from running again.
void setTicks(QListWidget* list, std::span<const bool> ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        list->item(static_cast<int>(i))->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

// The first ticked entry becomes current and is scrolled to the top, so a tick far down the list
// shows at once. With nothing ticked, the list just scrolls to its top.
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

AlarmSettings::AlarmSettings(const LanguageTables& language, const Clock& clock, QTabWidget* pages, QWidget* owner)
    : QObject(owner), m_language(language), m_clock(clock), m_pages(pages), m_group(new QWidget(owner)),
      m_reminderPage(new QWidget(owner)), m_kindLabel(plainLabel(m_group)), m_kinds(new QComboBox(m_group)),
      m_alarmDate(new QDateEdit(m_group)), m_alarmTime(new QTimeEdit(m_group)),
      m_months(makeCheckList(QStringLiteral("months"), monthEntryCount, m_group)),
      m_weekdays(makeCheckList(QStringLiteral("weekdays"), weekdayEntryCount, m_group)),
      m_validity(plainLabel(m_group)), m_reminderOn(new QCheckBox(m_reminderPage)),
      m_reminderLabel(plainLabel(m_reminderPage)), m_reminderDate(new QDateEdit(m_reminderPage)),
      m_reminderTime(new QTimeEdit(m_reminderPage)), m_reminderHint(plainLabel(m_reminderPage))
{
    m_kindLabel->setObjectName(QStringLiteral("kindLabel"));
    m_kinds->setObjectName(QStringLiteral("kinds"));
    m_kindLabel->setBuddy(m_kinds);
    m_alarmDate->setObjectName(QStringLiteral("alarmDate"));
    m_alarmTime->setObjectName(QStringLiteral("alarmTime"));
    m_validity->setObjectName(QStringLiteral("validity"));
    m_reminderOn->setObjectName(QStringLiteral("reminderOn"));
    m_reminderLabel->setObjectName(QStringLiteral("reminderLabel"));
    m_reminderDate->setObjectName(QStringLiteral("reminderDate"));
    m_reminderTime->setObjectName(QStringLiteral("reminderTime"));
    m_reminderHint->setObjectName(QStringLiteral("reminderHint"));

    QFont bold = m_kindLabel->font();
    bold.setBold(true);
    m_kindLabel->setFont(bold);
    m_validity->setFont(bold);
    m_validity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_reminderHint->setFont(bold);
    m_reminderHint->setWordWrap(true);
    QPalette maroon = m_reminderHint->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_reminderHint->setPalette(maroon);

    for (int i = 0; i < kindCount; ++i) {
        m_kinds->addItem(QString());
    }
    m_kinds->setMinimumWidth(156);
    // The date formats come from the default locale at the time the settings are built. applyTexts
    // does not set them again.
    const QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    m_alarmDate->setDisplayFormat(shortDate);
    m_alarmDate->setCalendarPopup(true);
    m_reminderDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    m_reminderDate->setCalendarPopup(true);
    for (QTimeEdit* time : {m_alarmTime, m_reminderTime}) {
        // Seconds are shown because encoded(QTime) stores them.
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Hidden controls give up their room, so each kind's controls close up beside the list in the
    // order list, date, months, weekdays, time.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_kinds, m_alarmDate, m_months, m_weekdays, m_alarmTime}) {
        row->addWidget(control, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    auto* group = new QVBoxLayout(m_group);
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(m_kindLabel);
    group->addLayout(row);
    group->addWidget(m_validity);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(m_reminderDate);
    pickers->addWidget(m_reminderTime);
    pickers->addStretch(1);
    auto* reminder = new QVBoxLayout(m_reminderPage);
    reminder->addWidget(m_reminderOn);
    reminder->addSpacing(6);
    reminder->addWidget(m_reminderLabel);
    reminder->addLayout(pickers);
    reminder->addSpacing(6);
    reminder->addWidget(m_reminderHint);
    reminder->addStretch(1);

    // All four pickers show the clock's present moment until fill sets them from a note.
    const double now = m_clock.now();
    for (QDateEdit* date : {m_alarmDate, m_reminderDate}) {
        date->setDate(dateOf(now));
    }
    for (QTimeEdit* time : {m_alarmTime, m_reminderTime}) {
        time->setTime(timeOf(now));
    }

    // A change of kind shows only the pickers that kind uses. Every change of date, time or tick
    // evaluates the validity line again.
    connect(m_kinds, &QComboBox::currentIndexChanged, this, &AlarmSettings::layOutByKind);
    connect(m_alarmDate, &QDateEdit::dateChanged, this, &AlarmSettings::showValidity);
    connect(m_alarmTime, &QTimeEdit::timeChanged, this, &AlarmSettings::showValidity);
    for (QListWidget* list : {m_months, m_weekdays}) {
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem* item) { listToggled(list, item); });
    }
    // Unticking the reminder brings page 0 ("General") to the front before the reminder controls
    // are greyed out.
    connect(m_reminderOn, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_pages->setCurrentIndex(0);
        }
        enableReminder(on);
    });
    // The check box starts unticked and emits no toggled signal for that, so the reminder controls
    // are disabled here by hand.
    enableReminder(false);
    // Texts come before layOutByKind, because both end in showValidity, which needs the kind
    // captions and the language's validity texts.
    applyTexts();
    layOutByKind();
}

void AlarmSettings::applyTexts()
{
    // The kind list's accessible name is read back from the label, so the label's text must be set
    // first.
    m_kindLabel->setText(langText(m_language, m_language.dialogs(Dialog::QuickAlarmSettings)));
    m_kinds->setAccessibleName(m_kindLabel->text());
    m_alarmDate->setAccessibleName(langText(m_language, m_language.captions(Caption::AlarmDate)));
    m_alarmTime->setAccessibleName(langText(m_language, m_language.captions(Caption::AlarmTime)));
    m_months->setAccessibleName(langText(m_language, m_language.captions(Caption::Monthly)));
    m_weekdays->setAccessibleName(langText(m_language, m_language.captions(Caption::Weekly)));
    m_reminderDate->setAccessibleName(langText(m_language, m_language.texts(Hint::ReminderDate)));
    m_reminderTime->setAccessibleName(langText(m_language, m_language.texts(Hint::ReminderTime)));
    for (int i = 0; i < kindCount; ++i) {
        m_kinds->setItemText(i, langText(m_language, m_language.captions(Caption::FirstAlarmKind + i)));
    }
    // Setting an item's text emits itemChanged. The signals are blocked so that listToggled does
    // not take a renamed entry for a toggle.
    const QSignalBlocker monthsQuiet(m_months);
    const QSignalBlocker weekdaysQuiet(m_weekdays);
    for (int i = 0; i < m_months->count(); ++i) {
        m_months->item(i)->setText(langText(m_language, m_language.captions(Caption::FirstMonth + i)));
    }
    for (int i = 0; i < m_weekdays->count(); ++i) {
        m_weekdays->item(i)->setText(langText(m_language, m_language.captions(Caption::FirstWeekday + i)));
    }
    // The lists are fitted after their texts are set, because the widest caption sets their width.
    fitList(m_months);
    fitList(m_weekdays);
    m_reminderOn->setText(langText(m_language, m_language.captions(Caption::ActivateReminders)));
    m_reminderLabel->setText(langText(m_language, m_language.captions(Caption::ReminderDateTime)));
    m_reminderHint->setText(langText(m_language, m_language.captions(Caption::ReminderLeavesAlarm)));
    // The validity line is also language text, so it is redone last.
    showValidity();
}

void AlarmSettings::fill(const Note& note, bool keepPickers, double now)
{
    const Alarm& alarm = note.alarm;
    const Schedule& schedule = alarm.schedule;
    if (!keepPickers) {
        m_alarmDate->setDate(dateOf(alarm.date));
        m_alarmTime->setTime(timeOf(alarm.time));
    }

    // Only the stored value 1 counts as an active reminder; any other value shows the reminder as
    // off.
    const bool remind = schedule.remindOn() == 1;
    m_reminderOn->setChecked(remind);
    // Without an active reminder the pickers show `now`, so ticking the reminder starts from the
    // present moment.
    m_reminderDate->setDate(dateOf(remind ? schedule.remindDate() : now));
    m_reminderTime->setTime(timeOf(remind ? schedule.remindTime() : now));
    enableReminder(remind);
    m_pages->setCurrentWidget(remind ? m_reminderPage : m_pages->widget(0));

    {
        const QSignalBlocker monthsQuiet(m_months);
        const QSignalBlocker weekdaysQuiet(m_weekdays);
        // When no schedule is set, the stored tick bits are ignored and both lists show all
        // entries unticked.
        const bool set = schedule.scheduleSet() != 0;
        setTicks(m_months, set ? ::monthTicks(schedule) : MonthTicks{});
        setTicks(m_weekdays, set ? ::weekdayTicks(schedule) : WeekdayTicks{});
    }
    // This runs after the blockers are gone; making an entry current changes no tick.
    selectFirstTicked(m_months);
    selectFirstTicked(m_weekdays);

    // kind() reads the invalid kind 7 as "Now!".
    m_kinds->setCurrentIndex(static_cast<int>(alarm.kind()));
    // Called directly because setCurrentIndex emits nothing when the index does not change, yet
    // the pickers and ticks may have changed, so visibility and validity must be redone.
    layOutByKind();
}

void AlarmSettings::storeReminder(Note& note) const
{
    Schedule& schedule = note.alarm.schedule;
    if (!m_reminderOn->isChecked()) {
        schedule.setRemindOn(0);
        return;
    }
    schedule.setRemindOn(1);
    schedule.setRemindDate(encoded(m_reminderDate->date()));
    schedule.setRemindTime(encoded(m_reminderTime->time()));
}

// Date and time are stored even for kinds that hide their pickers. A current index of -1 (no entry
// current) is clamped to 0, the first kind.
void AlarmSettings::storeAlarm(Alarm& alarm) const
{
    alarm.date = encoded(m_alarmDate->date());
    alarm.time = encoded(m_alarmTime->time());
    storeChecks(alarm.schedule, monthTicks(), weekdayTicks());
    alarm.setKind(static_cast<AlarmKind>(std::max(m_kinds->currentIndex(), 0)));
}

void AlarmSettings::layOutByKind()
{
    const auto kind = static_cast<AlarmKind>(m_kinds->currentIndex());
    // Hidden controls give up their room in the row, so only the controls of the chosen kind take
    // space.
    const bool weekly = kind == AlarmKind::EveryWithTime || kind == AlarmKind::EveryWithoutTime;
    m_alarmDate->setVisible(kind == AlarmKind::DateTime || kind == AlarmKind::DateOnly);
    m_alarmTime->setVisible(kind == AlarmKind::DateTime || kind == AlarmKind::TimeOnly ||
                            kind == AlarmKind::EveryWithTime);
    m_months->setVisible(weekly);
    m_weekdays->setVisible(weekly);
    // The kind decides validity, so the validity line follows every change of layout.
    showValidity();
}

void AlarmSettings::showValidity()
{
    // The index is clamped to 0 as storeAlarm does, so the validity shown always matches the kind
    // that would be stored.
    const auto kind = static_cast<AlarmKind>(std::max(m_kinds->currentIndex(), 0));
    const bool valid = alarmValid(kind, monthTicks(), weekdayTicks());
    // A throwaway Alarm built from the controls is used only to ask whether its dated moment has
    // passed. A valid alarm whose moment has come shows orange, any other valid one green, and an
    // invalid one red.
    Alarm alarm;
    storeAlarm(alarm);
    QPalette palette = m_validity->palette();
    if (valid && datedMomentHasCome(alarm, m_clock.now())) {
        // Allowed, but the user should know the note will not wait for a moment to come.
        m_validity->setText(programText(m_language, ProgramText::AlarmPassed));
        palette.setColor(QPalette::WindowText, QColor(192, 96, 0));
    } else {
        m_validity->setText(
            langText(m_language, m_language.dialogs(valid ? Dialog::AlarmCorrect : Dialog::AlarmNeverShown)));
        palette.setColor(QPalette::WindowText, valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    }
    m_validity->setPalette(palette);
}

// applyToggle receives the whole list's ticks together with the toggled index, and its result is
// written back as a whole. m_settingTicks keeps the itemChanged signals of that write-back from
// coming back here.
void AlarmSettings::listToggled(QListWidget* list, QListWidgetItem* item)
{
    if (m_settingTicks) {
        return;
    }
    // The entry's row is its index into the tick array; months and weekdays keep the same order as
    // the array.
    const auto toggled = static_cast<std::size_t>(list->row(item));
    m_settingTicks = true;
    if (list == m_months) {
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

// The check box itself stays enabled, so the reminder can always be ticked again.
void AlarmSettings::enableReminder(bool on)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_reminderLabel, m_reminderHint, m_reminderDate, m_reminderTime}) {
        control->setEnabled(on);
    }
}

// The width fits the widest entry, a vertical scroll bar, both sides of the frame and 4 more
// pixels; the height shows visibleRows rows. For example, rows of 18 px and a 1 px frame give
// 5*18+2 = 92 px.
void AlarmSettings::fitList(QListWidget* list)
{
    const int frame = 2 * list->frameWidth();
    list->setFixedSize(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + frame + 4,
                       visibleRows * list->sizeHintForRow(0) + frame);
}

// monthEntryCount matches the number of items makeCheckList gave this list.
MonthTicks AlarmSettings::monthTicks() const
{
    return ticksOf<monthEntryCount>(m_months);
}

WeekdayTicks AlarmSettings::weekdayTicks() const
{
    return ticksOf<weekdayEntryCount>(m_weekdays);
}
