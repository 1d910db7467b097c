# SPDX-License-Identifier: GPL-3.0-or-later
"""High DPI: at scale 2 the panel's and a sticker's glyphs are drawn for the screen, as sharp as at
scale 1, not 1x pictures scaled up."""
import subprocess
import unittest

from harness import PANEL_TITLE, Desktop, ProgramRun, visible_windows, wait_until, window_geometry
from notes_file import NOW, notes_file, record

# Logical places: the panel's button row, and the sticker's four buttons on the right.
PANEL_BUTTONS = (2, 20, 224, 24)
STICKER = (200, 150, 300, 200)
STICKER_BUTTONS = (300 - 86, 4, 80, 16)


def window_grey(window):
    """The window as the X server shows it: (width, height, grey levels row by row)."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True).stdout
    parts = ppm.split(b"\n", 3)
    if len(parts) < 4 or parts[0] != b"P6":
        return 0, 0, []
    width, height = map(int, parts[1].split())
    data = parts[3]
    grey = [(data[i] * 299 + data[i + 1] * 587 + data[i + 2] * 114) // 1000 for i in range(0, 3 * width * height, 3)]
    return width, height, grey


def edge_steepness(picture, region, scale):
    """The mean of the largest steps between neighbouring pixels in region (given in logical
    pixels): an edge drawn for the screen steps at once, a picture scaled up spreads each step over
    `scale` pixels. Edges are lines, so at `scale` they cross `scale` times as many pixels in an area
    of `scale` squared times as many: the share of steps taken shrinks by `scale`."""
    width, _, grey = picture
    left, top, w, h = (v * scale for v in region)
    steps = []
    for y in range(top, top + h - 1):
        for x in range(left, left + w - 1):
            here = grey[y * width + x]
            steps.append(abs(here - grey[y * width + x + 1]))
            steps.append(abs(here - grey[(y + 1) * width + x]))
    steps.sort(reverse=True)
    strongest = steps[:max(1, len(steps) // (10 * scale))]
    return sum(strongest) / len(strongest)


class ScreenRatioTest(unittest.TestCase):
    def setUp(self):
        self.runs = []

    def tearDown(self):
        for run in self.runs:
            run.close()

    def pictures_at(self, scale):
        """The panel and the sticker as shown at scale."""
        run = ProgramRun()
        self.runs.append(run)
        run.env["QT_SCALE_FACTOR"] = str(scale)
        run.write("notes.cfg", "[Others]\r\nPanel X=10\r\nPanel Y=10\r\n")
        left, top, width, height = STICKER
        run.write("notes.lst", notes_file(record("Sharp", "glyphs", kind=NOW, left=left, top=top, width=width,
                                                 height=height)))
        panel = run.start_and_wait_for_panel()
        sticker = wait_until(lambda: Desktop(run).sticker_at(left * scale, top * scale), timeout=60)
        self.assertTrue(sticker, "the sticker did not come up at scale %s" % scale)
        self.assertEqual(window_geometry(panel)[2:], (228 * scale, 46 * scale))
        self.assertEqual(window_geometry(sticker)[2:], (width * scale, height * scale))
        # Glyphs are painted after the window maps; wait until the button row shows them.
        panel_picture = wait_until(lambda: self.painted(panel, PANEL_BUTTONS, scale), timeout=30)
        sticker_picture = wait_until(lambda: self.painted(sticker, STICKER_BUTTONS, scale), timeout=30)
        self.assertTrue(panel_picture and sticker_picture, "the glyphs were not painted at scale %s" % scale)
        pictures = (edge_steepness(panel_picture, PANEL_BUTTONS, scale),
                    edge_steepness(sticker_picture, STICKER_BUTTONS, scale))
        run.close()
        return pictures

    @staticmethod
    def painted(window, region, scale):
        picture = window_grey(window)
        if not picture[2] or edge_steepness(picture, region, scale) < 20:
            return None
        return picture

    def test_glyphs_at_scale_2_are_as_sharp_as_at_scale_1(self):
        panel_1x, sticker_1x = self.pictures_at(1)
        self.assertTrue(wait_until(lambda: not visible_windows(PANEL_TITLE)), "the first run's panel stayed")
        panel_2x, sticker_2x = self.pictures_at(2)
        # Scaled-up pictures come out at about 0.4 of the steepness; drawn ones at about 1.
        self.assertGreater(panel_2x, 0.8 * panel_1x, "panel %.1f at 2x, %.1f at 1x" % (panel_2x, panel_1x))
        self.assertGreater(sticker_2x, 0.8 * sticker_1x, "sticker %.1f at 2x, %.1f at 1x" % (sticker_2x, sticker_1x))


if __name__ == "__main__":
    unittest.main()
