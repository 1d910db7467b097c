# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes pictures of the options dialog's General, Others and About pages. Run inside
tests/e2e/xsession.sh with MEMVARA_PROGRAM set:
    MEMVARA_PROGRAM=build/memvara-lite tests/e2e/xsession.sh python3 scripts/options-screenshots.py OUTDIR
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import ProgramRun, visible_windows, wait_until, xdotool  # noqa: E402


def main(out):
    run = ProgramRun()
    try:
        run.write("notes.cfg", "[Others]\r\nPanel X=700\r\nPanel Y=10\r\n")
        run.start_and_wait_for_panel()
        # The hot key is claimed a moment after the panel shows; a picture may ask again.
        dialog = wait_until(lambda: xdotool("key", "ctrl+F11") or visible_windows("Options"), timeout=60, step=1.0)[0]
        xdotool("windowmove", "--sync", dialog, 10, 10)
        xdotool("windowactivate", "--sync", dialog)
        for page in ("options-general", "options-others", "options-about"):
            time.sleep(1.5)
            subprocess.run(["import", "-window", dialog, os.path.join(out, page + ".png")], check=True)
            # The next page; About is two pages on, past the skin browser.
            xdotool("key", "ctrl+Tab")
            if page == "options-others":
                xdotool("key", "ctrl+Tab")
    finally:
        run.close()


if __name__ == "__main__":
    main(sys.argv[1])
