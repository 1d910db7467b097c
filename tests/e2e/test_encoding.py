# SPDX-License-Identifier: GPL-3.0-or-later
"""Notes keep every character typed into them, also those the ANSI code page lacks."""
import struct
import subprocess
import unittest

from harness import (X11_GRAB, Desktop, ProgramRun, combination_is_free, visible_windows, wait_until,
                     window_geometry, xdotool)
from notes_file import (DATE_TIME, HEADER, HEADER_WIDTH, PLACE, TEXT, TEXT_WIDTH, UTF8_FLAG, notes_file, record,
                        records)
from test_notes_window import FUTURE, SHIFT, one_window


def stored_notes(path):
    """(header bytes, text bytes, UTF-8 flag, left, top) of every note in notes.lst."""
    notes = []
    for rec in records(path):
        field = lambda offset, width: rec[offset: offset + width].split(b"\0", 1)[0]
        notes.append((field(HEADER, HEADER_WIDTH), field(TEXT, TEXT_WIDTH), rec[UTF8_FLAG])
                     + struct.unpack_from("<ii", rec, PLACE))
    return notes


def keysym(ch):
    return ch if ch.isascii() and ch.isalnum() else "U%04X" % ord(ch)


def type_text(text):
    """Types one key at a time, every character on a key of its own bound before the first press:
    a key remapped between presses can reach the program after its next remapping."""
    subprocess.run([X11_GRAB, "map"] + sorted({keysym(ch) for ch in text}), check=True)
    for ch in text:
        xdotool("key", keysym(ch))


class EncodingTest(unittest.TestCase):
    HEADER_TYPED = "Привет 😀 café"
    TEXT_TYPED = "мир ☕"

    def setUp(self):
        self.run_ = ProgramRun()
        # An ordinary desktop: a UTF-8 locale whose ANSI code page is 1252.
        self.run_.env.pop("LC_ALL", None)
        self.run_.env.pop("LC_CTYPE", None)
        self.run_.env["LANG"] = "en_US.UTF-8"
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        # A note before the typed ones, with its alarm ahead so that it shows no sticker: the search
        # must pass over it.
        self.run_.write("notes.lst", notes_file(record("Groceries", "milk and bread", kind=DATE_TIME, when=FUTURE)))
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def notes(self):
        return stored_notes(self.run_.path("notes.lst"))

    def active_window_at(self, left, top):
        active = xdotool("getactivewindow")
        return active and window_geometry(active)[:2] == (left, top)

    def expected(self, text=TEXT_TYPED):
        return (self.HEADER_TYPED.encode("utf-8"), text.encode("utf-8"), 1)

    def test_a_quick_note_with_cyrillic_and_an_emoji_comes_back_whole_after_a_restart(self):
        panel = self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 0)), "F10 is not claimed")
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 2), "no quick note")
        self.assertTrue(wait_until(lambda: xdotool("getactivewindow") in set(self.desk.unnamed()) - {panel}),
                        "the quick note did not take the keyboard")
        type_text(self.HEADER_TYPED)
        xdotool("key", "Return")
        type_text(self.TEXT_TYPED)
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.notes()[1][:3] == self.expected()),
                        "stored as %r" % (self.notes(),))

        self.assertEqual(self.run_.terminate(), 0)
        self.run_.start_and_wait_for_panel()
        # The place as stored once the sticker is up (a sticker pulled into the work area stores it).
        sticker = wait_until(lambda: self.desk.sticker_at(*self.notes()[1][3:]), timeout=30)
        self.assertTrue(sticker, "the note did not come up after the restart: %r" % (self.notes(),))
        left, top, width, height = window_geometry(sticker)

        # What the sticker holds goes to the clipboard through quick edit, and comes back as a
        # clipboard note: the same characters, stored the same way.
        xdotool("mousemove", left + width // 2, top + height // 2)
        before = set(self.desk.unnamed())
        xdotool("click", 3)
        menu = wait_until(lambda: set(self.desk.unnamed()) - before)
        self.assertTrue(menu, "the sticker menu did not open")
        for _ in range(3):
            xdotool("key", "Down")  # Remind later, On top, Quick edit
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: not menu & set(self.desk.unnamed())), "the menu stayed open")
        self.assertTrue(wait_until(lambda: self.active_window_at(left, top)), "quick edit took no keyboard")
        xdotool("key", "ctrl+a")
        xdotool("key", "ctrl+c")
        xdotool("key", "Escape")
        xdotool("key", "ctrl+shift+v")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 3), "no clipboard note")
        self.assertEqual(self.notes()[2][:3], self.expected())
        self.assertEqual(self.notes()[1][:3], self.expected())

        # The notes window finds the note by a Cyrillic word in other letters' case and edits it from
        # the list: the editor holds the whole text, and what is added to it is stored with it.
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", SHIFT)), "Shift+F11 is not claimed")
        xdotool("key", "shift+F11")
        notes_window = one_window("Notes Editor")
        xdotool("windowactivate", "--sync", notes_window)
        xdotool("key", "ctrl+f")
        find = one_window("Find Note")
        xdotool("windowactivate", "--sync", find)
        type_text("ПРИВЕТ")
        xdotool("key", "Tab", "Tab", "space")  # Find is two tabs after the search text
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Find Note")),
                        "the find dialog stayed open (did the search find nothing?)")
        xdotool("windowactivate", "--sync", notes_window)
        xdotool("key", "Return")
        editor = one_window("Edit Note")
        xdotool("windowactivate", "--sync", editor)
        xdotool("key", "ctrl+End")
        type_text(" ok")
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.notes()[1][:3] == self.expected(self.TEXT_TYPED + " ok"),
                                   timeout=30),
                        "the note found was not the one edited: %r" % (self.notes(),))
        self.assertEqual(self.notes()[0][:3], (b"Groceries", b"milk and bread", 0))
        self.assertEqual(self.notes()[2][:3], self.expected())


if __name__ == "__main__":
    unittest.main()
