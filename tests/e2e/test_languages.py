# SPDX-License-Identifier: GPL-3.0-or-later
"""Choosing a language at the first start: with every shipped language file beside the program, the
choice made in the first-start dialog is what the panel and its tray menu speak at once, read back
through the accessibility tree and compared with the language file's own entries."""
import os
import shutil
import unittest

from harness import (FIRST_START_TITLE, FocusWatch, ProgramRun, read_ini, tray_icon, visible_windows, wait_until,
                     xdotool, xdotool_search)

LANG_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Lang")

# Caption entries of the tray menu and hint entries of the panel's buttons (core/settings/TextIds.h).
TRAY_CAPTIONS = {"AddNewNote": 56, "OpenNotesEditor": 57, "NotesMenu": 58, "Options": 62, "About": 63,
                 "QuickNote": 71, "ClipboardNote": 72}
PANEL_HINTS = {"AddNewNote": 12, "ShowAll": 15, "Options": 17, "MinimizeToTray": 19}


def language_entries(file_name, code_page):
    """{section: {index: text}} of a shipped language file, decoded from its code page."""
    entries, section = {}, None
    with open(os.path.join(LANG_DIR, file_name), "rb") as f:
        for line in f.read().decode(code_page).splitlines():
            if line.startswith("[") and line.endswith("]"):
                section = entries.setdefault(line[1:-1], {})
            elif section is not None and "=" in line:
                key, value = line.split("=", 1)
                section[key] = value
    return entries


def shown_as(text):
    """A menu text as the accessibility tree names it: accelerator marks gone, && a plain &."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


class FirstStartLanguageTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True, first_start=True)
        shutil.copytree(LANG_DIR, self.run_.path("Lang"))
        # The panel stands clear of the tray at the bottom right, so that its icon is there to click
        # with the program still active: a panel sent to the tray just before would leave the
        # program to go inactive a moment later, which closes a menu opened meanwhile.
        self.run_.write("notes.cfg", "[Others]\r\nPanel X=10\r\nPanel Y=10\r\n")

    def tearDown(self):
        self.run_.close()

    def names(self):
        return {name for _, name in self.run_.accessible_controls() or []}

    def combo_value(self):
        """The language list's shown entry: the accessibility tree names a list box by it."""
        return next((name for role, name in self.run_.accessible_controls() or [] if role == "combo box"), None)

    def choose_at_first_start(self, shown_name, stored_name, file_name, code_page):
        self.run_.start()
        dialog = wait_until(lambda: visible_windows(FIRST_START_TITLE), timeout=60)
        self.assertTrue(dialog, "no first-start language dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        # The list has the keyboard: from its top, one entry down at a time until the wanted one shows.
        self.assertTrue(wait_until(self.combo_value, timeout=60), "no language list")
        xdotool("key", "Home")
        seen = []
        while True:
            value = wait_until(lambda: self.combo_value() not in seen and self.combo_value())
            self.assertTrue(value, "the list ended before %s: %s" % (shown_name, seen))
            if value == shown_name:
                break
            seen.append(value)
            xdotool("key", "Down")
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: not visible_windows(FIRST_START_TITLE)), "the dialog stayed open")

        entries = language_entries(file_name, code_page)
        hints = {entries["Texts & Hints"][str(i)] for i in PANEL_HINTS.values()}
        self.assertTrue(wait_until(lambda: hints <= self.names(), timeout=60),
                        "the panel's hints are not in the chosen language: %s" % sorted(self.names()))

        icon = wait_until(lambda: tray_icon(self.run_), timeout=60)
        self.assertTrue(icon, "no tray icon in the tray host")
        watch = FocusWatch(self.run_)
        try:
            xdotool("mousemove", *icon)
            shown = lambda: set(xdotool_search("--onlyvisible", "--pid", self.run_.process.pid))
            before = shown()
            xdotool("click", 3)
            # Keys reach the menu only once it is up: wait for its window.
            self.assertTrue(wait_until(lambda: shown() - before),
                            "the tray menu did not open after a right click at %s; focus went to %s; log:\n%s"
                            % (icon, watch.names, self.run_.log()[-3000:]))
            # Down walks the open menu; each item says its name as it takes the focus.
            captions = {shown_as(entries["Captions"][str(i)]) for i in TRAY_CAPTIONS.values()}
            def items():
                # A menu item's name ends in its shortcut after a tab.
                return {name.split("\t")[0] for name in watch.names}
            for _ in range(12):
                count = len(watch.names)
                xdotool("key", "Down")
                if not wait_until(lambda: len(watch.names) > count) or captions <= items():
                    break
            self.assertLessEqual(captions, items(), "the tray menu is not in the chosen language")
            xdotool("key", "Escape")
        finally:
            watch.close()

        self.assertEqual(self.run_.terminate(), 0)
        config = read_ini(self.run_.path("notes.cfg"))
        self.assertEqual(config["general"]["language"].encode("latin-1"), stored_name)

    def test_russian(self):
        self.choose_at_first_start("Русский (Russian)", "Русский (Russian)".encode("cp1251"), "Russian.txt", "cp1251")

    def test_simplified_chinese(self):
        self.choose_at_first_start("中文 (Chinese)", "中文 (Chinese)".encode("gbk"), "ChineseSmpl.txt", "gbk")


if __name__ == "__main__":
    unittest.main()
