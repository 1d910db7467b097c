# SPDX-License-Identifier: GPL-3.0-or-later
"""Notes come up on the desktop when they are due, with their sounds; quick notes; closing and
deleting stickers."""
import datetime
import unittest

from harness import (Desktop, ProgramRun, active_window, assert_not_shown_before, combination_is_free, visible_windows,
                     wait_until, window_geometry, xdotool)
from notes_file import DATE_TIME, EVERY_STARTUP, NOW, TIME_ONLY, note_headers, notes_file, record

START = datetime.datetime(2026, 12, 13, 10, 14, 55)


class AlarmTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(fake_start=START, accessible=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def test_start_up_notes_and_late_notes_come_up_at_once(self):
        yesterday = START - datetime.timedelta(days=1)
        tomorrow = START + datetime.timedelta(days=1)
        self.run_.write("notes.lst", notes_file(
            record("Now note", kind=NOW, left=100, top=100),
            record("Startup note", kind=EVERY_STARTUP, left=420, top=100),
            record("Yesterday", kind=DATE_TIME, when=yesterday, left=100, top=330),
            record("Tomorrow", kind=DATE_TIME, when=tomorrow, left=420, top=330)))
        self.run_.start_and_wait_for_panel()
        for place in [(100, 100), (420, 100), (100, 330)]:
            self.assertTrue(wait_until(lambda: self.desk.sticker_at(*place)),
                            "no sticker at %s\n%s" % (place, self.desk.describe()))
        self.assertIsNone(self.desk.sticker_at(420, 330))
        self.assertTrue(wait_until(lambda: "play %sSound/Late.wav" % self.run_.folder_slash in self.run_.log()))

    def test_a_date_time_note_comes_up_in_its_second_and_not_before(self):
        due = START + datetime.timedelta(seconds=10)
        self.run_.write("notes.lst", notes_file(record("Meeting", kind=DATE_TIME, when=due, left=200, top=200)))
        self.run_.start_and_wait_for_panel()
        assert_not_shown_before(self, self.run_, due, lambda: self.desk.sticker_at(200, 200))
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 200), timeout=15), "not shown at its time")
        self.assertNotIn("Late.wav", self.run_.log())

    def test_quick_note_typed_into_its_sticker_is_stored(self):
        self.run_.write("notes.lst", notes_file())
        panel = self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 0)), "F10 is not claimed")
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(note_headers(self.run_.path("notes.lst"))) == 1), "no quick note")
        # Typing starts once the new sticker has the keyboard.
        self.assertTrue(wait_until(lambda: active_window() in set(self.desk.unnamed()) - {panel}),
                        "the quick note did not take the keyboard")
        xdotool("type", "--delay", "30", "Shopping")
        xdotool("key", "Return")
        xdotool("type", "--delay", "30", "milk and bread")
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: note_headers(self.run_.path("notes.lst")) == ["Shopping"]))
        self.assertEqual(self.run_.note_texts(), ["milk and bread"])

    def test_closing_keeps_the_note_and_deleting_removes_it(self):
        self.run_.write("notes.lst", notes_file(
            record("Daily", kind=TIME_ONLY, when=START - datetime.timedelta(seconds=1), left=100, top=100),
            record("Gone", kind=NOW, left=420, top=100),
            record("Asked", kind=NOW, left=100, top=400)))
        self.run_.write("notes.cfg", "[General]\r\nWarning=1\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.start_and_wait_for_panel()
        for place in [(100, 100), (420, 100), (100, 400)]:
            self.assertTrue(wait_until(lambda: self.desk.sticker_at(*place)),
                            "no sticker at %s\n%s" % (place, self.desk.describe()))

        # A note that comes due again closes without a question.
        self.click_button(100, 100, "Close")
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(100, 100) is None))

        # A Now note would be lost: No keeps it, Yes deletes it.
        self.click_button(100, 400, "Close")
        self.answer_question("n")
        # Kept: its button asks again.
        self.click_button(100, 400, "Close")
        self.answer_question("y")
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(100, 400) is None))

        # The delete button asks too.
        self.click_button(420, 100, "Permanently Delete Sticker")
        self.answer_question("y")
        self.assertTrue(wait_until(lambda: note_headers(self.run_.path("notes.lst")) == ["Daily"]))

    def click_button(self, left, top, name):
        """Clicks the named button of the sticker at (left, top): pressed through the accessibility
        bus, the question it asks would hold the call."""
        sticker = self.desk.sticker_at(left, top)
        self.assertTrue(sticker, "no sticker at %s\n%s" % ((left, top), self.desk.describe()))
        self.run_.click(name, within=window_geometry(sticker))

    def answer_question(self, key):
        box = wait_until(lambda: visible_windows("Memvara Lite v 3.12"))
        self.assertTrue(box, "no question was asked")
        xdotool("windowactivate", "--sync", box[0])
        xdotool("key", "alt+" + key)
        self.assertTrue(wait_until(lambda: not visible_windows("Memvara Lite v 3.12"), timeout=5))


class ClockJumpTest(unittest.TestCase):
    """The computer sleeps across a daily alarm while the program runs."""

    BEFORE = datetime.datetime(2026, 12, 13, 13, 59, 0)
    WAKE = datetime.datetime(2026, 12, 13, 14, 30, 0)

    def setUp(self):
        self.run_ = ProgramRun(fake_start=self.BEFORE, movable_clock=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def plays(self, sound):
        return self.run_.log().count("play %sSound/%s" % (self.run_.folder_slash, sound))

    def wait_for_ticks(self, count):
        """A VIP sticker sounds once per tick, so its sounds count the ticks."""
        target = self.plays("VIP.wav") + count
        self.assertTrue(wait_until(lambda: self.plays("VIP.wav") >= target, timeout=30), "the tick does not run")

    def test_a_daily_alarm_the_clock_jumped_over_comes_up_late_once(self):
        self.run_.write("notes.lst", notes_file(
            record("Daily", kind=TIME_ONLY, when=datetime.datetime(2026, 1, 5, 14, 0, 0), left=200, top=200),
            record("Ticks", kind=NOW, vip=1, left=600, top=100)))
        self.run_.start_and_wait_for_panel()
        self.wait_for_ticks(2)
        self.assertIsNone(self.desk.sticker_at(200, 200), "shown before its time")

        self.run_.set_clock(self.WAKE)
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 200), timeout=30), "not made up after the jump")
        self.assertTrue(wait_until(lambda: self.plays("Late.wav") == 1), "no late sound")
        self.wait_for_ticks(3)
        self.assertEqual(self.plays("Late.wav"), 1, "made up more than once")


if __name__ == "__main__":
    unittest.main()
