# SPDX-License-Identifier: GPL-3.0-or-later
"""The stickers and the panel under whichever window manager xsession.sh --wm started: the same checks
run under openbox, xfwm4, mutter, metacity and KWin, each time after another program's window (an
xterm) was the active one, as on a desktop in use."""
import os
import re
import subprocess
import unittest

from harness import (Desktop, ProgramRun, XdotoolError, active_window, drag, read_ini, visible_windows,
                     wait_until, window_geometry, window_opacity, window_property, xdotool)
from notes_file import PLACE, SIZE, first_ints, notes_file, record

OTHER_TITLE = "Another program"
STICKER_TITLE = "Alpha \u2014 Memvara Lite"


def stacking():
    """The managed windows from bottom to top, as the window manager stacks them."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True).stdout
    return [int(found, 16) for found in re.findall(r"0x[0-9a-fA-F]+", out)]


def above(upper, lower):
    order = stacking()
    return int(upper) in order and int(lower) in order and order.index(int(upper)) > order.index(int(lower))


class WindowManagerTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=20\r\nPanel Y=650\r\n")
        self.run_.write("notes.lst", notes_file(record("Alpha", "some text", left=200, top=150, width=300,
                                                       height=200, on_top=1)))
        self.desk = Desktop(self.run_)
        self.other = subprocess.Popen(["xterm", "-T", OTHER_TITLE, "-geometry", "40x8+600+420"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = wait_until(lambda: visible_windows(OTHER_TITLE), timeout=60)
        self.assertTrue(found, "the other program's window did not come up")
        self.other_window = found[0]

    def tearDown(self):
        self.run_.close()
        self.other.kill()
        self.other.wait()

    def activate_other(self):
        """Clicks the other program's window, as a person turning to it would, until it is the active one."""
        # Near its upper right corner, which the sticker never covers.
        x, y, width, _ = window_geometry(self.other_window)
        xdotool("mousemove", x + width - 20, y + 20)
        xdotool("click", 1)

        def other_active():
            if active_is(self.other_window):
                return True
            # A sticker the manager mapped only after the click (on a busy machine) took the focus
            # a new window gets; the person clicks the other window again.
            if active_window() in self.desk.unnamed():
                xdotool("click", 1)
            return False
        self.assertTrue(wait_until(other_active), "the other program did not become active")

    def start(self):
        panel = self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: self.program_window_at(200, 150), timeout=60)
        self.assertTrue(sticker, "the sticker did not come up at its place\n" + self.desk.describe())
        self.assertTrue(wait_until(lambda: window_geometry(sticker)[2:] == (300, 200)),
                        "size %s" % (window_geometry(sticker)[2:],))
        return panel, sticker

    def program_window_at(self, left, top):
        """The program's own window (not a frame the window manager put around it) at this place."""
        for window in self.desk.unnamed():
            try:
                if window_geometry(window)[:2] == (left, top):
                    return window
            except (KeyError, ValueError, XdotoolError):
                continue  # a window that went away meanwhile
        return None

    def stored(self, offset):
        return first_ints(self.run_.path("notes.lst"), offset, 2)

    def test_kind_title_drag_resize_and_quick_edit(self):
        panel, sticker = self.start()
        for window in (sticker, panel):
            states = window_property(window, "_NET_WM_STATE")
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", states)
            self.assertIn("_NET_WM_STATE_SKIP_PAGER", states)
            self.assertIn("_NET_WM_STATE_ABOVE", states)
            self.assertIn("not found", window_property(window, "WM_TRANSIENT_FOR"))
        self.assertIn('"%s"' % STICKER_TITLE, window_property(sticker, "_NET_WM_NAME"))

        self.activate_other()
        x, y = window_geometry(sticker)[:2]
        drag((x + 150, y + 100), (x + 250, y + 180), lambda: window_geometry(sticker)[:2] == (300, 230))
        x, y = window_geometry(sticker)[:2]
        self.assertTrue(abs(x - 300) <= 20 and abs(y - 230) <= 20, "dropped at %s" % ((x, y),))
        self.assertTrue(wait_until(lambda: self.stored(PLACE) == (x, y)), "stored place %s" % (self.stored(PLACE),))

        self.activate_other()
        drag((x + 300 - 2, y + 200 - 2), (x + 360 - 2, y + 250 - 2),
             lambda: window_geometry(sticker)[2:] == (360, 250))
        self.assertTrue(wait_until(lambda: self.stored(SIZE) == (360, 250)), "stored size %s" % (self.stored(SIZE),))

        self.activate_other()
        xdotool("mousemove", x + 180, y + 120)
        xdotool("click", "--repeat", 2, "--delay", 120, 1)
        self.assertTrue(wait_until(lambda: active_is(sticker)), "quick edit took no keyboard")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", "Beta")
        xdotool("key", "Return")
        xdotool("type", "--delay", "30", "edited")
        xdotool("key", "shift+Return")
        self.assertTrue(wait_until(lambda: self.run_.note_texts() == ["edited"]), "stored %r" % (self.run_.note_texts(),))
        self.assertTrue(wait_until(lambda: "Beta \u2014" in window_property(sticker, "_NET_WM_NAME")),
                        "title %s" % (window_property(sticker, "_NET_WM_NAME"),))

        self.activate_other()
        px, py = window_geometry(panel)[:2]
        drag((px + 100, py + 8), (px + 100 + 120, py + 8 - 100),
             lambda: all(abs(a - b) <= 4 for a, b in zip(window_geometry(panel)[:2], (px + 120, py - 100))))

        def stored_panel():
            others = read_ini(self.run_.path("notes.cfg")).get("others", {})
            return int(others.get("panel x", -1)), int(others.get("panel y", -1))
        self.assertTrue(wait_until(lambda: stored_panel() == window_geometry(panel)[:2] != (px, py)),
                        "panel stored at %s, shown at %s" % (stored_panel(), window_geometry(panel)[:2]))

    def test_tuck_pin_and_fade(self):
        self.run_.write("notes.lst", notes_file(
            record("Alpha", "some text", left=200, top=150, width=300, height=200, on_top=1) +
            record("Beta", "nearer the right", left=700, top=60, width=240, height=160, on_top=0)))
        _, sticker = self.start()
        right = wait_until(lambda: self.program_window_at(700, 60))
        self.assertTrue(right, "the second sticker did not come up")
        # Each tucks into a 10-pixel strip at its nearer edge, as high as its button row.
        for window, at in ((sticker, (0, 150)), (right, (1024 - 10, 60))):
            self.activate_other()
            self.run_.click("Hide", within=window_geometry(window))

            def strip():
                shown = program_geometry(window)
                return shown if shown and shown[:3] == at + (10,) and 10 < shown[3] < 60 else None
            tucked = wait_until(strip)
            self.assertTrue(tucked, "not a 10-pixel strip at %s: %s" % (at, program_geometry(window)))
        self.activate_other()
        xdotool("mousemove", 5, 150 + 10)
        self.assertTrue(wait_until(lambda: window_geometry(sticker) == (200, 150, 300, 200)),
                        "came back as %s" % (window_geometry(sticker),))

        # Pinned, it stays above the other program's window clicked over it.
        xdotool("windowmove", self.other_window, 400, 250)

        def overlapping():
            x, y = window_geometry(self.other_window)[:2]
            return x < 500 and y < 350
        self.assertTrue(wait_until(overlapping), "the other window did not move over the sticker")
        self.activate_other()
        self.assertTrue(wait_until(lambda: above(sticker, self.other_window)), "the pinned sticker went under")

        # Unpinned, it goes under a click on the other window.
        self.run_.click("Toggle Always On Top", within=window_geometry(sticker))
        self.assertTrue(wait_until(lambda: "_NET_WM_STATE_ABOVE" not in window_property(sticker, "_NET_WM_STATE")),
                        "still above: %s" % (window_property(sticker, "_NET_WM_STATE"),))
        self.activate_other()
        self.assertTrue(wait_until(lambda: above(self.other_window, sticker)), "the unpinned sticker stayed on top")

        # Pinned again from under the other window, it comes above and stays there.
        self.run_.click("Toggle Always On Top", within=window_geometry(sticker))
        self.assertTrue(wait_until(lambda: "_NET_WM_STATE_ABOVE" in window_property(sticker, "_NET_WM_STATE")))
        self.activate_other()
        self.assertTrue(wait_until(lambda: above(sticker, self.other_window)), "the pinned sticker went under")

        # Left alone, the sticker fades through the window's opacity.
        xdotool("mousemove", 900, 100)
        self.assertTrue(wait_until(lambda: faded(sticker), timeout=60),
                        "no fade: %s" % (window_property(sticker, "_NET_WM_WINDOW_OPACITY"),))


def program_geometry(window):
    """A window's geometry, or None while it is not mapped (a tucked sticker is shown anew)."""
    try:
        return window_geometry(window)
    except (KeyError, ValueError, XdotoolError):
        return None


def active_is(window):
    result = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.strip() == str(window)


def faded(window):
    opacity = window_opacity(window)
    return opacity is not None and opacity < 0xFFFFFFFF


if __name__ == "__main__":
    unittest.main()
