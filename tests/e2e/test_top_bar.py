"""Under a top bar that reserves the top 40 pixels (xsession.sh --top-bar): the work area starts
below it and reaches the screen's bottom edge."""
import struct
import unittest

from harness import Desktop, ProgramRun, wait_until, window_geometry
from notes_file import NOW, PLACE, notes_file, record, records


class TopBarTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def test_a_sticker_stored_under_the_bar_comes_up_below_it_and_one_at_the_bottom_stays(self):
        self.run_.write("notes.lst", notes_file(
            record("Under the bar", kind=NOW, left=200, top=0, width=300, height=200),
            record("At the bottom", kind=NOW, left=600, top=768 - 200, width=300, height=200)))
        self.run_.start_and_wait_for_panel()
        below = wait_until(lambda: self.desk.sticker_at(200, 40))
        self.assertTrue(below, "no sticker below the bar")
        self.assertEqual(window_geometry(below)[2:], (300, 200))
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(600, 768 - 200)),
                        "the sticker at the bottom edge was moved")

        def stored():
            return [struct.unpack_from("<2i", r, PLACE) for r in records(self.run_.path("notes.lst"))]
        self.assertTrue(wait_until(lambda: stored() == [(200, 40), (600, 568)]), "stored %s" % (stored(),))


if __name__ == "__main__":
    unittest.main()
