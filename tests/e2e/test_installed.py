# SPDX-License-Identifier: GPL-3.0-or-later
"""The program installed into a prefix (as `cmake --install` and the Debian package lay it out) finds
its resources in share/memvara-lite/ and keeps the user's files in the XDG data folder."""
import os
import signal
import subprocess
import unittest

from harness import ProgramRun, combination_is_free, visible_windows, wait_until, xdotool
from notes_file import DATE_TIME, notes_file, record

SHIFT = 1  # X modifier mask


class InstalledProgramTest(unittest.TestCase):
    def setUp(self):
        self.run_ = ProgramRun()
        self.dest = os.path.join(self.run_.root, "dest")
        installed = subprocess.run(["cmake", "--install", os.environ["MEMVARA_BUILD_DIR"], "--prefix", "/usr"],
                                   env=dict(os.environ, DESTDIR=self.dest), capture_output=True, text=True)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.bin_dir = os.path.join(self.dest, "usr", "bin")
        self.run_.program = os.path.join(self.bin_dir, "memvara-lite")
        self.data_dir = os.path.join(self.run_.env["XDG_DATA_HOME"], "memvara-lite")

    def tearDown(self):
        self.run_.close()

    def test_uses_the_installed_language_files_and_the_xdg_data_folder(self):
        # The German texts exist only in the installed share folder; the setting that asks for them
        # is read from the data folder.
        os.makedirs(self.data_dir)
        with open(os.path.join(self.data_dir, "notes.cfg"), "wb") as f:
            f.write(b"[General]\r\nLanguage=Deutsche (German)\r\n")
        self.assertFalse(os.path.exists(os.path.join(self.bin_dir, "Lang")))

        self.run_.start_and_wait_for_panel()
        self.assertTrue(wait_until(lambda: not combination_is_free("F11", SHIFT)), "Shift+F11 is not claimed")
        xdotool("key", "shift+F11")
        self.assertTrue(wait_until(lambda: visible_windows("Notizen-Editor")),
                        "the notes window did not come up with its German title")

        self.assertEqual(self.run_.terminate(signal.SIGTERM), 0)
        self.assertTrue(os.path.isfile(os.path.join(self.data_dir, "notes.lst")), os.listdir(self.data_dir))
        # The bin folder is writable here, as a prefix in the home folder would be; the notes never
        # go there.
        self.assertEqual(os.listdir(self.bin_dir), ["memvara-lite"])
        # Start-up with the desktop is on by default; once the program is removed, desktops skip the
        # entry through its TryExec.
        with open(os.path.join(self.run_.config_home, "autostart", "memvara-lite.desktop")) as f:
            self.assertIn("\nTryExec=" + self.run_.program + "\n", f.read())

    def test_plays_sounds_through_the_installed_sound_module(self):
        # A note long overdue comes up with the late sound from the installed share folder, played
        # by the module in lib/memvara-lite/modules/.
        os.makedirs(self.data_dir)
        with open(os.path.join(self.data_dir, "notes.lst"), "wb") as f:
            f.write(notes_file(record("Overdue", kind=DATE_TIME)))
        module = os.path.join(self.dest, "usr", "lib", "memvara-lite", "modules", "libmemvara-sound.so")
        self.assertTrue(os.path.isfile(module))

        self.run_.start_and_wait_for_panel()
        late = os.path.join(self.dest, "usr", "share", "memvara-lite", "Sound", "Late.wav")
        self.assertTrue(wait_until(lambda: "play " + late in self.run_.log()), self.run_.log())
        self.assertEqual(self.run_.terminate(signal.SIGTERM), 0)


if __name__ == "__main__":
    unittest.main()
