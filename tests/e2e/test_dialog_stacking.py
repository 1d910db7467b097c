# SPDX-License-Identifier: GPL-3.0-or-later
"""Message boxes stand above the window they belong to and above every on-top window of the program
(the panel, the notes window, stickers) while they are open, so the program never looks frozen
behind one of its own windows."""
import subprocess
import unittest

from harness import Desktop, ProgramRun, combination_is_free, visible_windows, wait_until, window_geometry, xdotool
from notes_file import notes_file, record

PANEL_TITLE = "Memvara Lite Panel"
PROGRAM_TITLE = "Memvara Lite v 3.12"
FIND_TITLE = "Find Note"


def stacking():
    """The managed windows from the bottom to the top, as the window manager stacks them."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True).stdout
    return [int(w, 16) for w in out.split("#", 1)[1].split(",")] if "#" in out else []


class DialogStackingTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        self.run_.write("notes.lst", notes_file(record("Doomed", "delete me?", left=200, top=150)))
        # The panel and the notes window lie where the questions come up.
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=210\r\nPanel Y=190\r\n"
                                     "[Editor]\r\nLeft=150\r\nTop=250\r\nWidth=500\r\nHeight=300\r\n")

    def tearDown(self):
        self.run_.close()

    def assert_above(self, title, others, besides=()):
        boxes = wait_until(lambda: [w for w in visible_windows(title) if w not in besides])
        self.assertTrue(boxes, "no %s box" % title)
        box = int(boxes[0])
        def above(other):
            order = stacking()
            return box in order and int(other) in order and order.index(box) > order.index(int(other))
        for other in others:
            self.assertTrue(wait_until(lambda: above(other)),
                            "the box (%d) does not stand above window %s: %s" % (box, other, stacking()))

    def test_questions_stand_above_the_panel_the_notes_window_and_the_sticker(self):
        self.run_.start_and_wait_for_panel()
        # The panel's own window, not a frame the window manager made for it.
        panel = wait_until(lambda: [w for w in visible_windows(PANEL_TITLE) if int(w) in stacking()])
        self.assertTrue(panel, "the panel is not among the managed windows: %s" % stacking())
        panel = panel[0]
        desk = Desktop(self.run_)
        sticker = wait_until(lambda: [w for w in desk.unnamed() if int(w) in stacking() and
                                      window_geometry(w)[:2] == (200, 150)])
        self.assertTrue(sticker, "no sticker\n%s" % desk.describe())
        sticker = sticker[0]
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", 1), timeout=60), "Shift+F11 not claimed")
        xdotool("key", "shift+F11")
        notes_window = wait_until(lambda: visible_windows("Notes Editor"))
        self.assertTrue(notes_window, "no notes window")

        # The sticker's delete question.
        self.run_.click("Permanently Delete Sticker", within=window_geometry(sticker))
        self.assert_above(PROGRAM_TITLE, (panel, notes_window[0], sticker))
        self.run_.press("No")
        self.assertTrue(wait_until(lambda: not visible_windows(PROGRAM_TITLE)), "No left the question open")

        # Find Next past the last match says so above the notes window.
        self.run_.press("Search")
        find = wait_until(lambda: visible_windows(FIND_TITLE))
        self.assertTrue(find, "no find dialog")
        xdotool("windowactivate", "--sync", find[0])
        xdotool("type", "--delay", "40", "Doomed")
        self.run_.click("Find")
        self.run_.click("Find Next")
        # The box bears the find dialog's title.
        self.assert_above(FIND_TITLE, (panel, notes_window[0]), besides=find)
        self.run_.press("OK")


if __name__ == "__main__":
    unittest.main()
