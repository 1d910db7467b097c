# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard alone: the editor opens with the focus in its text box, Esc leaves it without storing
and Tab with Enter reach its default button; Tab walks the panel's skin-drawn buttons and Space
presses the one it is on."""
import os
import unittest

from harness import ProgramRun, active_window, visible_windows, wait_until, xdotool
from notes_file import note_headers, notes_file


class KeyboardTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Notes]\r\nRandom Color=0\r\n"
                                     "[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file())

    def tearDown(self):
        self.run_.close()

    def headers(self):
        path = self.run_.path("notes.lst")
        return note_headers(path) if os.path.exists(path) else []

    def wait_active(self, title):
        """The window with this title, once the window manager has made it the active one."""
        windows = wait_until(lambda: visible_windows(title), timeout=60)
        self.assertTrue(windows, "no window %r" % title)
        self.assertTrue(wait_until(lambda: active_window() in windows), "%r is not active" % title)
        return active_window()

    def open_editor(self):
        status, _, err = self.run_.command("--new-note")
        self.assertEqual(status, 0, err)
        return self.wait_active("Add New Note")

    def test_the_editor_takes_typing_at_once_esc_cancels_and_enter_stores(self):
        self.run_.start_and_wait_for_panel()
        self.open_editor()
        xdotool("type", "--delay", "20", "Milk")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Add New Note")), "Esc left the editor open")
        self.assertNotIn("Milk", self.headers())

        self.open_editor()
        xdotool("type", "--delay", "20", "Bread")
        # Tab leaves the text box, where Enter would start a new line, and Enter presses OK.
        xdotool("key", "Tab")
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: "Bread" in self.headers()), "Enter stored no note")
        self.assertTrue(wait_until(lambda: not visible_windows("Add New Note")))

    def test_tab_walks_the_panel_and_space_presses_the_button(self):
        panel = self.run_.start_and_wait_for_panel()
        xdotool("windowactivate", panel)
        self.assertTrue(wait_until(lambda: active_window() == panel), "the panel did not become active")
        # From New note along the row: Quick, Clipboard, Scheduled, Show all, Hide all, Notes editor.
        for _ in range(6):
            xdotool("key", "Tab")
        xdotool("key", "space")
        self.assertTrue(wait_until(lambda: visible_windows("Notes Editor"), timeout=60),
                        "Space on the notes editor button opened nothing")


if __name__ == "__main__":
    unittest.main()
