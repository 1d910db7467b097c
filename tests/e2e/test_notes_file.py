# SPDX-License-Identifier: GPL-3.0-or-later
"""notes.lst on a full disk and changed by another program while the program runs: a failing save is
told once and retried, nothing on disk is cut; another program's version is taken in when nothing
is unsaved, and kept beside the running list's when both changed."""
import glob
import os
import resource
import signal
import unittest

from harness import Desktop, ProgramRun, combination_is_free, visible_windows, wait_until, xdotool
from notes_file import NOW, note_headers, notes_file, record

# The program's name and version, as the language tables give it.
MESSAGE_TITLE = "Memvara Lite v [0-9.]+"
# Room for notes.lst with one note (7,512 bytes) but not with two: saves fail as on a full disk.
FULL_DISK = 10000


def ignore_file_size_signal():
    # The kernel's answer to a write past the size limit is a signal that ends the process; ignored,
    # the write fails with EFBIG instead, as it fails with ENOSPC on a full disk.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def replace_file(path, data):
    """Writes the way sync tools do: a temporary file renamed over the old one."""
    with open(path + ".sync-tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".sync-tmp", path)


class NotesFileTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.run_.preexec = ignore_file_size_signal
        self.run_.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
        self.desk = Desktop(self.run_)
        self.notes = self.run_.path("notes.lst")

    def tearDown(self):
        self.run_.close()

    def start(self):
        self.run_.start_and_wait_for_panel()
        # The first tick writes the loaded list anew; from then on the list matches the file.
        self.assertTrue(wait_until(lambda: os.path.exists(self.notes + ".bak")), "no first save")

    def limit_file_size(self, size):
        resource.prlimit(self.run_.process.pid, resource.RLIMIT_FSIZE, (size, resource.RLIM_INFINITY))

    def quick_note(self):
        self.assertTrue(wait_until(lambda: not combination_is_free("F10", 0)), "F10 is not claimed")
        xdotool("key", "F10")

    def close_message(self):
        box = wait_until(lambda: visible_windows(MESSAGE_TITLE))
        self.assertTrue(box, "the user was not told")
        self.assertEqual(len(box), 1)
        xdotool("windowactivate", "--sync", box[0])
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: not visible_windows(MESSAGE_TITLE)), "the message did not close")

    def test_a_full_disk_is_told_once_and_the_next_good_save_ends_it(self):
        self.run_.write("notes.lst", notes_file(record("First", kind=NOW, left=100, top=100)))
        self.start()
        before = file_bytes(self.notes)
        self.limit_file_size(FULL_DISK)

        self.quick_note()
        self.close_message()
        # The tick retries every second, quietly; the file stays whole and unchanged.
        self.assertFalse(wait_until(lambda: visible_windows(MESSAGE_TITLE), timeout=4), "told again")
        self.assertEqual(file_bytes(self.notes), before)
        self.assertEqual(glob.glob(self.notes + ".tmp-*"), [])

        self.limit_file_size(resource.RLIM_INFINITY)
        self.assertTrue(wait_until(lambda: len(note_headers(self.notes)) == 2), "the retry did not save")
        self.assertFalse(visible_windows(MESSAGE_TITLE))

        # A new failure after the good save is a new episode, told again.
        self.limit_file_size(len(file_bytes(self.notes)) + 100)
        self.quick_note()
        self.close_message()

    def test_another_programs_version_is_taken_in_when_nothing_is_unsaved(self):
        self.run_.write("notes.lst", notes_file(record("Mine", kind=NOW, left=100, top=100)))
        self.start()
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(100, 100)), "no sticker at start")

        theirs = notes_file(record("Synced one", kind=NOW, left=420, top=100),
                            record("Synced two", kind=NOW, left=420, top=330))
        replace_file(self.notes, theirs)
        self.assertTrue(wait_until(lambda: self.desk.sticker_at(420, 100) and self.desk.sticker_at(420, 330)),
                        "the other version's notes did not come up")
        self.assertTrue(wait_until(lambda: not self.desk.sticker_at(100, 100)), "the old sticker stayed")
        self.assertEqual(note_headers(self.notes), ["Synced one", "Synced two"])
        self.assertEqual(glob.glob(self.notes + ".conflict-*"), [])
        self.assertFalse(visible_windows(MESSAGE_TITLE))

    def test_when_both_changed_the_other_version_is_kept_beside_and_the_user_told(self):
        self.run_.write("notes.lst", notes_file(record("Mine", kind=NOW, left=100, top=100)))
        self.start()
        # Saves fail for now, so the quick note stays unsaved in the running list.
        self.limit_file_size(FULL_DISK)
        self.quick_note()
        self.close_message()

        theirs = notes_file(record("Synced", kind=NOW, left=420, top=100))
        replace_file(self.notes, theirs)
        kept = wait_until(lambda: glob.glob(self.notes + ".conflict-*"))
        self.assertTrue(kept, "the other version was not kept")
        self.assertEqual(file_bytes(kept[0]), theirs)
        self.limit_file_size(resource.RLIM_INFINITY)
        self.assertTrue(wait_until(lambda: len(note_headers(self.notes)) == 2), "the running list was not saved")
        self.assertEqual(note_headers(self.notes)[0], "Mine")
        self.close_message()
        self.assertEqual(len(glob.glob(self.notes + ".conflict-*")), 1)


if __name__ == "__main__":
    unittest.main()
