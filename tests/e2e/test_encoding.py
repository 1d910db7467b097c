"""Notes keep every character typed into them, also those the ANSI code page lacks."""
import struct
import unittest

from harness import Desktop, ProgramRun, combination_is_free, wait_until, window_geometry, xdotool
from notes_file import HEADER, HEADER_WIDTH, PLACE, TEXT, TEXT_WIDTH, UTF8_FLAG, notes_file, records


def stored_notes(path):
    """(header bytes, text bytes, UTF-8 flag, left, top) of every note in notes.lst."""
    notes = []
    for rec in records(path):
        field = lambda offset, width: rec[offset: offset + width].split(b"\0", 1)[0]
        notes.append((field(HEADER, HEADER_WIDTH), field(TEXT, TEXT_WIDTH), rec[UTF8_FLAG])
                     + struct.unpack_from("<ii", rec, PLACE))
    return notes


def type_text(text):
    """Types one key at a time: a character outside the keyboard map gets a spare key code of its
    own for its press, which a quick run of such characters would share."""
    for ch in text:
        xdotool("key", "--delay", "60", ch if ch.isascii() and ch.isalnum() else "U%04X" % ord(ch))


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
        self.run_.write("notes.lst", notes_file())
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def notes(self):
        return stored_notes(self.run_.path("notes.lst"))

    def active_window_at(self, left, top):
        active = xdotool("getactivewindow")
        return active and window_geometry(active)[:2] == (left, top)

    def expected(self):
        return (self.HEADER_TYPED.encode("utf-8"), self.TEXT_TYPED.encode("utf-8"), 1)

    def test_a_quick_note_with_cyrillic_and_an_emoji_comes_back_whole_after_a_restart(self):
        panel = self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 0)), "F10 is not claimed")
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "no quick note")
        self.assertTrue(wait_until(lambda: xdotool("getactivewindow") in set(self.desk.unnamed()) - {panel}),
                        "the quick note did not take the keyboard")
        type_text(self.HEADER_TYPED)
        xdotool("key", "Return")
        type_text(self.TEXT_TYPED)
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.notes()[0][:3] == self.expected()),
                        "stored as %r" % (self.notes(),))

        self.assertEqual(self.run_.terminate(), 0)
        self.run_.start_and_wait_for_panel()
        # The place as stored once the sticker is up (a sticker pulled into the work area stores it).
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(*self.notes()[0][3:]), timeout=30),
                        "the note did not come up after the restart: %r" % (self.notes(),))
        left, top = self.notes()[0][3:]

        # What the sticker holds goes to the clipboard through quick edit, and comes back as a
        # clipboard note: the same characters, stored the same way.
        xdotool("mousemove", left + 40, top + 60)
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
        self.assertTrue(wait_until(lambda: len(self.notes()) == 2), "no clipboard note")
        self.assertEqual(self.notes()[1][:3], self.expected())
        self.assertEqual(self.notes()[0][:3], self.expected())


if __name__ == "__main__":
    unittest.main()
