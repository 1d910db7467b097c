# SPDX-License-Identifier: GPL-3.0-or-later
"""Living with stickers: moving, sizing, tucking, remind later, the sticker menu, export."""
import os
import time
import unittest

from harness import (Desktop, FocusWatch, ProgramRun, active_window, assert_not_shown_while, combination_is_free,
                     drag, focused_window, visible_windows, wait_until, window_geometry, xdotool)
from notes_file import (BACK_COLOR, NOW, PLACE, PROGRAM_FIELDS, SIZE, SKIN_INDEX, TUCKED, USE_SKIN, first_ints,
                        header, note_headers, notes_file, record, records)


class StickerTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\nRemind Interval=60000\r\n"
                                     "[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file(record("Sticky", "some text", kind=NOW, left=200, top=150,
                                                       width=300, height=200)))
        self.desk = Desktop(self.run_)

    def tearDown(self):
        self.run_.close()

    def start(self):
        self.run_.start_and_wait_for_panel()
        window = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(window, "the sticker did not come up")
        return window

    def test_dragging_stores_the_new_place_and_sizing_keeps_the_minimum(self):
        window = self.start()
        x, y = window_geometry(window)[:2]
        drag((x + 150, y + 100), (x + 250, y + 180), lambda: window_geometry(window)[:2] == (300, 230))
        # A window manager that took the move over late lags behind the pointer by a few pixels.
        x, y = window_geometry(window)[:2]
        self.assertTrue(abs(x - 300) <= 20 and abs(y - 230) <= 20, "dropped at %s" % ((x, y),))
        self.assertTrue(wait_until(lambda: first_ints(self.run_.path("notes.lst"), PLACE, 2) == (x, y)),
                        "stored place %s" % (first_ints(self.run_.path("notes.lst"), PLACE, 2),))

        # Pull the bottom-right corner far up and left: the sticker stops at 240 x 150.
        drag((x + 300 - 2, y + 200 - 2), (x + 100, y + 60), lambda: window_geometry(window)[2:] == (240, 150))
        self.assertTrue(wait_until(lambda: window_geometry(window)[2:] == (240, 150)),
                        "size %s" % (window_geometry(window)[2:],))
        self.assertTrue(wait_until(lambda: first_ints(self.run_.path("notes.lst"), SIZE, 2) == (240, 150)))

    def test_a_double_click_on_the_text_edits_in_place_where_the_frame_still_sizes_the_sticker(self):
        window = self.start()
        x, y, width, height = window_geometry(window)
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("click", "--repeat", 2, "--delay", 120, 1)
        # Quick edit holds the keyboard: what is typed replaces the header and text and is stored.
        def sticker_active():
            active = xdotool("getactivewindow")
            return active and window_geometry(active)[:2] == (200, 150)
        self.assertTrue(wait_until(sticker_active), "the sticker took no keyboard")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", "Sticky")
        xdotool("key", "Return")
        xdotool("type", "--delay", "30", "edited in place")
        # Quick edit still lets the sticker be sized by its frame.
        drag((x + width - 2, y + height - 2), (x + 340 - 2, y + 250 - 2),
             lambda: window_geometry(window)[2:] == (340, 250))
        self.assertTrue(wait_until(lambda: first_ints(self.run_.path("notes.lst"), SIZE, 2) == (340, 250)),
                        "stored size %s\n%s" % (first_ints(self.run_.path("notes.lst"), SIZE, 2), self.desk.describe()))
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.run_.note_texts() == ["edited in place"]),
                        "stored %r" % (self.run_.note_texts(),))

    def test_a_double_click_on_the_background_opens_the_editor(self):
        x, y, width, _ = window_geometry(self.start())
        xdotool("mousemove", x + width // 2, y + 10)  # between the pin and the buttons
        xdotool("click", "--repeat", 2, "--delay", 120, 1)
        self.assertTrue(wait_until(lambda: visible_windows("Edit Note")), "the editor did not open")

    def quick_note(self, earlier, typed):
        """F10 and typing into the quick note; returns the quick note's window. `earlier` are the
        program's windows made before, which the window manager may still name as active a moment
        after they went away."""
        path = self.run_.path("notes.lst")
        count = len(records(path))
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(records(path)) == count + 1), "no quick note")
        window = wait_until(lambda: active_window() if active_window() not in {None, *earlier} else None)
        self.assertTrue(window, "the quick note did not become the active window")
        # Active is not yet focused: keys typed before the window has the input focus go elsewhere.
        self.assertTrue(wait_until(lambda: focused_window() == window),
                        "the quick note %s did not take the keyboard: %s has it" % (window, focused_window()))
        xdotool("type", "--delay", "30", typed)
        return window

    def test_a_quick_note_cancelled_before_it_was_ever_stored_leaves_nothing_behind(self):
        panel = self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(sticker, "the sticker did not come up")
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 0)), "F10 is not claimed")
        path = self.run_.path("notes.lst")

        window = self.quick_note({panel, sticker}, "Not wanted")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: window not in self.desk.unnamed()), "the quick note stayed on the desktop")
        self.assertTrue(wait_until(lambda: len(records(path)) == 1), "the cancelled quick note was kept")
        self.assertEqual(note_headers(path), ["Sticky"])

        # Once stored (Ctrl+S), a quick note is the user's: Escape only leaves the edit.
        self.quick_note({panel, sticker, window}, "Wanted")
        xdotool("key", "ctrl+s")
        self.assertTrue(wait_until(lambda: note_headers(path) == ["Sticky", "Wanted"]),
                        "Ctrl+S stored %r" % (note_headers(path),))
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: "Wanted" in self.run_.accessible_labels()),
                        "Escape did not leave the quick edit: %s" % self.run_.accessible_labels())
        self.assertEqual(note_headers(path), ["Sticky", "Wanted"])

    def test_hide_tucks_to_the_nearer_edge_and_the_mouse_brings_it_back(self):
        self.run_.click("Hide", within=window_geometry(self.start()))
        def tucked():
            # The window is the 10-pixel strip itself, at the work area's left edge.
            for window in self.desk.unnamed():
                x, y, w, h = window_geometry(window)
                if (x, y, w) == (0, 150, 10) and h < 200:
                    return x, y, w, h
            return None
        strip = wait_until(tucked)
        self.assertTrue(strip, "not tucked at the left edge")
        x, y, w, h = strip
        xdotool("mousemove", x + w // 2, y + h // 2)
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 150)), "did not come back")

    def test_a_note_stored_tucked_comes_up_parked_and_show_all_brings_it_back_whole(self):
        self.run_.write("notes.lst", notes_file(record("Sticky", "some text", kind=NOW, left=200, top=150,
                                                       width=300, height=200, tucked=1)))
        self.run_.start_and_wait_for_panel()

        def parked():
            # A strip at the left edge as high as its button row: more than a pixel, less than the note.
            for window in self.desk.unnamed():
                x, y, w, h = window_geometry(window)
                if (x, y, w) == (0, 150, 10) and 10 < h < 200:
                    return True
            return False
        self.assertTrue(wait_until(parked), "the note did not come up tucked")

        self.run_.press("Show All Notes")
        window = wait_until(lambda: self.desk.sticker_at(200, 150))
        self.assertTrue(window, "Show all did not bring the note back")
        self.assertTrue(wait_until(lambda: window_geometry(window)[2:] == (300, 200)),
                        "size %s" % (window_geometry(window)[2:],))

        def stored():
            path = self.run_.path("notes.lst")
            return first_ints(path, PLACE, 4), records(path)[0][TUCKED]
        self.assertTrue(wait_until(lambda: stored() == ((200, 150, 300, 200), 0)), "stored %s" % (stored(),))

    def test_remind_later_hides_the_sticker_and_brings_it_back_with_the_remind_sound(self):
        # The countdown runs in the program's ticks; one minute, the shortest remind interval it
        # accepts, passes in twelve seconds on a clock five times as fast.
        self.run_.speed_up_clock(5)
        self.run_.click("Remind Later", within=window_geometry(self.start()))
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 150) is None))
        # Most of the minute (a busy machine only makes the ticks, and so the minute, longer).
        watch_until = time.monotonic() + 7
        assert_not_shown_while(self, lambda: time.monotonic() < watch_until, lambda: self.desk.sticker_at(200, 150),
                               "back before its minute")
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 150), timeout=30), "never came back")
        self.assertIn("play %sSound/Later.wav" % self.run_.folder_slash, self.run_.log())

    def open_menu_item(self, window, downs, submenu_downs=None):
        x, y, width, height = window_geometry(window)
        xdotool("mousemove", x + width // 2, y + height * 2 // 3)
        menus = self.open_popup(lambda: xdotool("click", 3))
        for _ in range(downs):
            xdotool("key", "Down")
        if submenu_downs is not None:
            menus |= self.open_popup(lambda: xdotool("key", "Right"))
            for _ in range(submenu_downs):
                xdotool("key", "Down")
        xdotool("key", "Return")
        # Qt maps the same menu window again next time: it must be down before the next opening.
        self.assertTrue(wait_until(lambda: not menus & set(self.desk.unnamed())), "the menu stayed open")

    def open_popup(self, action):
        """Keys go to a menu only once it is up: wait for its window."""
        before = set(self.desk.unnamed())
        action()
        opened = wait_until(lambda: set(self.desk.unnamed()) - before)
        self.assertTrue(opened, "the menu did not open")
        return opened

    def test_colour_and_skin_commands_survive_a_restart(self):
        window = self.start()
        self.open_menu_item(window, 8, 1)  # Color > Blue
        self.assertTrue(wait_until(lambda: first_ints(self.run_.path("notes.lst"), BACK_COLOR)[0] == 16768185))
        self.open_menu_item(window, 9, 2)  # Skin > School
        path = self.run_.path("notes.lst")
        self.assertTrue(wait_until(lambda: records(path)[0][USE_SKIN] == 1))
        self.assertEqual(first_ints(path, SKIN_INDEX)[0], 2)
        self.assertEqual(self.run_.terminate(), 0)
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(200, 150)))

    def test_export_writes_the_documented_lines_as_a_linux_text_file(self):
        window = self.start()
        target = os.path.join(self.run_.root, "exported.txt")
        self.open_menu_item(window, 6)  # Save Notes Text To File...
        dialog = wait_until(lambda: visible_windows("Save note as text document"))
        self.assertTrue(dialog, "no save dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", target)
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: os.path.exists(target)))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), b"Sticky\nsome text\n\nMemvara Lite v 3.12\n")
        # Readable as the user's other new files are (the test runs under the usual umask 022 or 002).
        self.assertEqual(os.stat(target).st_mode & 0o644, 0o644)

    def test_a_menu_open_while_another_version_renumbers_the_notes_acts_on_its_own_note(self):
        places = {"A": (50, 50), "B": (420, 50), "C": (50, 330)}
        path = self.run_.path("notes.lst")
        self.run_.write("notes.lst", notes_file(*(record(name, "note " + name, kind=NOW, left=left, top=top)
                                                  for name, (left, top) in places.items())))
        self.run_.start_and_wait_for_panel()
        stickers = {name: wait_until(lambda place=place: self.desk.sticker_at(*place))
                    for name, place in places.items()}
        self.assertTrue(all(stickers.values()), "not every sticker came up: %s" % self.desk.describe())
        # The program gives each note its identity and stores it.
        self.assertTrue(wait_until(lambda: all(r[PROGRAM_FIELDS] for r in records(path))), "no identities stored")
        stored = records(path)

        # The focus watch needs the program on the accessibility bus.
        self.assertTrue(wait_until(lambda: self.run_.accessible_controls(), timeout=60), "not on the bus")
        watch = FocusWatch(self.run_)
        try:
            x, y, width, height = window_geometry(stickers["B"])
            xdotool("mousemove", x + width // 2, y + height * 2 // 3)
            self.open_popup(lambda: xdotool("click", 3))
            # Another machine deleted A: B and C move up a number while B's menu is open.
            with open(path + ".incoming", "wb") as f:
                f.write(header() + stored[1] + stored[2])
            os.replace(path + ".incoming", path)
            self.assertTrue(wait_until(lambda: self.desk.sticker_at(*places["A"]) is None),
                            "the other version was not taken: %s" % self.desk.describe())
            # Down walks the open menu; each item says its name as it takes the focus.
            for _ in range(20):
                if watch.names and watch.names[-1].split("\t")[0] == "Delete Permanently":
                    break
                count = len(watch.names)
                xdotool("key", "Down")
                wait_until(lambda: len(watch.names) > count, timeout=10)
            self.assertEqual(watch.names[-1].split("\t")[0], "Delete Permanently", "focus went to %s" % watch.names)
            xdotool("key", "Return")
        finally:
            watch.close()
        self.assertTrue(wait_until(lambda: note_headers(path) != ["B", "C"]), "nothing was deleted")
        self.assertEqual(note_headers(path), ["C"])
        self.assertIsNone(self.desk.sticker_at(*places["B"]))
        self.assertTrue(self.desk.sticker_at(*places["C"]))


if __name__ == "__main__":
    unittest.main()
