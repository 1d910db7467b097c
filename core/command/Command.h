// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// When a note added from the command line comes up: as the default note says, once at a date and
// time, or every day at a time.
struct AddAlarm
{
    enum class When
    {
        Default,
        At,
        Daily
    };
    When when = When::Default;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    bool operator==(const AddAlarm&) const = default;
};

// One thing the command line asks for. Help and Version are answered by the starting process
// itself; every other command is handed to the running program.
struct Command
{
    enum class Kind
    {
        Help,
        Version,
        ShowPanel, // a start without options
        QuickNote,
        NewNote,
        ClipboardNote,
        NotesWindow,
        Options,
        ShowAll,
        ShowScheduled,
        HideAll,
        Quit,
        Add,
        List,
        Import
    };
    Kind kind = Kind::ShowPanel;
    std::string text; // Add: UTF-8, first line the header, the rest the note's text; Import: the source
    AddAlarm alarm;   // Add only

    bool operator==(const Command&) const = default;

    // A command that only reads answers at once, even while the running program shows a modal
    // dialog; the others wait for it to close.
    bool onlyReads() const { return kind == Kind::Help || kind == Kind::Version || kind == Kind::List; }
};
