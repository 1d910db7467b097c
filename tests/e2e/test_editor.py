"""The note editor: a new note written with a date-and-time alarm comes up when its minute comes."""
import datetime
import time
import unittest

from harness import (Desktop, ProgramRun, assert_not_shown_before, combination_is_free, visible_windows, wait_until,
                     window_geometry, xdotool)
from notes_file import DATE_TIME, first_alarm, note_headers, notes_file

# Early in a minute, so that even a slow start leaves the alarm minute ahead when the note is stored.
START = datetime.datetime(2026, 12, 13, 10, 14, 5)


def settled_place(window):
    """Where the window manager finally put the window: the same place in two readings apart."""
    def place():
        first = window_geometry(window)[:2]
        time.sleep(0.3)
        return first if window_geometry(window)[:2] == first else None
    return wait_until(place)


class EditorTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(fake_start=START)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Notes]\r\nRandom Color=0\r\n"
                                     "[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file())
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def test_a_note_with_a_date_and_time_alarm_a_minute_ahead_comes_up_in_its_minute(self):
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 4)), "Ctrl+F10 is not claimed")
        xdotool("key", "ctrl+F10")
        editor = wait_until(lambda: visible_windows("Add New Note"))
        self.assertTrue(editor, "Ctrl+F10 opened no editor")
        opened = self.run_.fake_now()
        xdotool("windowactivate", "--sync", editor[0])
        x, y = settled_place(editor[0])

        xdotool("type", "--delay", "20", "Standup")
        xdotool("key", "Return")
        xdotool("type", "--delay", "20", "in the small room")

        # The quick alarm list: the mouse wheel steps from "Now!" to "Date & Time:" without a
        # popup list, so no key can reach the wrong window.
        xdotool("mousemove", "--sync", x + 110, y + 452)
        time.sleep(0.3)
        xdotool("click", 5)
        time.sleep(1.0)
        # One minute ahead: click the minutes of the time picker, then one wheel step up.
        xdotool("mousemove", "--sync", x + 334, y + 453)
        time.sleep(0.3)
        xdotool("click", 1)
        time.sleep(0.3)
        xdotool("click", 4)
        time.sleep(0.5)
        xdotool("key", "shift+Return")

        self.assertTrue(wait_until(lambda: note_headers(self.run_.path("notes.lst")) == ["Standup"]),
                        "the note was not stored")
        self.assertEqual(self.run_.note_texts(), ["in the small room"])
        self.assertFalse(visible_windows("Add New Note"))
        kind, alarm = first_alarm(self.run_.path("notes.lst"))
        self.assertEqual(kind, DATE_TIME)
        self.assertEqual(alarm.replace(second=0, microsecond=0) - opened.replace(second=0, microsecond=0),
                         datetime.timedelta(minutes=1))
        assert_not_shown_before(self, self.run_, alarm, lambda: self.desk.sticker_at(256, 192))
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(256, 192), timeout=75),
                        "not shown when its minute came")


if __name__ == "__main__":
    unittest.main()
