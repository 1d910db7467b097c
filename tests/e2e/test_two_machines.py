# SPDX-License-Identifier: GPL-3.0-or-later
"""Two machines on one notes folder, kept in step by a real Syncthing: two Syncthing instances on
127.0.0.1 share the data folders of two installed programs. Changes reach the other side, adds made
at the same moment on both sides lose nothing, and notes.lst always reads whole."""
import copy
import json
import os
import socket
import struct
import subprocess
import threading
import time
import unittest
import urllib.request
import xml.etree.ElementTree as ElementTree

from harness import Desktop, ProgramRun, XdotoolError, drag, wait_until, window_geometry, xdotool, xdotool_search
from notes_file import HEADER, HEADER_WIDTH, HEADER_SIZE, PLACE, RECORD_SIZE, SCHEDULE, first_ints, note_headers, \
    records, text_field

FOLDER_ID = "memvara-notes"
API_KEY = "memvara-test-api-key"
# Generous: Syncthing and two programs with sanitizers share two cores with whatever else runs.
SYNC_TIMEOUT = 180


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def set_text(parent, tag, text):
    element = parent.find(tag)
    if element is None:
        element = ElementTree.SubElement(parent, tag)
    element.text = text


class Syncthing:
    """One Syncthing instance with its own home, configured before its first start to talk to
    127.0.0.1 only: no discovery, relays, NAT traversal, reporting or upgrades."""

    def __init__(self, root, name):
        self.home = os.path.join(root, "syncthing-" + name)
        self.name = name
        self.gui_port = free_port()
        self.listen_port = free_port()
        subprocess.run(["syncthing", "generate", "--home=" + self.home, "--no-default-folder",
                        "--skip-port-probing"], check=True, capture_output=True)
        self.device_id = subprocess.run(["syncthing", "serve", "--home=" + self.home, "--device-id"],
                                        check=True, capture_output=True, text=True).stdout.strip()
        self.process = None
        self.log_path = os.path.join(root, "syncthing-%s.log" % name)

    def configure(self, folder, peer):
        path = os.path.join(self.home, "config.xml")
        tree = ElementTree.parse(path)
        config = tree.getroot()
        gui = config.find("gui")
        gui.set("tls", "false")
        set_text(gui, "address", "127.0.0.1:%d" % self.gui_port)
        set_text(gui, "apikey", API_KEY)
        options = config.find("options")
        for tag, value in [("listenAddress", "tcp://127.0.0.1:%d" % self.listen_port),
                           ("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                           ("relaysEnabled", "false"), ("natEnabled", "false"), ("stunKeepaliveStartS", "0"),
                           ("crashReportingEnabled", "false"), ("urAccepted", "-1"),
                           ("autoUpgradeIntervalH", "0"), ("startBrowser", "false")]:
            set_text(options, tag, value)
        for extra in options.findall("globalAnnounceServer"):
            extra.text = ""
        device = ElementTree.SubElement(config, "device", id=peer.device_id, name=peer.name,
                                        compression="metadata", introducer="false")
        set_text(device, "address", "tcp://127.0.0.1:%d" % peer.listen_port)
        # The folder starts from the defaults the generated configuration holds (a missing element
        # would be 0: maxConflicts 0 keeps no conflict copies at all).
        defaults = config.find("defaults/folder")
        shared = ElementTree.SubElement(config, "folder", dict(defaults.attrib))
        for child in defaults:
            if child.tag != "device":
                shared.append(copy.deepcopy(child))
        for name, value in [("id", FOLDER_ID), ("label", FOLDER_ID), ("path", folder), ("type", "sendreceive"),
                            ("rescanIntervalS", "10"), ("fsWatcherEnabled", "true"), ("fsWatcherDelayS", "1")]:
            shared.set(name, value)
        set_text(shared, "maxConflicts", "10")
        for device_id in (self.device_id, peer.device_id):
            ElementTree.SubElement(shared, "device", id=device_id)
        tree.write(path)
        self.folder = folder
        self.peer = peer

    def start(self):
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen(
                ["syncthing", "serve", "--home=" + self.home, "--no-browser", "--no-restart", "--no-upgrade"],
                env=dict(os.environ, STNOUPGRADE="1", STNODEFAULTFOLDER="1"), stdout=log, stderr=log)

    def api(self, path, method="GET"):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.gui_port, path), method=method,
                                         headers={"X-API-Key": API_KEY})
        with urllib.request.urlopen(request, timeout=10) as answer:
            body = answer.read()
        return json.loads(body) if body.strip() else None

    def settled(self):
        """Idle with nothing to fetch, and the peer has everything this side has."""
        status = self.api("/rest/db/status?folder=" + FOLDER_ID)
        completion = self.api("/rest/db/completion?folder=%s&device=%s" % (FOLDER_ID, self.peer.device_id))
        return status["state"] == "idle" and status["needTotalItems"] == 0 and completion["completion"] == 100

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WholeFileWatch:
    """Reads notes.lst of both sides again and again while the test runs, and remembers any read
    that found it cut. A missing file is no fault: Syncthing replaces it by unlink and rename."""

    def __init__(self, paths):
        self.paths = paths
        self.faults = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while not self._stop.is_set():
            for path in self.paths:
                try:
                    with open(path, "rb") as f:
                        data = f.read()
                except FileNotFoundError:
                    continue
                if data[:3] != b"ZQ\0" or (len(data) - HEADER_SIZE) % RECORD_SIZE != 0:
                    self.faults.append("%s read as %d bytes" % (path, len(data)))
            self._stop.wait(0.05)

    def close(self):
        self._stop.set()
        self._thread.join()


class TwoMachinesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # One install serves both machines: a temporary prefix as cmake --install lays it out.
        cls.install = ProgramRun()
        dest = os.path.join(cls.install.root, "dest")
        installed = subprocess.run(["cmake", "--install", os.environ["MEMVARA_BUILD_DIR"], "--prefix", "/usr"],
                                   env=dict(os.environ, DESTDIR=dest), capture_output=True, text=True)
        assert installed.returncode == 0, installed.stdout + installed.stderr
        cls.program = os.path.join(dest, "usr", "bin", "memvara-lite")

    @classmethod
    def tearDownClass(cls):
        cls.install.close()

    def machine(self):
        run = ProgramRun()
        run.program = self.program
        run.env["XDG_RUNTIME_DIR"] = os.path.join(run.root, "runtime")
        os.makedirs(run.env["XDG_RUNTIME_DIR"], mode=0o700)
        run.data = os.path.join(run.env["XDG_DATA_HOME"], "memvara-lite")
        os.makedirs(run.data)
        with open(os.path.join(run.data, "notes.cfg"), "wb") as f:
            f.write(b"[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        run.notes = os.path.join(run.data, "notes.lst")
        return run

    def setUp(self):
        self.a = self.machine()
        self.b = self.machine()
        self.sync_a = Syncthing(self.a.root, "A")
        self.sync_b = Syncthing(self.b.root, "B")
        self.sync_a.configure(self.a.data, self.sync_b)
        self.sync_b.configure(self.b.data, self.sync_a)
        self.sync_a.start()
        self.sync_b.start()
        self.assertTrue(wait_until(lambda: self.api_up(self.sync_a) and self.api_up(self.sync_b), timeout=60),
                        "Syncthing did not come up:\n" + self.syncthing_logs())
        # A runs first; B starts while A runs.
        self.a.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: os.path.exists(self.a.notes)), "A wrote no notes file")
        self.b.start_and_wait_for_panel()
        self.watch = WholeFileWatch([self.a.notes, self.b.notes])
        self.wait_in_sync()

    def tearDown(self):
        self.watch.close()
        for run in (self.a, self.b):
            run.command("--quit", timeout=60)
            run.close()
        self.sync_a.close()
        self.sync_b.close()
        self.assertEqual(self.watch.faults, [], "notes.lst did not read whole")

    @staticmethod
    def api_up(sync):
        try:
            sync.api("/rest/system/ping")
            return True
        except OSError:
            return False

    def syncthing_logs(self):
        said = ""
        for sync in (self.sync_a, self.sync_b):
            with open(sync.log_path, errors="replace") as f:
                said += "--- %s\n%s\n" % (sync.name, f.read()[-3000:])
        return said

    def wait_in_sync(self):
        def settled_twice():
            for sync in (self.sync_a, self.sync_b):
                sync.api("/rest/db/scan?folder=" + FOLDER_ID, method="POST")
            return all(self.settled(sync) for _ in range(2) for sync in (self.sync_a, self.sync_b))
        self.assertTrue(wait_until(settled_twice, timeout=SYNC_TIMEOUT, step=1.0),
                        "the folders did not get in sync\n" + self.syncthing_logs())

    @staticmethod
    def settled(sync):
        try:
            return sync.settled()
        except (OSError, KeyError, ValueError):
            return False

    @staticmethod
    def headers(run):
        status, out, err = run.command("--list")
        assert status == 0, err
        return [line.split("\t")[1] for line in out.splitlines() if line]

    def add(self, run, text):
        status, _, err = run.command("--add", text, "--at", "2031-05-06 07:08")
        self.assertEqual(status, 0, err)

    def wait_for_lists(self, expected, what):
        """Both programs' lists come to hold exactly `expected` (in any order)."""
        wanted = sorted(expected)
        lists = {}

        def both():
            lists["A"], lists["B"] = sorted(self.headers(self.a)), sorted(self.headers(self.b))
            return lists["A"] == wanted and lists["B"] == wanted
        self.assertTrue(wait_until(both, timeout=SYNC_TIMEOUT, step=1.0),
                        "%s: expected %s, A lists %s, B lists %s\n%s" % (what, wanted, lists.get("A"), lists.get("B"),
                                                                         self.syncthing_logs()))

    def report(self, what, seconds):
        print("\n%s reached the other side in %.1f s" % (what, seconds), flush=True)

    def test_changes_reach_the_other_side_and_adds_at_once_lose_nothing(self):
        started = time.monotonic()
        self.add(self.a, "First from A")
        self.assertTrue(wait_until(lambda: self.headers(self.b) == ["First from A"], timeout=SYNC_TIMEOUT,
                                   step=0.25), "B never listed A's note\n" + self.syncthing_logs())
        self.report("An add on A", time.monotonic() - started)
        expected = ["First from A"]

        offsets = [0, 0.5, 1, 1.5, 2, 3, 0, 0.5, 1, 1.5]
        for number, offset in enumerate(offsets, 1):
            texts = ["Round %d from A" % number, "Round %d from B" % number]
            second = threading.Timer(offset, lambda t=texts[1]: self.add(self.b, t))
            self.add(self.a, texts[0])
            second.start()
            second.join()
            expected += texts
            self.wait_for_lists(expected, "round %d, B %.1f s after A" % (number, offset))
            self.wait_in_sync()
        for run in (self.a, self.b):
            self.assertEqual(sorted(note_headers(run.notes)), sorted(expected))

    def test_an_add_during_quick_edit_and_a_delete_reach_the_other_side(self):
        # A note due now, so that each program shows it on a sticker; B edits it in place.
        self.add_due_note(self.a, "Edit me")
        self.wait_for_lists(["Edit me"], "the note to edit")
        sticker = wait_until(lambda: self.sticker_of(self.b), timeout=60)
        self.assertTrue(sticker, "B shows no sticker for the note")
        xdotool("windowactivate", "--sync", sticker)
        x, y, width, height = window_geometry(sticker)
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("click", "--repeat", 2, "--delay", 120, 1)
        self.assertTrue(wait_until(lambda: xdotool("getactivewindow") == sticker), "B's sticker took no keyboard")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", "Edited on B")

        started = time.monotonic()
        self.add(self.a, "Added on A meanwhile")
        self.assertTrue(wait_until(lambda: "Added on A meanwhile" in note_headers(self.b.notes), timeout=SYNC_TIMEOUT,
                                   step=0.25), "A's note never reached B's folder")
        self.report("An add on A (to B's folder, B in quick edit)", time.monotonic() - started)
        xdotool("key", "shift+Return")
        self.wait_for_lists(["Edited on B", "Added on A meanwhile"], "after B stored its quick edit")

        # A deletes its first note in the notes window, without the question (Shift+Del).
        started = time.monotonic()
        self.assertEqual(self.a.command("--notes-window")[0], 0)
        window = wait_until(lambda: self.windows_of(self.a, "Notes Editor"), timeout=60)
        self.assertTrue(window, "A's notes window did not open")
        xdotool("windowactivate", "--sync", window[0])
        before = self.headers(self.a)
        xdotool("key", "ctrl+End", "shift+Delete")
        self.assertTrue(wait_until(lambda: len(self.headers(self.a)) == 1, timeout=30), "A did not delete")
        left = self.headers(self.a)
        self.assertTrue(wait_until(lambda: self.headers(self.b) == left, timeout=SYNC_TIMEOUT, step=0.25),
                        "the delete did not reach B: A lists %s (had %s), B %s" % (left, before, self.headers(self.b)))
        self.report("A delete on A", time.monotonic() - started)

    def test_deletes_edits_and_moves_at_once_on_both_sides_are_merged(self):
        # Notes due now, each on a sticker on both sides.
        for text in ("Stays", "Goes", "Moves"):
            self.add_due_note(self.a, text)
        expected = ["Stays", "Goes", "Moves"]
        self.wait_for_lists(expected, "the first notes")
        self.wait_in_sync()

        # A deletes a note in its notes window while B adds one.
        self.assertEqual(self.a.command("--notes-window")[0], 0)
        window = wait_until(lambda: self.windows_of(self.a, "Notes Editor"), timeout=60)
        self.assertTrue(window, "A's notes window did not open")
        xdotool("windowactivate", "--sync", window[0])
        adding = threading.Timer(0.5, lambda: self.add(self.b, "Added on B"))
        adding.start()
        xdotool("key", "ctrl+End", "shift+Delete")
        adding.join()
        first = list(expected)
        self.assertTrue(wait_until(lambda: sum(h in first for h in self.headers(self.a)) == 2, timeout=30),
                        "A did not delete: %s" % self.headers(self.a))
        gone = [h for h in expected if h not in self.headers(self.a)]
        self.assertEqual(len(gone), 1, "A did not delete one note: %s" % self.headers(self.a))
        xdotool("key", "Escape")
        expected = [h for h in expected if h != gone[0]] + ["Added on B"]
        self.settle(expected, "a delete on A while B adds")

        # B edits a note in quick edit while A adds one.
        edited = expected[0]
        self.quick_edit(self.b, edited, "Edited on B")
        self.add(self.a, "Added on A")
        xdotool("key", "shift+Return")
        expected = ["Edited on B" if h == edited else h for h in expected] + ["Added on A"]
        self.settle(expected, "an edit on B while A adds")

        # A edits a note's text while B moves the same note's sticker: both changes stay.
        moving = [h for h in ("Stays", "Goes", "Moves") if h in expected][0]
        sticker = wait_until(lambda: self.sticker_of_note(self.b, moving), timeout=60)
        self.assertTrue(sticker, "B shows no sticker for the note to move")
        # The other program's sticker of the note lies at the same place: B's comes on top first.
        xdotool("windowactivate", "--sync", sticker)
        x, y, width, height = window_geometry(sticker)
        drag((x + width // 2, y + height // 2), (x + width // 2 + 120, y + height // 2 + 90),
             lambda: tuple(window_geometry(sticker)[:2]) != (x, y))
        moved = tuple(window_geometry(sticker)[:2])
        self.assertNotEqual(moved, (x, y), "B's sticker did not move")
        self.quick_edit(self.a, moving, "Moved and edited")
        xdotool("key", "shift+Return")
        expected = ["Moved and edited" if h == moving else h for h in expected]
        self.settle(expected, "a text edit on A and a move on B")
        self.assertTrue(wait_until(lambda: self.place_of(self.a, "Moved and edited") ==
                                   self.place_of(self.b, "Moved and edited") != (x, y), timeout=SYNC_TIMEOUT,
                                   step=1.0),
                        "the move was lost: A has %s, B %s, B moved it from %s to %s" % (
                            self.place_of(self.a, "Moved and edited"), self.place_of(self.b, "Moved and edited"),
                            (x, y), moved))

        # B sets a reminder on that note from its sticker's menu while A adds a note: the reminder
        # reaches A, and A's note reaches B.
        reminded = "Moved and edited"
        sticker = wait_until(lambda: self.sticker_of_note(self.b, reminded), timeout=60)
        self.assertTrue(sticker, "B shows no sticker for the note to remind of")
        xdotool("windowactivate", "--sync", sticker)
        x, y, width, height = window_geometry(sticker)
        xdotool("mousemove", x + width // 2, y + height * 2 // 3)
        desk = Desktop(self.b)
        self.opened(desk, lambda: xdotool("click", 3))
        xdotool("key", "Down")  # Remind Later
        self.opened(desk, lambda: xdotool("key", "Right"))
        xdotool("key", "Down", "Down", "Down", "Down")  # Custom...
        self.opened(desk, lambda: xdotool("key", "Return"))
        self.add(self.a, "Added on A again")
        # The focus rests on the calendar: a month later, then through the time's three fields to OK.
        xdotool("key", "Next", "Tab", "Tab", "Tab", "Tab", "Return")
        self.assertTrue(wait_until(lambda: self.reminder_of(self.b, reminded)[0] == 1, timeout=30),
                        "B set no reminder")
        expected.append("Added on A again")
        self.settle(expected, "a reminder set on B while A adds")
        self.assertTrue(wait_until(lambda: self.reminder_of(self.a, reminded) == self.reminder_of(self.b, reminded),
                                   timeout=SYNC_TIMEOUT, step=1.0),
                        "the reminder was lost: A has %s, B %s" % (self.reminder_of(self.a, reminded),
                                                                   self.reminder_of(self.b, reminded)))

    def opened(self, desk, action):
        """Keys go to a menu or dialog only once it is up: waits for its window."""
        before = set(desk.unnamed())
        action()
        shown = wait_until(lambda: set(desk.unnamed()) - before)
        self.assertTrue(shown, "no menu or dialog came up")
        return shown

    @staticmethod
    def reminder_of(run, header):
        """Whether the note's reminder is on, and its date and time."""
        for rec in records(run.notes):
            if text_field(rec, HEADER, HEADER_WIDTH) == header:
                return (rec[SCHEDULE + 351],) + struct.unpack_from("<2d", rec, SCHEDULE + 352)
        return (None,)

    def settle(self, expected, what):
        """Both lists come to hold `expected`, and still do once both folders are in sync: no note
        lost, revived or doubled."""
        self.wait_for_lists(expected, what)
        self.wait_in_sync()
        self.wait_for_lists(expected, what + ", after the sync settled")
        for run in (self.a, self.b):
            self.assertEqual(sorted(note_headers(run.notes)), sorted(expected), what)

    def quick_edit(self, run, header, text):
        """Opens quick edit on the note's sticker and types `text` over it; Shift+Return stores it."""
        sticker = wait_until(lambda: self.sticker_of_note(run, header), timeout=60)
        self.assertTrue(sticker, "no sticker shows %s" % header)
        xdotool("windowactivate", "--sync", sticker)
        x, y, width, height = window_geometry(sticker)
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("click", "--repeat", 2, "--delay", 120, 1)
        self.assertTrue(wait_until(lambda: xdotool("getactivewindow") == sticker), "the sticker took no keyboard")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", text)

    @staticmethod
    def place_of(run, header):
        for rec in records(run.notes):
            if text_field(rec, HEADER, HEADER_WIDTH) == header:
                return tuple(struct.unpack_from("<2i", rec, PLACE))
        return None

    def sticker_of_note(self, run, header):
        """The program's window at the place the note has: its sticker."""
        place = self.place_of(run, header)
        for window in xdotool_search("--onlyvisible", "--pid", run.process.pid):
            try:
                if tuple(window_geometry(window)[:2]) == place:
                    return window
            except (KeyError, ValueError, XdotoolError):
                continue  # a window that went away meanwhile
        return None

    def add_due_note(self, run, text):
        # Without --at the note comes up at once, on a sticker on each side.
        status, _, err = run.command("--add", text)
        self.assertEqual(status, 0, err)

    @staticmethod
    def windows_of(run, name):
        return xdotool_search("--onlyvisible", "--pid", run.process.pid, "--name", name)

    @staticmethod
    def sticker_of(run):
        """The program's window at the place its first note has: that note's sticker."""
        place = tuple(first_ints(run.notes, PLACE, 2))
        for window in xdotool_search("--onlyvisible", "--pid", run.process.pid):
            try:
                if tuple(window_geometry(window)[:2]) == place:
                    return window
            except (KeyError, ValueError, XdotoolError):
                continue  # a window that went away meanwhile
        return None


if __name__ == "__main__":
    unittest.main()
