# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows the program opens stand fully inside the work area with their frame, so that every title
bar can be grabbed: under a top bar that reserves the top 40 pixels (xsession.sh --top-bar)."""
import subprocess
import unittest

from harness import ProgramRun, combination_is_free, visible_windows, wait_until, xdotool

WORK_AREA = (0, 40, 1024, 728)  # left, top, width, height


def frame_of(window):
    """The window's frame on screen (left, top, right, bottom), from its place and the frame extents
    the window manager gives it; None while it has none."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        if ":" in line:
            key, value = line.strip().split(":", 1)
            values[key] = value.strip()
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True,
                             text=True).stdout
    if "=" not in extents or "Absolute upper-left X" not in values:
        return None
    left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    return x - left, y - top, x + width + right, y + height + bottom


def inside_work_area(frame):
    left, top, width, height = WORK_AREA
    return frame is not None and frame[0] >= left and frame[1] >= top and frame[2] <= left + width and \
        frame[3] <= top + height


class WindowPlacesTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()

    def tearDown(self):
        self.run_.close()

    def assert_framed_inside(self, title):
        windows = wait_until(lambda: visible_windows(title), timeout=60)
        self.assertTrue(windows, "%s did not open" % title)
        self.assertTrue(wait_until(lambda: inside_work_area(frame_of(windows[0]))),
                        "%s stands at %s, outside the work area %s" % (title, frame_of(windows[0]), WORK_AREA))
        return windows[0]

    def test_a_stored_place_at_the_work_areas_top_keeps_the_title_bar_below_the_bar(self):
        # The notes window's stored place is its inside's corner, as the window system gives it.
        self.run_.write("notes.cfg", "[Editor]\r\nLeft=100\r\nTop=40\r\nWidth=500\r\nHeight=300\r\n")
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", 1), timeout=60), "Shift+F11 not claimed")
        xdotool("key", "shift+F11")
        self.assert_framed_inside("Notes Editor")

    def test_the_options_and_the_editor_open_inside_the_work_area(self):
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", 4), timeout=60), "Ctrl+F11 not claimed")
        xdotool("key", "ctrl+F11")
        options = self.assert_framed_inside("Options")
        xdotool("windowactivate", "--sync", options)
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")))
        xdotool("key", "ctrl+F10")
        self.assert_framed_inside("Add New Note")


if __name__ == "__main__":
    unittest.main()
