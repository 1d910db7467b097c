# SPDX-License-Identifier: GPL-3.0-or-later
"""The note editor: a new note written with a date-and-time alarm comes up when its minute comes; what is
being typed when the session ends is kept."""
import datetime
import unittest

from harness import (Desktop, ProgramRun, assert_not_shown_before, combination_is_free, visible_windows, wait_until,
                     window_geometry, xdotool)
from notes_file import DATE_TIME, NOW, first_alarm, note_headers, note_texts, notes_file, record

# Early in a minute, so that even a slow start leaves the alarm minute ahead when the note is stored.
START = datetime.datetime(2026, 12, 13, 10, 14, 5)
# How long before the alarm the clock is moved to, and then runs on.
LAST_SECONDS = datetime.timedelta(seconds=6)
KINDS = "Quick Alarm Settings"
TIME = "Time:"


class EditorTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(fake_start=START, movable_clock=True, accessible=True)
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

        xdotool("type", "--delay", "20", "Standup")
        xdotool("key", "Return")
        xdotool("type", "--delay", "20", "in the small room")

        # The quick alarm list: the mouse wheel steps from "Now!" to "Date & Time:" without a
        # popup list, so no key can reach the wrong window. The time picker shows for that kind.
        self.run_.click(KINDS, button=5)
        self.assertTrue(wait_until(lambda: self.run_.text(TIME), timeout=60),
                        "%r showed no time picker: %s" % (KINDS, self.run_.accessible_controls()))
        # One minute ahead: a click puts the keyboard in the picker, Home on its hours, Tab on its
        # minutes.
        shown = self.run_.text(TIME)
        self.run_.click(TIME)
        xdotool("key", "Home", "Tab", "Up")
        later = "%s:%02d:%s" % (shown[:2], int(shown[3:5]) + 1, shown[6:])
        self.assertTrue(wait_until(lambda: self.run_.text(TIME) == later),
                        "the time picker shows %r, not %r" % (self.run_.text(TIME), later))
        xdotool("key", "shift+Return")

        self.assertTrue(wait_until(lambda: note_headers(self.run_.path("notes.lst")) == ["Standup"]),
                        "the note was not stored")
        self.assertEqual(self.run_.note_texts(), ["in the small room"])
        self.assertFalse(visible_windows("Add New Note"))
        kind, alarm = first_alarm(self.run_.path("notes.lst"))
        self.assertEqual(kind, DATE_TIME)
        self.assertEqual(alarm.replace(second=0, microsecond=0) - opened.replace(second=0, microsecond=0),
                         datetime.timedelta(minutes=1))
        # Rather than wait out most of the minute, the clock moves on to a few seconds before it.
        self.assertIsNone(self.desk.sticker_at(256, 192), "shown before its time")
        if self.run_.fake_now() < alarm - LAST_SECONDS:
            self.run_.set_clock(alarm - LAST_SECONDS)
        assert_not_shown_before(self, self.run_, alarm, lambda: self.desk.sticker_at(256, 192))
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(256, 192), timeout=30),
                        "not shown when its minute came")
        self.assertLess(self.run_.fake_now(), alarm.replace(second=0) + datetime.timedelta(minutes=1),
                        "shown after its minute")


class SessionEndTest(unittest.TestCase):
    """A termination signal (the session ending) while text is being typed: the note keeps it."""
    TEXT_BOX = "Text (First Line - Header):"

    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file(record("Old", "old text", kind=NOW, left=200, top=150)))
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def type_then_terminate(self, start_editing):
        self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(sticker, "the sticker did not come up")
        start_editing(sticker)
        self.assertTrue(wait_until(lambda: self.run_.text(self.TEXT_BOX) == "Old\nold text"),
                        "no text box holding the note: %s" % self.run_.accessible_controls())
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "New")
        xdotool("key", "Return")
        xdotool("type", "--delay", "20", "typed before the end")
        self.assertTrue(wait_until(lambda: self.run_.text(self.TEXT_BOX) == "New\ntyped before the end"),
                        "the box holds %r" % self.run_.text(self.TEXT_BOX))
        self.assertEqual(self.run_.terminate(), 0)
        path = self.run_.path("notes.lst")
        self.assertEqual((note_headers(path), note_texts(path)), (["New"], ["typed before the end"]))

    def test_the_note_editor_keeps_what_was_typed(self):
        def open_editor(sticker):
            self.run_.click("Edit Note", within=window_geometry(sticker))
            editor = wait_until(lambda: visible_windows("Edit Note"))
            self.assertTrue(editor, "no editor opened")
            xdotool("windowactivate", "--sync", editor[0])
        self.type_then_terminate(open_editor)

    def test_a_quick_edit_keeps_what_was_typed(self):
        def quick_edit(sticker):
            x, y, width, height = window_geometry(sticker)
            xdotool("mousemove", x + width // 2, y + height // 2)
            xdotool("click", "--repeat", 2, "--delay", 120, 1)
        self.type_then_terminate(quick_edit)

    def ask_then_end(self, end):
        self.run_.write("notes.cfg", "[General]\r\nWarning=1\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(sticker, "the sticker did not come up")
        self.run_.click("Permanently Delete Sticker", within=window_geometry(sticker))
        self.assertTrue(wait_until(lambda: self.run_.locate("Yes")), "no question: %s" % self.run_.accessible_controls())
        end()
        self.assertEqual(self.run_.process.wait(60), 0)
        self.assertEqual(note_headers(self.run_.path("notes.lst")), ["Old"])

    def test_a_question_open_at_a_termination_signal_gets_no_yes(self):
        self.ask_then_end(self.run_.terminate)

    def test_quit_ends_the_program_under_an_open_question_which_gets_no_yes(self):
        self.ask_then_end(lambda: self.assertEqual(self.run_.command("--quit")[0], 0))


if __name__ == "__main__":
    unittest.main()
