# SPDX-License-Identifier: GPL-3.0-or-later
"""The options dialog on a real desktop: reached by its hot key, driven by the keyboard, and leaving
the settings and the hot keys as they were unless OK confirms; its About page leads to the licence."""
import os
import shutil
import unittest

from harness import (Desktop, FocusWatch, KeyHolder, ProgramRun, combination_is_free, read_ini, tray_menu_items,
                     visible_windows, wait_until, window_opacity, xdotool)
from notes_file import NOW, note_headers, notes_file, record

CTRL, SHIFT, ALT = 4, 1, 8  # X modifier masks
DEFAULT_KEYS = [("F10", 0), ("F10", CTRL), ("F11", CTRL), ("F11", SHIFT), ("v", CTRL | SHIFT)]
LANG_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Lang")


class OptionsTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        os.makedirs(self.run_.path("Lang"))
        shutil.copy(os.path.join(LANG_DIR, "German.txt"), self.run_.path("Lang"))

    def tearDown(self):
        self.run_.close()

    def open_options(self, title):
        for key in DEFAULT_KEYS:
            self.assertTrue(wait_until(lambda: not combination_is_free(*key), timeout=60), "%s not claimed" % (key,))
        xdotool("key", "ctrl+F11")
        dialog = wait_until(lambda: visible_windows(title), timeout=60)
        self.assertTrue(dialog, "Ctrl+F11 opened no options dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        return dialog[0]

    def test_ok_stores_the_remind_interval_and_switches_the_language(self):
        self.run_.start_and_wait_for_panel()
        self.open_options("Options")
        # While the dialog is open the hot keys belong to nobody.
        self.assertTrue(wait_until(lambda: all(combination_is_free(*key) for key in DEFAULT_KEYS)),
                        "the hot keys stayed claimed while the options dialog was open")
        # The keyboard starts on the first box; three Tabs reach the language, one more the interval.
        xdotool("key", "--delay", "150", "Tab", "Tab", "Tab")
        xdotool("type", "--delay", "40", "Deu")
        xdotool("key", "--delay", "150", "Tab", "ctrl+a")
        xdotool("type", "--delay", "40", "5")
        xdotool("key", "Return")

        def stored():
            path = self.run_.path("notes.cfg")
            return read_ini(path) if os.path.exists(path) else {}
        self.assertTrue(wait_until(lambda: stored().get("general", {}).get("remind interval") == "300000"),
                        "the remind interval was not stored: %s" % stored())
        self.assertEqual(stored()["general"]["language"], "Deutsche (German)")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")))
        # The panel's buttons, named by their hints, speak German at once.
        def panel_names():
            return {name for _, name in self.run_.accessible_controls() or []}
        self.assertTrue(wait_until(lambda: {"Neue Notiz hinzufügen", "Alle Notizen anzeigen"} <= panel_names()),
                        "the panel's hints stayed English: %s" % sorted(panel_names()))

        # Every window takes the new language: the dialog comes back with its German title.
        self.open_options("Optionen")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Optionen")))
        self.assertEqual(self.run_.terminate(), 0)

    def test_a_higher_minimum_transparency_applies_to_faded_stickers_at_once(self):
        self.run_.write("notes.cfg", "[Alpha]\r\nUseAlpha=1\r\nMinAValue=51\r\nMaxAValue=255\r\n"
                                     "[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.run_.write("notes.lst", notes_file(record("Faded", "text", kind=NOW, left=40, top=40, width=200,
                                                       height=150)))
        xdotool("mousemove", 900, 100)
        self.run_.start_and_wait_for_panel()
        desk = Desktop(self.run_)
        sticker = wait_until(lambda: desk.sticker_at(40, 40))
        self.assertTrue(sticker, "the sticker did not come up")
        # Left alone, it fades down to the minimum level and stays there.
        def faded_level():
            opacity = window_opacity(sticker)
            return opacity if opacity is not None and opacity < 0x50000000 else None
        faded = wait_until(faded_level, timeout=60)
        self.assertTrue(faded, "no fade: %s" % (window_opacity(sticker),))

        self.open_options("Options")
        self.run_.press("Min level:")
        xdotool("key", "--delay", "150", "Page_Up", "Page_Up")
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")))
        # The mouse never came near: the new level reached the faded sticker with OK.
        self.assertTrue(wait_until(lambda: (window_opacity(sticker) or 0) > faded + 0x20000000),
                        "still at %s after OK (was %s)" % (window_opacity(sticker), faded))

    def test_esc_leaves_the_settings_and_gives_the_hot_keys_back(self):
        self.run_.write("notes.cfg", "[General]\r\nRemind Interval=600000\r\n")
        self.run_.start_and_wait_for_panel()
        self.open_options("Options")
        with open(self.run_.path("notes.cfg"), "rb") as f:
            before = f.read()
        xdotool("key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "ctrl+a")
        xdotool("type", "--delay", "40", "7")
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "Esc left the dialog open")
        for key in DEFAULT_KEYS:
            self.assertTrue(wait_until(lambda: not combination_is_free(*key)), "%s was not claimed again" % (key,))
        with open(self.run_.path("notes.cfg"), "rb") as f:
            self.assertEqual(f.read(), before)

        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(note_headers(self.run_.path("notes.lst"))) == 1),
                        "F10 made no quick note after the dialog")
        self.assertEqual(self.run_.terminate(), 0)

    def test_a_hot_key_typed_into_its_row_replaces_the_old_one(self):
        self.run_.write("notes.lst", notes_file())
        self.run_.start_and_wait_for_panel()
        self.open_options("Options")
        self.run_.press("Others")
        # The key field takes the key pressed in it; Ctrl and Alt are the row's own boxes. They are
        # clicked where the accessibility tree places them, as a person would.
        self.run_.click("Create Quick Note:")
        xdotool("key", "q")
        self.run_.click("Create Quick Note: Ctrl")
        self.run_.click("Create Quick Note: Alt")
        self.run_.press("OK")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "OK left the dialog open")

        ctrl_alt = CTRL | ALT
        self.assertTrue(wait_until(lambda: not combination_is_free("q", ctrl_alt)), "Ctrl+Alt+Q is not claimed")
        self.assertTrue(combination_is_free("F10", 0), "F10 is still claimed")
        xdotool("key", "ctrl+alt+q")
        self.assertTrue(wait_until(lambda: len(note_headers(self.run_.path("notes.lst"))) == 1),
                        "Ctrl+Alt+Q made no quick note")
        self.assertEqual(self.run_.terminate(), 0)

    def test_shift_and_a_digit_in_a_key_field_give_the_digit(self):
        self.run_.write("notes.lst", notes_file())
        self.run_.start_and_wait_for_panel()
        self.open_options("Options")
        self.run_.press("Others")
        # Shift+2 types '@' on this keymap; the field holds the key, 2, and Shift stays the box's.
        self.run_.click("Create Quick Note:")
        xdotool("key", "shift+2")
        self.run_.click("Create Quick Note: Ctrl")
        self.run_.click("Create Quick Note: Alt")
        self.run_.press("OK")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "OK left the dialog open")
        self.assertTrue(wait_until(lambda: not combination_is_free("2", CTRL | ALT)), "Ctrl+Alt+2 is not claimed")
        self.assertEqual(self.run_.terminate(), 0)

    def test_a_combination_another_program_holds_is_marked_in_its_row(self):
        holder = KeyHolder("w", CTRL | ALT)
        self.addCleanup(holder.release)
        self.run_.start_and_wait_for_panel()
        self.open_options("Options")
        self.run_.press("Others")
        self.run_.click("Create Quick Note:")
        xdotool("key", "w")
        self.run_.click("Create Quick Note: Ctrl")
        self.run_.click("Create Quick Note: Alt")
        self.assertTrue(wait_until(lambda: "In use by another program" in self.run_.accessible_labels()),
                        "the row is not marked: %s" % self.run_.accessible_labels())

    def test_a_default_key_another_program_holds_is_told_once_and_shown_unavailable_in_the_tray_menu(self):
        holder = KeyHolder("F10", CTRL)
        self.addCleanup(holder.release)
        self.assertEqual(holder.state, "held")
        # Never told before; the panel stands clear of the tray at the bottom right, whose icon the
        # test clicks.
        os.remove(os.path.join(self.run_.config_home, "memvara-lite", "held-hot-keys-told"))
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=10\r\nPanel Y=10\r\n")
        self.run_.start_and_wait_for_panel()
        told = lambda: [label for label in self.run_.accessible_labels() if label.startswith("Ctrl+F10:")]
        self.assertTrue(wait_until(told, timeout=60), "no word of the held key: %s" % self.run_.accessible_labels())
        self.run_.click("Open Options")
        dialog = wait_until(lambda: visible_windows("Options"), timeout=60)
        self.assertTrue(dialog, "Open Options opened no options dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "Escape left the options open")

        watch = FocusWatch(self.run_)
        self.addCleanup(watch.close)
        wanted = "Add New Note\tCtrl+F10 (unavailable)"
        names = tray_menu_items(self.run_, watch, lambda seen: wanted in seen)
        self.assertIn(wanted, names)

        # Said once: the next start keeps quiet.
        self.assertEqual(self.run_.terminate(), 0)
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: "Add New Note" in {n for _, n in self.run_.accessible_controls() or []},
                                   timeout=60))
        self.assertEqual(told(), [])

    def test_the_about_page_opens_the_licence_in_the_help_from_the_keyboard(self):
        link = "GNU General Public License, version 3 or later"
        # The help the build lays beside the program, whose title the help window takes.
        shutil.copytree(os.path.join(os.path.dirname(os.environ["MEMVARA_PROGRAM"]), "help"), self.run_.path("help"))
        self.run_.start_and_wait_for_panel()
        self.run_.click("About...")
        dialog = wait_until(lambda: visible_windows("Options"), timeout=60)
        self.assertTrue(dialog, "About... opened no options dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        self.assertTrue(wait_until(lambda: "Licence:" in self.run_.accessible_labels(), timeout=60),
                        "no licence line: %s" % self.run_.accessible_labels())
        watch = FocusWatch(self.run_)
        self.addCleanup(watch.close)
        # Tab along the page to the licence line's link, as a person would: the first Tab reaches the
        # page's first link line; each link line takes two, one onto the line and one onto its link.
        xdotool("key", "Tab")
        for _ in range(8):
            if not wait_until(lambda: watch.names, timeout=30) or watch.names[-1] == link:
                break
            seen = len(watch.names)
            xdotool("key", "--delay", "150", "Tab", "Tab")
            wait_until(lambda: len(watch.names) > seen, timeout=30)
        self.assertEqual(watch.names[-1:], [link], "Tab never reached the licence link: %s" % watch.names)
        # One more Tab puts the keyboard on the link itself, which Enter opens.
        xdotool("key", "--delay", "150", "Tab", "Return")
        self.assertTrue(wait_until(lambda: visible_windows("Memvara Lite help"), timeout=60),
                        "the link opened no help window")


if __name__ == "__main__":
    unittest.main()
