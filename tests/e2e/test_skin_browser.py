# SPDX-License-Identifier: GPL-3.0-or-later
"""The Skin Browser page on a real desktop: a click on a skin dresses the panel at once and writes
the skin keys, and leaving the dialog with Esc keeps the skin."""
import os
import shutil
import unittest

import test_skins
from harness import ProgramRun, combination_is_free, read_ini, visible_windows, wait_until, xdotool
from skin_file import SkinFile

CTRL = 4


class SkinBrowserTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        shutil.copytree(test_skins.SHIPPED, self.run_.path("Skins/Main"))
        # The options dialog opens on the page it was left on: the Skin Browser.
        self.run_.write("notes.cfg", "[Others]\r\nOptions Tab=2\r\n")

    def tearDown(self):
        self.run_.close()

    def skin_keys(self):
        path = self.run_.path("notes.cfg")
        return read_ini(path).get("skins", {}) if os.path.exists(path) else {}

    def test_a_click_in_the_list_dresses_the_panel_and_writes_the_skin_keys(self):
        panel = self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: len(set(test_skins.panel_pixels(panel).values())) > 3, timeout=30))
        classic = test_skins.panel_pixels(panel)
        paper = SkinFile(os.path.join(test_skins.SHIPPED, "Paper.vds"))
        dressed = {(x, y): paper.rgb(x, 44 + y) for x, y in test_skins.REGION}
        self.assertNotEqual(classic, dressed)

        self.assertTrue(wait_until(lambda: not combination_is_free("F11", CTRL), timeout=60))
        xdotool("key", "ctrl+F11")
        dialog = wait_until(lambda: visible_windows("Options"), timeout=60)
        self.assertTrue(dialog, "Ctrl+F11 opened no options dialog")
        box = wait_until(lambda: self.run_.locate("Installed skins:", "Paper 1.0"), timeout=60, step=0.5)
        self.assertTrue(box, "the skin list shows no Paper skin: %s" % self.run_.accessible_controls())
        x, y, width, height = box
        xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        xdotool("click", "1")

        expected = self.run_.path("Skins/Main/Paper.vds")
        self.assertTrue(wait_until(lambda: self.skin_keys().get("filename") == expected, timeout=30),
                        "the skin key was not written: %s" % self.skin_keys())
        self.assertTrue(wait_until(lambda: test_skins.panel_pixels(panel) == dressed, timeout=30),
                        "the panel is not dressed in the skin clicked")

        # Esc leaves the dialog; the skin stays, on the panel and in notes.cfg.
        xdotool("windowactivate", "--sync", dialog[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "Esc left the dialog open")
        self.assertEqual(self.skin_keys().get("filename"), expected)
        self.assertEqual(test_skins.panel_pixels(panel), dressed)
        self.assertEqual(self.run_.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
