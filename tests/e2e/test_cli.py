# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line: help, version and bad input answered alone; every command handed to the running
program over its channel, which starts first when needed; controls found by their accessible names."""
import datetime
import os
import re
import struct
import subprocess
import time
import unittest

from harness import PANEL_TITLE, SOUND_MODULE, Desktop, ProgramRun, visible_windows, wait_until, window_geometry, xdotool
from notes_file import (ALARM_TIME, DATE_TIME, EVERY_WITH_TIME, HEADER, HEADER_WIDTH, KIND_BITS, SCHEDULE,
                        from_date_time, notes_file, record, records, text_field)

FUTURE = datetime.datetime(2035, 6, 1, 12, 0)


def kind_and_moment(rec):
    time_of_day, date = struct.unpack_from("<dd", rec, ALARM_TIME)
    kind = sum(rec[KIND_BITS + bit] << bit for bit in range(3))
    return kind, from_date_time(int(date) + round((time_of_day % 1) * 86400) / 86400)


def unnamed_controls(controls):
    return [role for role, name in controls if not name.strip()]


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun(accessible=True)

    def tearDown(self):
        self.run_.command("--quit")
        self.run_.close()

    def notes(self):
        path = self.run_.path("notes.lst")
        return records(path) if os.path.exists(path) else []

    def headers(self):
        return [text_field(r, HEADER, HEADER_WIDTH) for r in self.notes()]

    def test_help_version_and_bad_input_are_answered_without_a_display_and_change_nothing(self):
        no_display = {k: v for k, v in self.run_.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        def run(*args):
            result = subprocess.run([self.run_.program, *args], env=no_display, capture_output=True, text=True,
                                    timeout=60)
            return result.returncode, result.stdout, result.stderr
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        for option in ("--quick-note", "--new-note", "--clipboard-note", "--notes-window", "--options",
                       "--show-all", "--show-scheduled", "--hide-all", "--quit", "--add", "--at", "--daily",
                       "--list", "--version"):
            self.assertIn(option, out)
        self.assertEqual(run("--version")[:2], (0, "Memvara Lite 3.12\n"))
        bad = [
            (["--frobnicate"], "Unknown option \"--frobnicate\"."),
            (["--add"], "--add needs the note's text."),
            (["--add", "x", "--at"], "--at needs a value."),
            (["--add", "x", "--at", "tomorrow"], "--at needs a date and time"),
            (["--add", "x", "--at", "2026-02-30 10:00"], "there is no date 2026-02-30"),
            (["--add", "x", "--daily", "25:00"], "--daily needs a time as HH:MM"),
            (["--list", "--quit"], "Give one command at a time."),
        ]
        for args, message in bad:
            status, out, err = run(*args)
            self.assertEqual(status, 2, args)
            self.assertEqual(out, "")
            self.assertIn(message, err)
        self.assertFalse(os.path.exists(self.run_.path("notes.lst")), "a refused command started the program")
        self.assertEqual(visible_windows(PANEL_TITLE), [])

    def test_add_starts_the_program_list_prints_the_notes_and_quit_ends_it(self):
        status, out, err = self.run_.command("--add", "Call Anna\nabout the zebra", "--at", "2031-05-06 07:08")
        self.assertEqual((status, out, err), (0, "1\n", ""))
        self.assertTrue(wait_until(lambda: visible_windows(PANEL_TITLE), timeout=60), "the program did not start")
        self.assertEqual(self.headers(), ["Call Anna"])
        self.assertEqual(kind_and_moment(self.notes()[0]), (DATE_TIME, datetime.datetime(2031, 5, 6, 7, 8)))

        status, out, err = self.run_.command("--add", "Pills\nthe blue ones", "--daily", "08:30")
        self.assertEqual((status, out), (0, "2\n"))
        kind, moment = kind_and_moment(self.notes()[1])
        self.assertEqual((kind, moment.time()), (EVERY_WITH_TIME, datetime.time(8, 30)))
        self.assertEqual(self.notes()[1][SCHEDULE + 13], 255, "not every day")

        # Longer than a note holds: kept as far as it fits, and said so.
        status, out, err = self.run_.command("--add", "Long\n" + "ж" * 3000)
        self.assertEqual((status, out), (0, "3\n"))
        self.assertIn("cut", err)

        status, out, err = self.run_.command("--list")
        self.assertEqual(status, 0, err)
        lines = out.splitlines()
        self.assertEqual(lines[:2], ["1\tCall Anna\t2031-05-06 07:08\tok", "2\tPills\tdaily 08:30\tok"])
        self.assertEqual(lines[2].split("\t")[:2], ["3", "Long"])

        self.assertEqual(self.run_.command("--quit")[0], 0)
        self.assertEqual(visible_windows(PANEL_TITLE), [])
        self.assertEqual(self.headers(), ["Call Anna", "Pills", "Long"])
        status, _, err = self.run_.command("--quit")
        self.assertEqual(status, 0)
        self.assertIn("not running", err)

    def test_a_note_of_markup_shows_as_it_reads_and_the_program_keeps_answering(self):
        # Taken for rich text, the header would have the program read the pipe as a picture: it
        # would wait in open() for a writer that never comes.
        pipe = os.path.join(self.run_.root, "pipe")
        os.mkfifo(pipe)
        header, text = "<img src=%s>" % pipe, "<b>bold</b>"
        self.run_.start_and_wait_for_panel()
        windows = Desktop(self.run_).unnamed
        before = len(windows())

        def labels_with_the_header():
            names = self.run_.accessible_labels()
            return names if header in names else None

        try:
            status, out, err = self.run_.command("--add", header + "\n" + text, timeout=60)
            self.assertEqual((status, out), (0, "1\n"), err)
            self.assertTrue(wait_until(lambda: len(windows()) > before), "no sticker for the note")
            names = wait_until(labels_with_the_header)
            status, out, err = self.run_.command("--list", timeout=30)
        except subprocess.TimeoutExpired as hung:
            self.fail("the program stopped answering once it had the note (%s)" % hung)
        self.assertTrue(names, "the sticker's labels: %s" % self.run_.accessible_labels())
        self.assertIn(text, names)
        self.assertEqual((status, out.split("\t")[:2]), (0, ["1", header]), err)

    def test_list_without_a_running_program_reads_the_notes_file_and_starts_nothing(self):
        self.run_.write("notes.lst", notes_file(record("Later", "not yet", kind=DATE_TIME, when=FUTURE),
                                                record("Call Anna", "about the zebra")))
        with open(self.run_.path("notes.lst"), "rb") as f:
            stored = f.read()
        status, out, err = self.run_.command("--list")
        self.assertEqual((status, out, err), (0, "1\tLater\t2035-06-01 12:00\tok\n2\tCall Anna\tnow\tok\n", ""))
        running = subprocess.run(["pgrep", "-f", re.escape(self.run_.program)], capture_output=True, text=True)
        self.assertEqual(running.stdout, "", "--list started the program")
        with open(self.run_.path("notes.lst"), "rb") as f:
            self.assertEqual(f.read(), stored)
        self.assertEqual(sorted(os.listdir(self.run_.folder)), sorted([SOUND_MODULE, "memvara-lite", "notes.lst"]))

        self.run_.write("notes.lst", b"ZQ\0garbage garbage garbage")
        status, out, err = self.run_.command("--list")
        self.assertEqual((status, out), (1, ""))
        self.assertIn("damaged", err)

    def test_window_and_note_commands_act_in_the_running_program(self):
        self.run_.start_and_wait_for_panel()
        windows = Desktop(self.run_).unnamed
        before = len(windows())

        self.assertEqual(self.run_.command("--quick-note")[0], 0)
        self.assertTrue(wait_until(lambda: len(self.notes()) == 1), "no quick note stored")
        self.assertTrue(wait_until(lambda: len(windows()) > before), "no sticker for the quick note")

        self.assertEqual(self.run_.command("--new-note")[0], 0)
        self.assertTrue(wait_until(lambda: visible_windows("Add New Note")), "the editor did not open")
        controls = wait_until(self.run_.accessible_controls)
        self.assertEqual(unnamed_controls(controls), [], controls)
        xdotool("windowactivate", "--sync", visible_windows("Add New Note")[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Add New Note")), "Esc left the editor open")

        self.assertEqual(self.run_.command("--notes-window")[0], 0)
        self.assertTrue(wait_until(lambda: visible_windows("Notes Editor")), "the notes window did not open")
        self.run_.press("Search")
        self.assertTrue(wait_until(lambda: visible_windows("Find Note")), "Search opened no find dialog")
        controls = wait_until(self.run_.accessible_controls)
        self.assertEqual(unnamed_controls(controls), [], controls)
        xdotool("windowactivate", "--sync", visible_windows("Find Note")[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Find Note")), "Esc left the find dialog open")
        xdotool("windowactivate", "--sync", visible_windows("Notes Editor")[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Notes Editor")), "Esc left the notes window open")

        self.assertEqual(self.run_.command("--options")[0], 0)
        self.assertTrue(wait_until(lambda: visible_windows("Options")), "--options opened no options dialog")
        xdotool("windowactivate", "--sync", visible_windows("Options")[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not visible_windows("Options")), "Esc left the options dialog open")

        status, _, err = self.run_.command("--clipboard-note")
        self.assertEqual(status, 1)
        self.assertIn("no text", err)
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"Copied\nfrom the clipboard", check=True)
        self.assertEqual(self.run_.command("--clipboard-note")[0], 0)
        self.assertTrue(wait_until(lambda: "Copied" in self.headers()), self.headers())

    def test_show_and_hide_commands_move_the_stickers(self):
        self.run_.write("notes.lst", notes_file(record("Later", "not yet", kind=DATE_TIME, when=FUTURE,
                                                       left=200, top=150)))
        self.run_.start_and_wait_for_panel()
        desk = Desktop(self.run_)
        self.assertIsNone(desk.sticker_at(200, 150))

        self.assertEqual(self.run_.command("--show-all")[0], 0)
        sticker = wait_until(lambda: desk.sticker_at(200, 150))
        self.assertTrue(sticker, "--show-all brought no sticker up")
        self.assertEqual(self.run_.command("--list")[1], "1\tLater\t2035-06-01 12:00\tdesktop\n")

        self.assertEqual(self.run_.command("--hide-all")[0], 0)
        self.assertTrue(wait_until(lambda: window_geometry(sticker)[:3] == (0, 150, 10)), "--hide-all did not tuck it")

        self.assertEqual(self.run_.command("--show-scheduled")[0], 0)
        self.assertTrue(wait_until(lambda: desk.sticker_at(200, 150)), "--show-scheduled did not bring it back")

    def test_panel_buttons_have_names_and_are_pressed_by_them(self):
        self.run_.start_and_wait_for_panel()
        controls = wait_until(self.run_.accessible_controls)
        self.assertTrue(controls, "the program is not on the accessibility bus")
        self.assertEqual(unnamed_controls(controls), [], controls)
        names = [name for _, name in controls]
        self.assertIn("Minimize To Tray", names)
        self.assertIn("Close", names)

        self.run_.press("Notes Editor")
        self.assertTrue(wait_until(lambda: visible_windows("Notes Editor")), "the button opened no notes window")
        self.run_.press("Minimize To Tray")
        self.assertTrue(wait_until(lambda: not visible_windows(PANEL_TITLE)), "the panel was not minimised")

    def test_during_a_modal_dialog_list_answers_at_once_and_a_change_waits_until_it_closes(self):
        self.run_.write("notes.lst", notes_file(record("Doomed", "delete me?", left=200, top=150)))
        self.run_.start_and_wait_for_panel()
        sticker = wait_until(lambda: Desktop(self.run_).sticker_at(200, 150))
        self.assertTrue(sticker, "no sticker")
        controls = wait_until(self.run_.accessible_controls)
        self.assertEqual(unnamed_controls(controls), [], controls)
        # Clicked rather than pressed through the accessibility bus: the button's handler waits in
        # the dialog, and with it the bus call that pressed it.
        self.run_.click("Permanently Delete Sticker", within=window_geometry(sticker))
        self.assertTrue(wait_until(lambda: ("push button", "No") in (self.run_.accessible_controls() or [])),
                        "no confirmation asked")

        # Reading needs nothing of the dialog: answered while it is open.
        self.assertEqual(self.run_.command("--list", timeout=30)[:2], (0, "1\tDoomed\tnow\tdesktop\n"))
        waiting = subprocess.Popen([self.run_.program, "--add", "Later"], env=self.run_.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            self.assertIsNone(waiting.poll(), "a change was made while the dialog was open")
            time.sleep(0.2)
        self.run_.press("No")
        out, err = waiting.communicate(timeout=60)
        self.assertEqual((waiting.returncode, out.decode()), (0, "2\n"), err)
        status, out, err = self.run_.command("--list")
        self.assertEqual((status, [line.split("\t")[1] for line in out.splitlines()]), (0, ["Doomed", "Later"]), err)

if __name__ == "__main__":
    unittest.main()
