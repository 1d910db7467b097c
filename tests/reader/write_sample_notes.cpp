// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a notes.lst of three known notes to the path given, for the independent reader to check;
// with --resave, loads the notes.lst at the path and saves it again.
#include "model/NoteList.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    // With --resave the program reads the file and writes it back. Exit codes: 0 on success, 1
    // when load or save fails, 2 for a wrong argument count.
    if (argc == 3 && std::string_view(argv[1]) == "--resave") {
        NoteList list(argv[2], {}, {0, 0, 1024, 768}, 0.0);
        if (list.load() != 0) {
            return 1;
        }
        // Marked dirty so that save treats the freshly loaded list as changed and writes it.
        list.dirty = true;
        return list.save() == 0 ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_sample_notes [--resave] <notes.lst>\n");
        return 2;
    }
    NoteList list(argv[1], {}, {0, 0, 1024, 768}, 0.0);
    // Every field is derived from i, so the three notes differ field by field in a way a reader
    // can check. For i = 2: backColor 0x020406, headerColor 0x00A0B0C2, left 20, top -40, width
    // 302, height 202.
    for (int i = 1; i <= 3; ++i) {
        Note n;
        n.backColor = 0x010203u * static_cast<std::uint32_t>(i);
        n.headerColor = 0x00A0B0C0u + static_cast<std::uint32_t>(i);
        n.textColor = static_cast<std::uint32_t>(i);
        n.alarm.time = 0.25 * i;
        n.alarm.date = 46369.0 + i;
        n.alarm.setKind(static_cast<AlarmKind>(i + 3)); // 4, 5, 6
        n.alarm.schedule.setScheduleSet(1);
        n.alarm.schedule.setMonthly(i == 1 ? 1 : 0);
        n.alarm.schedule.setMonth(i, 1);
        n.alarm.schedule.setMonth(12, 1);
        // One weekday bit per note: 0x02, 0x04 and 0x08 for i = 1, 2 and 3.
        n.alarm.schedule.setWeekdays(static_cast<std::uint8_t>(1 << i));
        n.alarm.schedule.setShowModDate(1);
        n.alarm.schedule.setModDate(46000.5 + i);
        n.alarm.schedule.setUseSkin(1);
        n.alarm.schedule.setSkinIndex(i);
        n.alarm.schedule.setRemindOn(1);
        n.alarm.schedule.setRemindDate(46400.0 + i);
        n.alarm.schedule.setRemindTime(0.125 * i);
        n.alarm.schedule.setAlignSet(1);
        n.alarm.schedule.setHeaderAlign(static_cast<std::uint8_t>(i));
        n.alarm.schedule.setTextAlign(static_cast<std::uint8_t>(4 - i));
        // Note i fills only spare-text slot i - 1, so each of the three slots is used by exactly
        // one note.
        n.alarm.spareText[static_cast<std::size_t>(i - 1)].assign("spare " + std::to_string(i));
        n.left = 10 * i;
        // Tops are negative, so signed positions are written as well as positive ones.
        n.top = -20 * i;
        n.width = 300 + i;
        n.height = 200 + i;
        n.onTop = 1;
        n.playSound = 1;
        n.soundFile = "/sounds/" + std::to_string(i) + ".wav";
        n.vip = i == 2 ? 1 : 0;
        n.header = "Header " + std::to_string(i);
        n.text = "Line one\r\nLine " + std::to_string(i);
        n.spareFlag = 1;
        n.spareFile = "/spare/" + std::to_string(i);
        n.tucked = i == 3 ? 1 : 0;
        list.addNote(n, 0);
        // A countdown runs only on a note already in the list, as after "Remind later".
        list.find(n.id)->changeNote().laterTicks = 100 * i;
    }
    // Exits 0 when the list saves and 1 when it does not.
    return list.save() == 0 ? 0 : 1;
}
