# SPDX-License-Identifier: GPL-3.0-or-later
"""Panel skins: the stored skin dresses the panel; a damaged one leaves the built-in look."""
import os
import shutil
import subprocess
import unittest

from harness import ProgramRun, wait_until
from skin_file import SkinFile

SHIPPED = os.environ["MEMVARA_SKINS"]
# The title strip between the program's name and the title buttons shows only the background
# (sheet row 44 is the panel's top row).
REGION = [(x, y) for y in range(2, 17) for x in range(96, 188, 2)]


def panel_pixels(window):
    """The panel window as the X server shows it: {(x, y): (r, g, b)}."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True).stdout
    parts = ppm.split(b"\n", 3)
    if len(parts) < 4 or parts[0] != b"P6":
        return {}
    width, height = map(int, parts[1].split())
    data = parts[3]
    return {(x, y): tuple(data[3 * (y * width + x):3 * (y * width + x) + 3]) for x, y in REGION}


class SkinTest(unittest.TestCase):
    def setUp(self):
        self.runs = []

    def tearDown(self):
        for run in self.runs:
            run.close()

    def start_with_skin(self, name, prepare=None):
        run = ProgramRun()
        self.runs.append(run)
        shutil.copytree(SHIPPED, run.path("Skins/Main"))
        if prepare:
            prepare(run.path("Skins/Main"))
        run.write("notes.cfg", "[Skins]\r\nFileName=%s\r\n" % (run.path("Skins/Main/" + name) if name else ""))
        return run, run.start_and_wait_for_panel()

    def test_a_shipped_skin_dresses_the_panel(self):
        for name in ["Graphite.vds", "HighContrast.vds"]:
            sheet = SkinFile(os.path.join(SHIPPED, name))
            expected = {(x, y): sheet.rgb(x, 44 + y) for x, y in REGION}
            run, panel = self.start_with_skin(name)
            self.assertTrue(wait_until(lambda: panel_pixels(panel) == expected, timeout=20),
                            "%s: the panel does not show the skin's sheet" % name)
            run.terminate()

    def test_a_damaged_skin_leaves_the_built_in_look(self):
        run, panel = self.start_with_skin("")
        self.assertTrue(wait_until(lambda: len(set(panel_pixels(panel).values())) > 3, timeout=20))
        classic = panel_pixels(panel)
        run.terminate()

        def damage(folder):
            with open(os.path.join(folder, "Graphite.vds"), "rb") as f:
                data = bytearray(f.read())
            data[3000] ^= 0x5A
            with open(os.path.join(folder, "Broken.vds"), "wb") as f:
                f.write(data)

        run, panel = self.start_with_skin("Broken.vds", damage)
        self.assertTrue(wait_until(lambda: panel_pixels(panel) == classic, timeout=20),
                        "a damaged skin changed the panel's look")
        graphite = SkinFile(os.path.join(SHIPPED, "Graphite.vds"))
        self.assertNotEqual(classic, {(x, y): graphite.rgb(x, 44 + y) for x, y in REGION})


if __name__ == "__main__":
    unittest.main()
