# SPDX-License-Identifier: GPL-3.0-or-later
"""On a Wayland desktop (headless mutter with Xwayland, see waylandsession.sh): stored places are never
replaced by what the window system makes up, and the hot keys go through the desktop's shortcuts
portal (a stand-in, portal_standin.py), or key grabs where there is none, it refuses, answers with other
types than its interface's or leaves the bus; what other programs on the bus send in its name is ignored
(bus_intruder.py)."""
import json
import os
import struct
import subprocess
import unittest

from harness import (SYSTEM_PYTHON, Desktop, ProgramRun, combination_is_free, read_ini, visible_windows, wait_until,
                     xdotool)
from notes_file import NOW, PLACE, notes_file, record, records

CTRL, SHIFT = 4, 1  # X modifier masks
HERE = os.path.dirname(os.path.abspath(__file__))
PORTAL_PATH = "/org/freedesktop/portal/desktop"
PROGRAM_TITLE = "Memvara Lite v 3.12"
EDITOR_TITLE = "Add New Note"
GAVE_UP = "going on without the shortcuts portal"
# The stand-in's answers of other types than the interface's (portal_standin.py, WRONG_ANSWERS).
WRONG_ANSWERS = ("shortcuts:a(ss)", "shortcuts:a(sas)", "shortcuts:a{sv}", "results:a(ss)", "version:s")
STICKERS = [("North", 200, 150, 300, 200), ("South", 520, 380, 260, 180)]
DEFAULT_TRIGGERS = {"new-note": "CTRL+F10", "quick-note": "F10", "clipboard-note": "CTRL+SHIFT+v",
                    "notes-window": "SHIFT+F11", "options": "CTRL+F11"}
DESCRIPTIONS = {"new-note": "Add New Note", "quick-note": "Add Quick Note",
                "clipboard-note": "Add New Note With Clipboard Text", "notes-window": "Notes Editor",
                "options": "Options"}


def portal_owned():
    result = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                             "string:org.freedesktop.portal.Desktop"], capture_output=True, text=True)
    return "true" in result.stdout


class PortalStandIn:
    def __init__(self, *args):
        self.process = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "portal_standin.py"), *args],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().strip() == "ready", "the stand-in portal did not start"

    def call(self, method, *args):
        result = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                                 "--dest=org.freedesktop.portal.Desktop", PORTAL_PATH,
                                 "org.memvara.TestPortal." + method, *args], capture_output=True, text=True)
        assert result.returncode == 0, result.stderr
        return result.stdout.strip()

    def state(self):
        return json.loads(self.call("State"))

    def press(self, shortcut_id):
        self.call("Press", "string:" + shortcut_id)

    def close(self):
        self.process.stdin.close()
        self.process.wait(20)
        self.process.stdout.close()
        assert wait_until(lambda: not portal_owned()), "the stand-in portal kept its name"


def intrude(*args):
    subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "bus_intruder.py"), *args], check=True, timeout=60)


def places(path):
    return [struct.unpack_from("<4i", rec, PLACE) for rec in records(path)]


class WaylandTest(unittest.TestCase):
    def setUp(self):
        assert os.environ.get("WAYLAND_DISPLAY") and "QT_QPA_PLATFORM" not in os.environ, \
            "run under waylandsession.sh"
        self.run_ = ProgramRun()
        self.portal = None

    def tearDown(self):
        if self.run_.process and self.run_.process.poll() is None:
            self.run_.command("--quit")
            self.run_.process.wait(60)
        self.run_.close()
        if self.portal:
            self.portal.close()

    def write_stickers(self):
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=40\r\nPanel Y=600\r\n")
        self.run_.write("notes.lst", notes_file(*[record(head, "text", kind=NOW, left=x, top=y, width=w, height=h)
                                                 for head, x, y, w, h in STICKERS]))
        return places(self.run_.path("notes.lst"))

    def wait_until_stored(self):
        """Until each sticker's place has been looked at for storing, once its window settled: "kept"
        where the window system keeps no places, "settled" where it does."""
        def looked_at(log, head):
            return "kept " + head in log or "settled " + head in log
        self.assertTrue(wait_until(lambda: all(looked_at(self.run_.log(), s[0]) for s in STICKERS), timeout=60),
                        "the stickers' places were never looked at:\n%s" % self.run_.log()[-3000:])

    def quit_and_wait(self):
        self.assertEqual(self.run_.command("--quit")[0], 0)
        self.assertEqual(self.run_.process.wait(60), 0)

    def notes(self):
        path = self.run_.path("notes.lst")
        return records(path) if os.path.exists(path) else []

    def test_with_nothing_chosen_stickers_stand_at_their_places_and_nothing_stored_moves(self):
        stored = self.write_stickers()
        self.run_.start_and_wait_for_panel()
        desk = Desktop(self.run_)
        # Found as X windows at their stored places: the program runs on Xwayland, which places them.
        for head, x, y, _, _ in STICKERS:
            self.assertTrue(wait_until(lambda: desk.sticker_at(x, y)), "%s is not at (%d, %d)\n%s"
                            % (head, x, y, desk.describe()))
        self.wait_until_stored()
        self.quit_and_wait()
        self.assertEqual(places(self.run_.path("notes.lst")), stored)
        others = read_ini(self.run_.path("notes.cfg"))["others"]
        self.assertEqual((others["panel x"], others["panel y"]), ("40", "600"))

    def test_on_native_wayland_the_stored_places_are_kept(self):
        stored = self.write_stickers()
        self.run_.env["QT_QPA_PLATFORM"] = "wayland"
        self.run_.start()
        self.wait_until_stored()
        self.assertEqual(visible_windows(".*Memvara.*"), [], "the program runs on X11")
        self.quit_and_wait()
        self.assertEqual(places(self.run_.path("notes.lst")), stored)
        others = read_ini(self.run_.path("notes.cfg"))["others"]
        self.assertEqual((others["panel x"], others["panel y"]), ("40", "600"))

    def test_the_portal_binds_the_five_shortcuts_and_a_press_runs_the_command(self):
        self.portal = PortalStandIn("--version", "2")
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: len(self.portal.state()["bound"]) == 5), self.portal.state())
        state = self.portal.state()
        self.assertEqual({k: v["preferred_trigger"] for k, v in state["bound"].items()}, DEFAULT_TRIGGERS)
        self.assertEqual({k: v["description"] for k, v in state["bound"].items()}, DESCRIPTIONS)
        self.assertEqual([entry[0] for entry in state["log"]], ["Register", "CreateSession", "BindShortcuts"])
        self.assertEqual(state["log"][0][1], "io.github.memvara.MemvaraLite")

        # No key grabs beside the portal, which would run each command twice.
        for keysym, modifiers in (("F10", 0), ("F10", CTRL), ("v", CTRL | SHIFT)):
            self.assertTrue(combination_is_free(keysym, modifiers), "%s %d is grabbed" % (keysym, modifiers))
        self.portal.press("quick-note")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "the press made no quick note")

    def test_the_options_show_the_desktops_triggers_read_only_and_ask_it_for_changes(self):
        self.run_.close()
        self.run_ = ProgramRun(accessible=True)
        self.portal = PortalStandIn("--version", "2")
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: len(self.portal.state()["bound"]) == 5), self.portal.state())
        # The desktop's press of "options" opens them.
        self.portal.press("options")
        self.assertTrue(wait_until(lambda: visible_windows("Options"), timeout=60), "no options dialog")
        self.run_.press("Others")
        rows = ["Create New Note: Ctrl+F10", "Create Quick Note: F10", "Create 'Clipboard' Note: Ctrl+Shift+V",
                "Open Notes Editor: Shift+F11", "Options Menu: Ctrl+F11"]
        self.assertTrue(wait_until(lambda: set(rows) <= set(self.run_.accessible_labels()), timeout=60),
                        "the rows do not show the desktop's triggers: %s" % self.run_.accessible_labels())
        names = {name for _, name in self.run_.accessible_controls() or []}
        self.assertNotIn("Create Quick Note:", names, "the quick-note row can still be edited")
        self.run_.press("Change in the Desktop's Settings...")
        self.assertTrue(wait_until(lambda: ["ConfigureShortcuts"] in [e[:1] for e in self.portal.state()["log"]]),
                        "the desktop was not asked: %s" % self.portal.state()["log"])
        self.run_.press("OK")

    def test_a_refused_bind_is_told_once_and_the_key_grabs_take_over(self):
        self.portal = PortalStandIn("--version", "1", "--refuse-bind", "1")
        self.run_.start_and_wait_for_panel()
        messages = wait_until(lambda: visible_windows(PROGRAM_TITLE), timeout=60)
        self.assertEqual(len(messages), 1, "the refusal was not told")
        xdotool("windowactivate", "--sync", messages[0])
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "F10 made no quick note after the refusal")
        self.assertEqual(len(visible_windows(PROGRAM_TITLE)), 1, "the refusal was told again")

    def assert_key_grabs_serve(self, panel):
        xdotool("windowactivate", "--sync", panel)
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "F10 made no quick note")

    def test_a_portal_answering_with_other_types_is_logged_once_and_the_key_grabs_take_over(self):
        for wrong in WRONG_ANSWERS:
            with self.subTest(wrong):
                self.run_.close()
                if self.portal:
                    self.portal.close()
                self.run_ = ProgramRun()
                self.portal = PortalStandIn("--wrong", wrong)
                panel = self.run_.start_and_wait_for_panel()
                self.assertTrue(wait_until(lambda: GAVE_UP in self.run_.log()),
                                "the wrong answer was not logged:\n%s" % self.run_.log()[-3000:])
                self.assert_key_grabs_serve(panel)
                self.assertEqual(self.run_.log().count(GAVE_UP), 1, self.run_.log()[-3000:])
                # As without a portal: nothing to tell the user.
                self.assertEqual(visible_windows(PROGRAM_TITLE), [])
                self.quit_and_wait()

    def test_a_portal_that_leaves_the_bus_is_left_for_the_key_grabs(self):
        self.portal = PortalStandIn()
        panel = self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: len(self.portal.state()["bound"]) == 5), self.portal.state())
        self.portal.close()
        self.portal = None
        self.assertTrue(wait_until(lambda: GAVE_UP + ": the portal left the session bus" in self.run_.log()),
                        self.run_.log()[-3000:])
        self.assert_key_grabs_serve(panel)

    def test_what_another_program_on_the_bus_sends_in_the_portals_name_is_ignored(self):
        self.portal = PortalStandIn("--hold-bind")
        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: len(self.portal.state()["log"]) == 3), self.portal.state())
        state = self.portal.state()
        self.assertEqual(state["log"][2][0], "BindShortcuts")
        # Taken, a Response of the wrong type would make the program give the portal up.
        intrude("response", state["log"][2][1])
        self.portal.call("AnswerBind")
        # Taken, these would make a quick note and give the portal up.
        intrude("signals", state["session"])
        # The portal's own press comes after them; by the time its editor shows they were handled.
        self.portal.press("new-note")
        self.assertTrue(wait_until(lambda: visible_windows(EDITOR_TITLE), timeout=60),
                        "the portal's own press did not open the editor:\n%s" % self.run_.log()[-3000:])
        self.assertEqual(len(self.notes()), 0, "another program's Activated made a note")
        self.assertNotIn(GAVE_UP, self.run_.log())

    def test_without_a_portal_the_key_grabs_serve(self):
        self.assertFalse(portal_owned())
        panel = self.run_.start_and_wait_for_panel()
        xdotool("windowactivate", "--sync", panel)
        xdotool("key", "F10")
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "F10 made no quick note")


if __name__ == "__main__":
    unittest.main()
