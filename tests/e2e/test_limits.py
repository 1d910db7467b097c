# SPDX-License-Identifier: GPL-3.0-or-later
"""Limits that speak: text pasted beyond what a note holds is cut, and the note editor, the quick edit
and the clipboard note say so; a sticker whose text does not fit scrolls with the mouse wheel."""
import subprocess
import unittest

from harness import Desktop, ProgramRun, active_window, combination_is_free, visible_windows, wait_until, xdotool
from notes_file import NOW, notes_file, record, records

CUT = "The text was longer than a note holds and was cut to fit."
# About 20 KB of plain lines: several times what a note's text holds.
LONG = "\n".join("line %d of a long paste" % n for n in range(1, 900))
STICKER_TEXT = "\n".join("row %d" % n for n in range(1, 41))


class LimitsTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file(record("Long", STICKER_TEXT, kind=NOW, left=200, top=150,
                                                       width=300, height=200)))
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def says_cut(self):
        return wait_until(lambda: CUT in self.run_.accessible_labels(), timeout=60)

    def test_a_paste_over_the_limit_is_cut_and_said_so(self):
        panel = self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(sticker, "the sticker did not come up")
        for key, modifiers in (("F10", 4), ("F10", 0), ("v", 5)):
            self.assertTrue(wait_until(lambda: not combination_is_free(key, modifiers)), "%s is not claimed" % key)
        subprocess.run(["xclip", "-selection", "clipboard"], input=LONG.encode(), check=True)
        path = self.run_.path("notes.lst")

        # The note editor.
        xdotool("key", "ctrl+F10")
        editor = wait_until(lambda: visible_windows("Add New Note"))
        self.assertTrue(editor, "Ctrl+F10 opened no editor")
        xdotool("windowactivate", "--sync", editor[0])
        self.assertNotIn(CUT, self.run_.accessible_labels())
        xdotool("key", "ctrl+v")
        self.assertTrue(self.says_cut(), "the editor did not say the paste was cut: %s" % self.run_.accessible_labels())
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Add New Note")), "Escape left the editor open")
        self.assertTrue(wait_until(lambda: CUT not in self.run_.accessible_labels()))

        # The quick edit of a quick note.
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(records(path)) == 2), "no quick note")
        quick = wait_until(lambda: active_window() if active_window() not in (None, sticker, panel) else None)
        self.assertTrue(quick, "the quick note did not take the keyboard")
        xdotool("key", "ctrl+v")
        self.assertTrue(self.says_cut(), "the quick edit did not say the paste was cut")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: len(records(path)) == 1), "the cancelled quick note was kept")

        # The clipboard note: stored cut to the text field, and said so.
        xdotool("key", "ctrl+shift+v")
        self.assertTrue(wait_until(lambda: len(records(path)) == 2), "no clipboard note")
        self.assertTrue(self.says_cut(), "the clipboard note did not say its text was cut")
        # The first line is the header; the rest fills the text field to its last byte.
        self.assertEqual(self.run_.note_texts()[1], LONG.split("\n", 1)[1].replace("\n", "\r\n")[:4096])

    def test_the_wheel_scrolls_a_sticker_whose_text_does_not_fit(self):
        self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(sticker, "the sticker did not come up")
        top = wait_until(lambda: self.run_.locate_label("row 1\n"), timeout=60)
        self.assertTrue(top, "no text label on the sticker")
        # The label is taller than the sticker: its end lies below it.
        self.assertGreater(top[1] + top[3], 150 + 200)
        xdotool("mousemove", 200 + 150, 150 + 120)
        xdotool("click", 5)
        moved = wait_until(lambda: (self.run_.locate_label("row 1\n") or top)[1] < top[1])
        self.assertTrue(moved, "the wheel did not scroll the text: %s" % (self.run_.locate_label("row 1\n"),))
        for _ in range(20):
            xdotool("click", 5)
        # Scrolled to its end, the text's last line stands at the bottom of the text area.
        end = wait_until(lambda: (lambda box: box if box and box[1] + box[3] < 150 + 200 else None)(
            self.run_.locate_label("row 1\n")))
        self.assertTrue(end, "the text did not scroll to its end")
        xdotool("click", 4)
        self.assertTrue(wait_until(lambda: self.run_.locate_label("row 1\n")[1] > end[1]), "the wheel did not scroll back")


if __name__ == "__main__":
    unittest.main()
