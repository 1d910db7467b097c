"""Importing the notes of other note programs: a copied xpad folder, named on the command line, goes
into the running program, whose stickers then stand at the pads' places; the source is only read, a
second import adds nothing, and a file that cannot be read imports nothing and is named."""
import hashlib
import os
import shutil
import unittest

from harness import Desktop, ProgramRun, wait_until, window_geometry
from notes_file import HEADER, HEADER_WIDTH, records

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "import")

# Where the fixture pads stand on the 1024 x 768 screen: as stored, the one past the right edge
# pulled back onto it, the small one grown to the smallest custom size; the closed pad stays hidden.
SHOWN = {"Shopping": (300, 200, 260, 180), "Покупки": (620, 120, 250, 200), "Party 🎉": (783, 40, 240, 160),
         "": (10, 10, 240, 200)}
HIDDEN = ("An old pad", (40, 500))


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
    def setUp(self):
        self.run_ = ProgramRun()
        self.xpad = os.path.join(self.run_.config_home, "xpad")
        shutil.copytree(os.path.join(FIXTURES, "xpad"), self.xpad)

    def tearDown(self):
        self.run_.command("--quit")
        self.run_.close()

    def test_an_xpad_folder_imported_on_the_command_line_shows_its_pads_where_they_stood(self):
        before = snapshot(self.xpad)
        self.run_.start_and_wait_for_panel()

        status, out, err = self.run_.command("--import", "xpad")
        self.assertEqual((status, out), (0, "5\n"), err)
        self.assertIn(os.path.join(self.xpad, "info-broken") + ":", err)
        self.assertEqual(sorted(stored_headers(self.run_.path("notes.lst"))),
                         sorted(list(SHOWN) + [HIDDEN[0]]))

        desktop = Desktop(self.run_)
        for header, (left, top, width, height) in SHOWN.items():
            sticker = wait_until(lambda: desktop.sticker_at(left, top), timeout=60)
            self.assertTrue(sticker, "no sticker for %r at (%d, %d); %s" % (header, left, top, desktop.describe()))
            self.assertEqual(window_geometry(sticker)[2:], (width, height), header)
        self.assertIsNone(desktop.sticker_at(*HIDDEN[1]), "the closed pad came up")

        # The same folder again, by a path relative to where the command runs: nothing new.
        status, out, err = self.run_.command("--import", os.path.relpath(self.xpad, self.run_.root))
        self.assertEqual((status, out), (0, "0\n"), err)
        self.assertIn("5 of the notes were here already", err)
        self.assertEqual(len(records(self.run_.path("notes.lst"))), 5)

        fifo = os.path.join(self.run_.root, "notes.json")
        os.mkfifo(fifo)
        status, out, err = self.run_.command("--import", fifo)
        self.assertEqual((status, out), (2, ""))
        self.assertIn(fifo + ": not a regular file.", err)
        self.assertEqual(len(records(self.run_.path("notes.lst"))), 5)

        self.assertEqual(snapshot(self.xpad), before, "the import changed its source")


if __name__ == "__main__":
    unittest.main()
