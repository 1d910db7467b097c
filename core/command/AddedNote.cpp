// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/AddedNote.h"

#include "model/AlarmChecks.h"
#include "model/Note.h"
#include "schedule/DateTime.h"
#include "text/EditBoxText.h"
#include "text/NoteTexts.h"

// Splits the command's text into header and text, stores them in the note, and reads them back.
// Only At and Daily change the alarm; Default keeps the alarm the default note already had.
bool fillAddedNote(Note& note, const Command& command, int codePage)
{
    HeaderAndText split = splitEditBoxText(command.text);
    // The note's current sound file is read first and passed along, so storing the new texts keeps
    // it.
    storeNoteTexts(note, {split.header, split.text, readNoteTexts(note, codePage).soundFile}, codePage);
    // Reading back shows what storing really kept, which the return value compares with what was
    // asked for.
    const NoteTexts stored = readNoteTexts(note, codePage);

    Alarm& alarm = note.alarm;
    const AddAlarm& wanted = command.alarm;
    // Both At and Daily switch any reminder off and set the alarm's time from the command.
    if (wanted.when != AddAlarm::When::Default) {
        alarm.schedule.setRemindOn(0);
        alarm.time = encodeTime(wanted.hour, wanted.minute, 0);
    }
    if (wanted.when == AddAlarm::When::At) {
        alarm.setKind(AlarmKind::DateTime);
        alarm.date = encodeDate(wanted.year, wanted.month, wanted.day);
    } else if (wanted.when == AddAlarm::When::Daily) {
        alarm.setKind(AlarmKind::EveryWithTime);
        // Daily ticks all twelve months and all weekdays.
        MonthTicks months;
        months.fill(true);
        WeekdayTicks weekdays;
        weekdays.fill(true);
        storeChecks(alarm.schedule, months, weekdays);
    }
    return stored.header != split.header || stored.text != split.text;
}
