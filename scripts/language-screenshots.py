# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes pictures of the windows whose layouts long or wide-glyph translations could break: the
first-start language list, and in the given language the options dialog's pages, the note editor and
the notes window. Run inside tests/e2e/xsession.sh with MEMVARA_PROGRAM set:
    MEMVARA_PROGRAM=build/memvara-lite tests/e2e/xsession.sh \\
        python3 scripts/language-screenshots.py OUTDIR German.txt [Russian.txt ChineseSmpl.txt ...]
Pictures are named after the language file: german-options-general.png, german-editor.png, ...
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import FIRST_START_TITLE, ProgramRun, wait_until, xdotool, xdotool_search  # noqa: E402

LANG_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Lang")


def language_name(file_name):
    """The Language line of a language file, as its bytes."""
    with open(os.path.join(LANG_DIR, file_name), "rb") as f:
        for line in f.read().splitlines():
            if line.startswith(b"Language="):
                return line[len(b"Language="):]
    raise ValueError("%s has no Language line" % file_name)


def shown(run):
    return set(xdotool_search("--onlyvisible", "--pid", run.process.pid))


def picture(window, path):
    xdotool("windowmove", "--sync", window, 10, 10)
    xdotool("windowactivate", "--sync", window)
    # Lets the window manager's frame and the moved window's contents settle.
    time.sleep(1.5)
    subprocess.run(["import", "-window", window, path], check=True)


def opened_by(run, key):
    """Presses a hot key (again, until the program has claimed it) and returns the window it opened."""
    before = shown(run)
    return wait_until(lambda: xdotool("key", key) or sorted(shown(run) - before), timeout=60, step=1.0)[0]


def first_start(out):
    run = ProgramRun(first_start=True)
    try:
        shutil.copytree(LANG_DIR, run.path("Lang"))
        run.start()
        dialog = wait_until(lambda: xdotool_search("--onlyvisible", "--name", "^%s$" % FIRST_START_TITLE),
                            timeout=60)[0]
        xdotool("windowmove", "--sync", dialog, 10, 10)
        xdotool("windowactivate", "--sync", dialog)
        xdotool("key", "alt+Down")  # the list open, every name in its own script
        time.sleep(1.5)
        subprocess.run(["import", "-window", "root", "-crop", "500x400+0+0",
                        os.path.join(out, "first-start.png")], check=True)
    finally:
        run.close()


def in_language(out, file_name):
    prefix = os.path.join(out, os.path.splitext(file_name)[0].lower() + "-")
    run = ProgramRun()
    try:
        os.makedirs(run.path("Lang"))
        shutil.copy(os.path.join(LANG_DIR, file_name), run.path("Lang"))
        run.write("notes.cfg", b"[General]\r\nLanguage=" + language_name(file_name) +
                  b"\r\n[Others]\r\nPanel X=700\r\nPanel Y=10\r\n")
        run.start_and_wait_for_panel()
        dialog = opened_by(run, "ctrl+F11")
        for page in ("options-general", "options-others", "options-about"):
            picture(dialog, prefix + page + ".png")
            # The next page; About is two pages on, past the skin browser.
            xdotool("key", "ctrl+Tab")
            if page == "options-others":
                xdotool("key", "ctrl+Tab")
        xdotool("key", "Escape")
        wait_until(lambda: dialog not in shown(run))
        editor = opened_by(run, "ctrl+F10")
        picture(editor, prefix + "editor.png")
        xdotool("key", "Escape")
        wait_until(lambda: editor not in shown(run))
        picture(opened_by(run, "shift+F11"), prefix + "notes-window.png")
    finally:
        run.close()


def main(out, languages):
    first_start(out)
    for file_name in languages:
        in_language(out, file_name)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
