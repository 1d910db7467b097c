# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes a picture of the panel in the built-in skin and in every shipped skin and puts them side
by side in one image. Run inside tests/e2e/xsession.sh with MEMVARA_PROGRAM set:
    MEMVARA_PROGRAM=build/memvara-lite tests/e2e/xsession.sh python3 scripts/skin-screenshots.py OUT.png
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import ProgramRun  # noqa: E402

SKINS = ["", "Graphite", "Paper", "HighContrast", "Harbour"]


def main(out):
    shipped = os.path.join(os.path.dirname(os.environ["MEMVARA_PROGRAM"]), "Skins", "Main")
    work = tempfile.mkdtemp()
    shots = []
    for skin in SKINS:
        run = ProgramRun()
        try:
            shutil.copytree(shipped, run.path("Skins/Main"))
            skin_file = run.path("Skins/Main/%s.vds" % skin) if skin else ""
            run.write("notes.cfg", "[Skins]\r\nFileName=%s\r\n[Others]\r\nPanel X=40\r\nPanel Y=40\r\n" % skin_file)
            panel = run.start_and_wait_for_panel()
            shot = os.path.join(work, "%d.png" % len(shots))
            subprocess.run(["sleep", "1"])
            subprocess.run(["import", "-window", panel, shot], check=True)
            shots.append((shot, skin or "Classic"))
        finally:
            run.close()
    labelled = []
    for shot, name in shots:
        framed = shot + ".framed.png"
        subprocess.run(["convert", shot, "-scale", "200%", "-background", "white", "-gravity", "center",
                        "-extent", "476x92", "-font", "DejaVu-Sans", "-pointsize", "14", "label:" + name,
                        "-append", framed], check=True)
        labelled.append(framed)
    subprocess.run(["convert", *labelled, "-background", "white", "-splice", "0x8", "-append", out], check=True)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
