# SPDX-License-Identifier: GPL-3.0-or-later
"""Under a top bar that reserves the top 40 pixels (xsession.sh --top-bar): the work area starts
below it and reaches the screen's bottom edge."""
import struct
import unittest

from harness import Desktop, ProgramRun, drag, wait_until, window_geometry
from notes_file import NOW, PLACE, notes_file, record, records

SCREEN_HEIGHT = 768


class TopBarTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def stored_places(self):
        return [struct.unpack_from("<2i", r, PLACE) for r in records(self.run_.path("notes.lst"))]

    def test_a_sticker_stored_under_the_bar_comes_up_below_it_and_one_dragged_to_the_bottom_stays(self):
        self.run_.write("notes.lst", notes_file(
            record("Under the bar", kind=NOW, left=200, top=0, width=300, height=200),
            record("Dragged down", kind=NOW, left=600, top=300, width=300, height=200)))
        self.run_.start_and_wait_for_panel()
        below = wait_until(lambda: self.desk.sticker_at(200, 40))
        self.assertTrue(below, "no sticker below the bar\n%s" % self.desk.describe())
        self.assertEqual(window_geometry(below)[2:], (300, 200))

        dragged = wait_until(lambda: self.desk.sticker_at(600, 300))
        self.assertTrue(dragged, "no sticker at its stored place\n%s" % self.desk.describe())
        # Down to where its bottom edge meets the screen's: below the bar's height, as a work area
        # taken to start at the top would not allow.
        bottom_top = SCREEN_HEIGHT - 200
        x, y = window_geometry(dragged)[:2]
        drag((x + 150, y + 100), (x + 150, bottom_top + 100),
             lambda: window_geometry(dragged)[1] == bottom_top)
        self.assertTrue(wait_until(lambda: self.stored_places() == [(200, 40), (600, bottom_top)]),
                        "stored %s\n%s" % (self.stored_places(), self.desk.describe()))


if __name__ == "__main__":
    unittest.main()
