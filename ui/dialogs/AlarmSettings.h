// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AlarmChecks.h"

#include <QObject>

class Clock;
class LanguageTables;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTimeEdit;
class QWidget;
struct Alarm;
struct Note;

// The alarm controls of the note editor: the quick alarm list with its pickers and check lists
// (the alarm group of the "General" page) and the one-shot reminder page. The controls are
// children of the two widgets it builds; the editor places them. Nothing is stored before the
// editor calls the store functions.
class AlarmSettings : public QObject
{
    Q_OBJECT

public:
    // `pages` is the editor's settings page control: its page 0 is "General", and the reminder
    // page comes to the front when a note with an active reminder opens.
    // The clock tells whether the alarm's date has passed, which the validity line then says.
    AlarmSettings(const LanguageTables& language, const Clock& clock, QTabWidget* pages, QWidget* owner);

    QWidget* alarmGroup() const { return m_group; }
    QWidget* reminderPage() const { return m_reminderPage; }

    void applyTexts();
    // Fills the controls from the note. A new note (`keepPickers`) keeps the current date and time
    // in the alarm pickers; an unset reminder shows `now`.
    void fill(const Note& note, bool keepPickers, double now);
    // The reminder fields: an unticked reminder leaves its date and time as they were.
    void storeReminder(Note& note) const;
    // Date, time, the check lists and the kind.
    void storeAlarm(Alarm& alarm) const;

private:
    void layOutByKind();
    void showValidity();
    void listToggled(QListWidget* list, QListWidgetItem* item);
    void enableReminder(bool on);
    void fitList(QListWidget* list);
    MonthTicks monthTicks() const;
    WeekdayTicks weekdayTicks() const;

    const LanguageTables& m_language;
    const Clock& m_clock;
    QTabWidget* m_pages;
    QWidget* m_group;
    QWidget* m_reminderPage;
    bool m_settingTicks = false;

    QLabel* m_kindLabel;
    QComboBox* m_kinds;
    QDateEdit* m_alarmDate;
    QTimeEdit* m_alarmTime;
    QListWidget* m_months;
    QListWidget* m_weekdays;
    QLabel* m_validity;
    QCheckBox* m_reminderOn;
    QLabel* m_reminderLabel;
    QDateEdit* m_reminderDate;
    QTimeEdit* m_reminderTime;
    QLabel* m_reminderHint;
};
