# SPDX-License-Identifier: GPL-3.0-or-later
"""The application shell: one panel per user, at its stored place, movable, closing in order."""
import os
import signal
import stat
import time
import unittest

from harness import (KeyHolder, PANEL_TITLE, ProgramRun, combination_is_free, drag, read_ini, sample_notes,
                     visible_windows, wait_until, window_geometry, xdotool)
from notes_file import note_headers

CTRL, SHIFT = 4, 1  # X modifier masks
DEFAULT_KEYS = [("F10", 0), ("F10", CTRL), ("F11", CTRL), ("F11", SHIFT), ("v", CTRL | SHIFT)]


class ShellTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()

    def tearDown(self):
        self.run_.close()

    def test_panel_comes_up_at_its_stored_place_and_a_second_start_raises_it(self):
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=100\r\nPanel Y=200\r\n")
        panel = self.run_.start_and_wait_for_panel()
        self.assertEqual(window_geometry(panel), (100, 200, 228, 46))

        for _ in range(3):
            self.assertEqual(self.run_.run_second(), 0)
        time.sleep(0.5)
        self.assertEqual(len(visible_windows(PANEL_TITLE)), 1)
        self.assertIsNone(self.run_.process.poll())

    def test_a_stored_place_off_screen_is_pulled_back_inside(self):
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=5000\r\nPanel Y=9000\r\n")
        panel = self.run_.start_and_wait_for_panel()
        self.assertEqual(window_geometry(panel)[:2], (1024 - 228 - 4, 768 - 46 - 4))

    def test_dragging_the_panel_stores_its_new_place(self):
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=300\r\nPanel Y=300\r\n")
        panel = self.run_.start_and_wait_for_panel()
        x, y = window_geometry(panel)[:2]
        drag((x + 100, y + 8), (x + 100 + 120, y + 8 + 100),
             lambda: all(abs(a - b) <= 4 for a, b in zip(window_geometry(panel)[:2], (420, 400))))

        # A slow drag may be stored on the way; wait for the place where the panel was dropped.
        def stored_place():
            if not os.path.exists(self.run_.path("notes.cfg")):
                return None
            others = read_ini(self.run_.path("notes.cfg"))["others"]
            return int(others["panel x"]), int(others["panel y"])
        self.assertTrue(wait_until(lambda: stored_place() == window_geometry(panel)[:2] != (300, 300)),
                        "the new place was not stored: %s" % (stored_place(),))
        x, y = window_geometry(panel)[:2]
        self.assertAlmostEqual(x, 420, delta=4)
        self.assertAlmostEqual(y, 400, delta=4)

    def test_hot_keys_are_claimed_except_one_another_client_holds(self):
        holder = KeyHolder("F10", CTRL)
        self.assertEqual(holder.state, "held")
        self.run_.start_and_wait_for_panel()
        others = [k for k in DEFAULT_KEYS if k != ("F10", CTRL)]
        for key in others:
            self.assertTrue(wait_until(lambda: not combination_is_free(*key)), "%s is not claimed" % (key,))
        holder.release()
        self.assertTrue(combination_is_free("F10", CTRL), "the held combination was taken over")

        self.assertEqual(self.run_.terminate(), 0)
        for key in DEFAULT_KEYS:
            self.assertTrue(combination_is_free(*key), "%s stayed grabbed after exit" % (key,))

    def test_sigterm_closes_in_order_and_leaves_a_whole_notes_file(self):
        sample_notes(self.run_.path("notes.lst"))
        self.run_.start_and_wait_for_panel()
        time.sleep(1.5)  # the first ticks save the freshly loaded list
        self.assertEqual(self.run_.terminate(signal.SIGTERM), 0)
        self.assertEqual(note_headers(self.run_.path("notes.lst")), ["Header 1", "Header 2", "Header 3"])

    def test_sigterm_as_soon_as_the_panel_shows_also_closes_in_order(self):
        # The panel shows before the notes are read and the keys grabbed: a signal then waits for
        # the start to end, and never kills the program.
        sample_notes(self.run_.path("notes.lst"))
        self.run_.start_and_wait_for_panel()
        self.assertEqual(self.run_.terminate(signal.SIGTERM), 0)
        self.assertEqual(note_headers(self.run_.path("notes.lst")), ["Header 1", "Header 2", "Header 3"])

    def test_a_damaged_notes_file_is_moved_aside_and_the_next_start_runs_empty(self):
        garbage = b"this is not a notes file at all" * 10
        self.run_.write("notes.lst", garbage)
        self.run_.start()
        seen = []
        for _ in range(2):
            box = wait_until(lambda: [w for w in visible_windows("Memvara Lite v 3.12") if w not in seen])
            self.assertTrue(box, "message box %d did not appear" % (len(seen) + 1))
            seen.append(box[0])
            xdotool("windowactivate", "--sync", box[0])
            xdotool("key", "Return")
            self.assertTrue(wait_until(lambda: box[0] not in visible_windows("Memvara Lite v 3.12"), timeout=5))
        self.assertEqual(self.run_.process.wait(20), 0)
        self.assertFalse(os.path.exists(self.run_.path("notes.lst")))
        with open(self.run_.path("notes.lst.damaged"), "rb") as f:
            self.assertEqual(f.read(), garbage)

        self.run_.start_and_wait_for_panel()
        self.assertEqual(note_headers(self.run_.path("notes.lst")), [])
        self.assertEqual(self.run_.terminate(), 0)

    def test_a_lock_file_that_cannot_be_created_is_reported_and_ends_the_start(self):
        # A file where the folder of this login's lock should be: the lock cannot be created.
        runtime = os.path.join(self.run_.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(runtime, "memvara-lite"), "w"):
            pass
        self.run_.env["XDG_RUNTIME_DIR"] = runtime
        self.run_.start()
        box = wait_until(lambda: visible_windows("Memvara Lite"))
        self.assertTrue(box, "no message box told what is wrong")
        self.assertEqual(visible_windows(PANEL_TITLE), [])
        xdotool("windowactivate", "--sync", box[0])
        xdotool("key", "Return")
        self.assertEqual(self.run_.process.wait(20), 1)
        log = self.run_.log()
        self.assertIn("cannot start", log)
        self.assertIn("There is no private folder for the lock file", log)

    def test_fifos_in_place_of_its_files_do_not_block_the_start(self):
        os.makedirs(self.run_.path("Lang"), exist_ok=True)
        for name in ("notes.lst", "dnote.dat", os.path.join("Lang", "German.txt")):
            os.mkfifo(self.run_.path(name))
        self.run_.write("notes.cfg", "[General]\r\nLanguage=Deutsche (German)\r\n")
        self.run_.start()
        # The FIFO is kept aside like any unreadable notes file, the user is told, and a new one is
        # started.
        box = wait_until(lambda: visible_windows("Memvara Lite v [0-9.]*"), timeout=60)
        self.assertTrue(box, "no message told that the notes file could not be read")
        xdotool("windowactivate", "--sync", box[0])
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: visible_windows(PANEL_TITLE), timeout=60), "no panel after the message")
        notes = self.run_.path("notes.lst")
        # Between the move and the new file there is a moment with no notes.lst at all.
        self.assertTrue(wait_until(lambda: os.path.isfile(notes) and note_headers(notes) == []))
        self.assertTrue(stat.S_ISFIFO(os.stat(self.run_.path("notes.lst.unreadable")).st_mode))
        self.assertEqual(self.run_.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
