# SPDX-License-Identifier: GPL-3.0-or-later
"""Importing the notes of other note programs: a copied xpad folder, named on the command line, goes
into the running program, whose stickers then stand at the pads' places; the source is only read, a
second import adds nothing, and a file that cannot be read imports nothing and is named."""
import glob
import hashlib
import json
import os
import shutil
import subprocess
import unittest

from harness import FIRST_START_TITLE, Desktop, ProgramRun, visible_windows, wait_until, window_geometry, xdotool
from notes_file import (EVERY_WITHOUT_TIME, HEADER, HEADER_SIZE, HEADER_WIDTH, KIND_BITS, NOW, TEXT, TEXT_WIDTH,
                        records, text_field)

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "import")

# Where the fixture pads stand on the 1024 x 768 screen: as stored, the one past the right edge
# pulled back onto it, the small one grown to the smallest custom size; the closed pad stays hidden.
SHOWN = {"Shopping": (300, 200, 260, 180), "Покупки": (620, 120, 250, 200), "Party 🎉": (783, 40, 240, 160)}
# The pad whose content file is gone holds no text at all and is left out.
EMPTY = (10, 10)
HIDDEN = ("An old pad", (40, 500))


def on_screen(left, top, width, height):
    """Where a pad stands once held on the 1024 x 768 screen, which has no panels taking room."""
    width, height = max(240, min(width, 1024)), max(150, min(height, 768))
    left = 1024 - width - 1 if left + width > 1024 else left
    top = 768 - height - 1 if top + height > 768 else top
    return max(left, 0), max(top, 0)


def snapshot(folder):
    """Every file of the folder with its contents and modification time."""
    result = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            result[name] = (hashlib.sha256(f.read()).hexdigest(), os.stat(path).st_mtime_ns)
    return result


def stored_headers(path):
    """The stored headers, read as UTF-8 where the note is marked so (schedule byte 15)."""
    headers = []
    for rec in records(path):
        field = rec[HEADER:HEADER + HEADER_WIDTH]
        raw = field[:field.index(0)]
        headers.append(raw.decode("utf-8" if rec[35 + 15] == 1 else "cp1252"))
    return headers


class ImportTest(unittest.TestCase):
    def setUp(self, **kwargs):
        self.run_ = ProgramRun(**kwargs)
        self.xpad = os.path.join(self.run_.config_home, "xpad")
        shutil.copytree(os.path.join(FIXTURES, "xpad"), self.xpad)

    def tearDown(self):
        self.run_.command("--quit")
        self.run_.close()

    def test_an_xpad_folder_imported_on_the_command_line_shows_its_pads_where_they_stood(self):
        before = snapshot(self.xpad)
        self.run_.start_and_wait_for_panel()

        status, out, err = self.run_.command("--import", "xpad")
        self.assertEqual((status, out), (0, "4\n"), err)
        self.assertIn("1 of the notes were empty", err)
        self.assertIn(os.path.join(self.xpad, "info-broken") + ":", err)
        self.assertEqual(sorted(stored_headers(self.run_.path("notes.lst"))),
                         sorted(list(SHOWN) + [HIDDEN[0]]))

        desktop = Desktop(self.run_)
        for header, (left, top, width, height) in SHOWN.items():
            sticker = wait_until(lambda: desktop.sticker_at(left, top), timeout=60)
            self.assertTrue(sticker, "no sticker for %r at (%d, %d); %s" % (header, left, top, desktop.describe()))
            self.assertEqual(window_geometry(sticker)[2:], (width, height), header)
        self.assertIsNone(desktop.sticker_at(*HIDDEN[1]), "the closed pad came up")
        self.assertIsNone(desktop.sticker_at(*EMPTY), "the empty pad came up")

        # The same folder again, by a path relative to where the command runs: nothing new.
        status, out, err = self.run_.command("--import", os.path.relpath(self.xpad, self.run_.root))
        self.assertEqual((status, out), (0, "0\n"), err)
        self.assertIn("5 of the notes were empty, here already or imported before", err)
        self.assertEqual(len(records(self.run_.path("notes.lst"))), 4)

        fifo = os.path.join(self.run_.root, "notes.json")
        os.mkfifo(fifo)
        status, out, err = self.run_.command("--import", fifo)
        self.assertEqual((status, out), (2, ""))
        self.assertIn(fifo + ": not a regular file.", err)
        self.assertEqual(len(records(self.run_.path("notes.lst"))), 4)

        self.assertEqual(snapshot(self.xpad), before, "the import changed its source")

    def test_importing_again_neither_doubles_an_edited_note_nor_brings_back_a_deleted_one(self):
        self.run_.start_and_wait_for_panel()
        status, out, err = self.run_.command("--import", "xpad")
        self.assertEqual((status, out), (0, "4\n"), err)
        self.assertEqual(self.run_.command("--quit")[0], 0)
        self.assertEqual(self.run_.process.wait(60), 0)

        # Meanwhile the user edited the shopping list and deleted the old pad's note.
        path = self.run_.path("notes.lst")
        with open(path, "rb") as f:
            head = f.read(HEADER_SIZE)
        kept = []
        for rec in records(path):
            header = text_field(rec, HEADER, HEADER_WIDTH)
            if header == HIDDEN[0]:
                continue
            if header == "Shopping":
                rec = bytearray(rec)
                rec[TEXT:TEXT + TEXT_WIDTH] = b"tea only".ljust(TEXT_WIDTH, b"\0")
                rec = bytes(rec)
            kept.append(rec)
        with open(path, "wb") as f:
            f.write(head + b"".join(kept))

        self.run_.start_and_wait_for_panel()
        status, out, err = self.run_.command("--import", "xpad")
        self.assertEqual((status, out), (0, "0\n"), err)
        self.assertEqual(sorted(stored_headers(path)), sorted(SHOWN))
        self.assertIn("tea only", self.run_.note_texts())

    def test_pads_the_real_xpad_wrote_come_in_with_their_text_and_place(self):
        """xpad itself writes the pads, in a folder of its own; they are imported from there."""
        shutil.rmtree(self.xpad)
        xpad_home = os.path.join(self.run_.root, "xpad-home")
        xpad_env = dict(self.run_.env, HOME=xpad_home, XDG_CONFIG_HOME=os.path.join(xpad_home, ".config"))
        folder = os.path.join(xpad_home, ".config", "xpad")
        os.makedirs(folder)
        texts = {"Groceries": "Groceries\nmilk, bread", "Звонок": "Звонок\nв пятницу 🎉"}
        log = open(os.path.join(self.run_.root, "xpad.log"), "wb")
        self.addCleanup(log.close)
        first = subprocess.Popen(["xpad", "--no-new"], env=xpad_env, stdout=log, stderr=log)
        self.addCleanup(lambda: first.poll() is None and (first.kill(), first.wait()))
        # Later calls hand their request to the first one through its socket; made before that
        # exists, a call would start a second xpad of its own that never ends.
        self.assertTrue(wait_until(lambda: os.path.exists(os.path.join(folder, "server")), timeout=60),
                        "xpad did not start")
        for header, text in texts.items():
            source = os.path.join(self.run_.root, header + ".txt")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            subprocess.run(["xpad", "--new-from-file", source], env=xpad_env, stdout=log, stderr=log, timeout=60)
        pads = lambda: glob.glob(os.path.join(folder, "info-*"))
        self.assertTrue(wait_until(lambda: len(pads()) == 2, timeout=60), "xpad wrote no pads: %s" % os.listdir(folder))
        subprocess.run(["xpad", "--quit"], env=xpad_env, stdout=log, stderr=log, timeout=60)
        first.wait(60)

        places = []
        for pad in pads():
            with open(pad) as f:
                info = dict(line.rstrip("\n").split(" ", 1) for line in f if " " in line)
            places.append(on_screen(int(info["x"]), int(info["y"]), int(info["width"]), int(info["height"])))

        self.run_.start_and_wait_for_panel()
        status, out, err = self.run_.command("--import", folder)
        self.assertEqual((status, out, err), (0, "2\n", ""))
        self.assertEqual(sorted(stored_headers(self.run_.path("notes.lst"))), sorted(texts))
        desktop = Desktop(self.run_)
        for left, top in places:
            self.assertTrue(wait_until(lambda: desktop.sticker_at(left, top), timeout=60),
                            "no sticker at (%d, %d); %s" % (left, top, desktop.describe()))


def peak_memory_mb(pid):
    """The peak resident memory of a running process so far (VmHWM), in MB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) // 1024
    raise AssertionError("no VmHWM for process %d" % pid)


def stored_kinds(path):
    """Each stored note's header with its alarm kind."""
    return {text_field(rec, HEADER, HEADER_WIDTH): sum(rec[KIND_BITS + bit] << bit for bit in range(3))
            for rec in records(path)}


# What one import may cost the running program beyond its own memory. Building the sources below
# whole would take 2 GB each (more with the sanitizers' bookkeeping); stopped at the import's limit
# of 8 MB of text they cost a few MB, and the sanitizers keep freed memory a while before reuse.
IMPORT_MEMORY_BOUND_MB = 300


class ImportLimitsTest(unittest.TestCase):
    """Sources that are large, or small on disk and expanding as they are read."""

    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.start_and_wait_for_panel()

    def tearDown(self):
        self.run_.command("--quit")
        self.run_.close()

    def test_a_source_that_expands_beyond_what_one_import_takes_imports_nothing_and_stays_small(self):
        # 1 MB on disk: with two groups, each of the 2,000 notes starts with the 1 MB group name.
        sticky = os.path.join(self.run_.root, "notes.json")
        with open(sticky, "w") as f:
            f.write('{"other": [], "%s": [%s]}' % ("g" * 1024 * 1024, ",".join(["{}"] * 2000)))
        # 2,000 small pads naming one 1 MB content file.
        xpad = os.path.join(self.run_.root, "xpad")
        os.makedirs(xpad)
        with open(os.path.join(xpad, "content-big"), "w") as f:
            f.write("c" * 1024 * 1024)
        for i in range(2000):
            with open(os.path.join(xpad, "info-%d" % i), "w") as f:
                f.write("content content-big\n")

        before = peak_memory_mb(self.run_.process.pid)
        for source in (sticky, xpad):
            status, out, err = self.run_.command("--import", source)
            self.assertEqual((status, out), (2, ""), err)
            self.assertIn(source + ": more than one import takes (over 8 MB of text).", err)
        self.assertIsNone(self.run_.process.poll(), "the program ended")
        grown = peak_memory_mb(self.run_.process.pid) - before
        self.assertLess(grown, IMPORT_MEMORY_BOUND_MB, "the imports took %d MB" % grown)
        notes = self.run_.path("notes.lst")
        self.assertEqual(records(notes) if os.path.exists(notes) else [], [])

    def test_only_twenty_imported_notes_come_up_the_others_wait_in_the_list(self):
        places = [(10 + 28 * i, 10 + 20 * i) for i in range(25)]
        sticky = os.path.join(self.run_.root, "notes.json")
        with open(sticky, "w") as f:
            json.dump({"Notes": [{"title": "Note %d" % i, "x": x, "y": y} for i, (x, y) in enumerate(places)]}, f)

        status, out, err = self.run_.command("--import", sticky)
        self.assertEqual((status, out), (0, "25\n"), err)
        self.assertIn("20 of the imported notes are shown on the desktop; the others are in the notes window.", err)
        self.assertEqual(stored_kinds(self.run_.path("notes.lst")),
                         {"Note %d" % i: NOW if i < 20 else EVERY_WITHOUT_TIME for i in range(25)})
        desktop = Desktop(self.run_)
        for left, top in places[:20]:
            self.assertTrue(wait_until(lambda: desktop.sticker_at(left, top), timeout=60),
                            "no sticker at (%d, %d); %s" % (left, top, desktop.describe()))
        for left, top in places[20:]:
            self.assertIsNone(desktop.sticker_at(left, top), "a note beyond the twentieth came up")


class ImportDialogTest(unittest.TestCase):
    """The notes window's Import Notes… and the first start's question, driven as a person would."""

    def start(self, first_start=False):
        self.run_ = ProgramRun(accessible=True, first_start=first_start)
        shutil.copytree(os.path.join(FIXTURES, "xpad"), os.path.join(self.run_.config_home, "xpad"))
        os.makedirs(os.path.join(self.run_.config_home, "sticky"))
        self.sticky = os.path.join(self.run_.config_home, "sticky", "notes.json")
        shutil.copy(os.path.join(FIXTURES, "sticky", "notes.json"), self.sticky)
        # Found too, and more than one import takes: listed with why, never offered, never read whole.
        self.indicator = os.path.join(self.run_.config_home, "indicator-stickynotes")
        with open(self.indicator, "w") as f:
            json.dump({"notes": [{"body": "note %d" % i} for i in range(5001)]}, f)

    def tearDown(self):
        # The import dialog stays open for a further import, and a --quit would wait out its
        # minute for it; the program this test started is closed directly.
        self.run_.close()

    def stored(self):
        path = self.run_.path("notes.lst")
        return sorted(stored_headers(path)) if os.path.exists(path) else []

    def answer(self, report, button="OK"):
        """Waits for a message box saying report and closes it with button."""
        said = lambda: [label for label in self.run_.accessible_labels() if report in label]
        self.assertTrue(wait_until(said, timeout=60), "no message %r; labels: %s" % (report, self.run_.accessible_labels()))
        self.run_.press(button)
        self.assertTrue(wait_until(lambda: not said(), timeout=60), "the message stayed")

    def test_the_dialog_lists_the_sources_found_and_imports_the_chosen_one_and_a_file(self):
        self.start()
        self.run_.start_and_wait_for_panel()
        self.assertEqual(self.run_.command("--notes-window")[0], 0)
        self.run_.click("Import Notes\u2026")
        sticky_item = "Sticky: 3 notes (%s)" % self.sticky
        self.assertTrue(wait_until(lambda: self.run_.locate("Notes found", "xpad: 5 notes (%s)" % os.path.join(
            self.run_.config_home, "xpad")), timeout=60), self.run_.missing("Notes found"))
        too_many = "Indicator Stickynotes: cannot be imported: %s: more than one import takes (over 5000 notes)." % (
            self.indicator)
        self.assertTrue(wait_until(lambda: self.run_.locate("Notes found", too_many), timeout=60),
                        self.run_.missing("Notes found"))
        box = wait_until(lambda: self.run_.locate("Notes found", sticky_item), timeout=60)
        self.assertTrue(box, self.run_.missing(sticky_item))
        # Near its start: a list's rows are as wide as its longest one, which runs past the list's edge.
        xdotool("mousemove", box[0] + 20, box[1] + box[3] // 2)
        xdotool("click", 1)
        self.run_.click("Import")
        self.answer("3 of 3 notes imported.")
        self.assertEqual(self.stored(), ["Home: Garden", "Home: No title here", "Work: Report"])

        # A copied file in the home folder, where the file dialog starts: its name pasted into the
        # dialog in one step. Typed key by key, the name raced the dialog's completion, whose list pops
        # up after the first letters and took some of the keys meant for the box.
        copied = os.path.join(self.run_.home, "copied-notes.json")
        shutil.copy(os.path.join(FIXTURES, "indicator-stickynotes", "notes.json"), copied)
        self.run_.click("From file\u2026")
        dialog = wait_until(lambda: visible_windows("Import notes from a file"), timeout=60)
        self.assertTrue(dialog, "no file dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        subprocess.run(["xclip", "-selection", "clipboard"], input=os.path.basename(copied).encode(), check=True)
        xdotool("key", "ctrl+v")
        self.assertTrue(wait_until(lambda: self.run_.text("File name:") == os.path.basename(copied), timeout=60),
                        "the file name box holds %r" % self.run_.text("File name:"))
        xdotool("key", "Return")
        self.answer("3 of 3 notes imported.")
        self.assertEqual(len(self.stored()), 6)

    def test_the_first_start_offers_to_import_what_it_finds(self):
        self.start(first_start=True)
        self.run_.start()
        dialog = wait_until(lambda: visible_windows(FIRST_START_TITLE), timeout=60)
        self.assertTrue(dialog, "no first-start language dialog")
        xdotool("windowactivate", "--sync", dialog[0])
        xdotool("key", "Return")
        self.answer("Notes of other note programs were found on this computer", "Yes")
        self.answer("xpad: 4 of 5 notes imported.")
        self.assertEqual(len(self.stored()), 7)
        self.assertTrue(wait_until(lambda: Desktop(self.run_).sticker_at(300, 200), timeout=60),
                        "the imported pad did not come up")


if __name__ == "__main__":
    unittest.main()
