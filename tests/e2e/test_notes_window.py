# SPDX-License-Identifier: GPL-3.0-or-later
"""The notes window: Shift+F11 opens it over a prepared notes.lst; a note is found by a word and
shown, another edited from the list, a third deleted."""
import datetime
import struct
import unittest

from harness import Desktop, ProgramRun, combination_is_free, visible_windows, wait_until, window_property, xdotool
from notes_file import DATE_TIME, note_headers, notes_file, record, records

SHIFT = 1  # X modifier mask
FUTURE = datetime.datetime(2099, 6, 1, 12, 0)


def note_ids(path):
    return [struct.unpack_from("<i", rec, 0)[0] for rec in records(path)]


def one_window(name):
    windows = wait_until(lambda: visible_windows(name), timeout=30)
    assert windows, "no window named %r" % name
    return windows[0]


class NotesWindowTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.write("notes.cfg", "[General]\r\nWarning=1\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        notes = [record("Groceries", "milk and bread", kind=DATE_TIME, when=FUTURE, left=40, top=40),
                 record("Dentist", "call to book", kind=DATE_TIME, when=FUTURE, left=80, top=80),
                 record("Meeting", "project kickoff with the zebra team", kind=DATE_TIME, when=FUTURE,
                        left=420, top=90),
                 record("Old", "remove me", kind=DATE_TIME, when=FUTURE, left=160, top=160)]
        self.run_.write("notes.lst", notes_file(*notes))
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def activate(self, window):
        xdotool("windowactivate", "--sync", window)

    def test_find_show_edit_and_delete_from_the_list(self):
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", SHIFT)), "Shift+F11 is not claimed")
        xdotool("key", "shift+F11")
        notes_window = one_window("Notes Editor")

        # Find the note whose text holds the word: Enter finds, and the dialog stays for Find Next.
        self.activate(notes_window)
        xdotool("key", "ctrl+f")
        find = one_window("Find Note")
        # Windows and dialogs alike carry the program's icon.
        for window in (notes_window, find):
            self.assertIn("Icon (", window_property(window, "_NET_WM_ICON"), "no icon on %s" % window)
        self.activate(find)
        xdotool("type", "--delay", "30", "ZEBRA")
        xdotool("key", "Return")
        self.assertTrue(visible_windows("Find Note"), "Enter closed the find dialog")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Find Note")), "Esc left the find dialog open")

        # Show the note found: its sticker comes up at its place.
        self.assertIsNone(self.desk.sticker_at(420, 90))
        self.activate(notes_window)
        xdotool("key", "space")
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(420, 90), timeout=30),
                        "the note found was not shown")

        # Edit the note above it from the list; OK stores the change.
        self.activate(notes_window)
        xdotool("key", "Up", "Return")
        editor = one_window("Edit Note")
        self.activate(editor)
        xdotool("key", "ctrl+End")
        xdotool("type", "--delay", "30", " today")
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.run_.note_texts()[1] == "call to book today", timeout=30),
                        "the edit was not stored: %r" % (self.run_.note_texts(),))
        self.assertTrue(wait_until(lambda: not visible_windows("Edit Note")))

        # Delete the last note without being asked.
        self.activate(notes_window)
        xdotool("key", "ctrl+End", "shift+Delete")
        path = self.run_.path("notes.lst")
        self.assertTrue(wait_until(lambda: note_headers(path) == ["Groceries", "Dentist", "Meeting"], timeout=30),
                        "not deleted: %r" % (note_headers(path),))
        self.assertEqual(note_ids(path), [1, 2, 3])
        self.assertFalse(visible_windows("Memvara Lite"), "a question was asked")

        # Esc closes the window and gives the panel's command back.
        self.activate(notes_window)
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Notes Editor")))
        xdotool("key", "shift+F11")
        one_window("Notes Editor")


if __name__ == "__main__":
    unittest.main()
