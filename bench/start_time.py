# SPDX-License-Identifier: GPL-3.0-or-later
"""Time from launch to the first window (mapped and visible), and to its first paint, of a bare Qt
window program and of this program, with an empty notes file and with 10,000 stored notes none of
which is due; prints the program's medians as ratios to the bare window's. The runs alternate between the three cases, so that
a machine busy with other work slows all of them alike. Each case also runs once under callgrind, when
it is installed, for the instructions it takes, which do not depend on the machine's load.

Runs inside tests/e2e/xsession.sh --session-bus (see `make bench-start`): a desktop session has a
session bus, which the accessibility bridge of any window with texts connects to, and a runtime folder
in memory, where the program keeps its lock. MEMVARA_PROGRAM is the program,
MEMVARA_BARE_WINDOW the bare window program, both release builds; MEMVARA_WAIT_FOR_WINDOW the helper
that tells from the X server's map and damage events when a window came up and when it was first
drawn; MEMVARA_START_RUNS sets the runs per case (default 11)."""
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from harness import PANEL_TITLE, PROGRAM, ProgramRun, xdotool_search  # noqa: E402
from notes_file import DATE_TIME, notes_file, record  # noqa: E402

BARE_TITLE = "Bare Qt Window"
FAR_FUTURE = datetime.datetime(2099, 1, 1, 12, 0)
# What an installation has beside the program: the skin catalog, languages and sounds are read at start.
RESOURCES = ("Lang", "Skins", "Sound", "help")


class Case:
    def __init__(self, name, title, notes=None):
        self.name = name
        self.title = title
        self.run = ProgramRun()
        self.runtime = None
        self.times = []  # (to the window, to its first paint)
        if notes is None:
            self.run.program = os.path.abspath(os.environ["MEMVARA_BARE_WINDOW"])
            return
        for folder in RESOURCES:
            shutil.copytree(os.path.join(os.path.dirname(PROGRAM), folder), self.run.path(folder))
        self.run.write("notes.cfg", "[General]\r\nWarning=0\r\n")
        if os.path.isdir("/dev/shm"):
            self.runtime = tempfile.mkdtemp(prefix="memvara-bench-", dir="/dev/shm")
            self.run.env["XDG_RUNTIME_DIR"] = self.runtime
        self.notes = notes

    def close(self):
        self.run.close()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def prepare(self):
        # The program saves at the end; every start finds the same notes file.
        if self.title == PANEL_TITLE:
            self.run.write("notes.lst", self.notes)

    def wait_for_window(self, process, started):
        while not xdotool_search("--onlyvisible", "--name", self.title):
            if process.poll() is not None:
                raise SystemExit("%s ended before its first window came up" % self.name)
            if time.monotonic() - started > 300:
                raise SystemExit("%s: no window after 300 s" % self.name)
            time.sleep(0.005)

    def time_once(self):
        self.prepare()
        watcher = subprocess.Popen([os.environ["MEMVARA_WAIT_FOR_WINDOW"], self.title], stdout=subprocess.PIPE,
                                   text=True)
        try:
            if watcher.stdout.readline().strip() != "ready":
                raise SystemExit("the window watcher did not start")
            started = time.monotonic()
            self.run.start()
            while watcher.poll() is None:
                if self.run.process.poll() is not None:
                    raise SystemExit("%s ended before its first window came up" % self.name)
                if time.monotonic() - started > 300:
                    raise SystemExit("%s: no window after 300 s" % self.name)
                time.sleep(0.05)
            shown, painted = map(float, watcher.stdout.read().split())
        finally:
            if watcher.poll() is None:
                watcher.kill()
                watcher.wait()
        self.run.terminate()
        return shown - started, painted - started

    def instructions(self):
        """The instructions from launch until the first window came up: callgrind is asked for its
        counts then (its first dump), before anything the program does later."""
        self.prepare()
        out = os.path.join(self.run.root, "callgrind.out")
        process = subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                                    self.run.program], env=self.run.env, cwd=self.run.root,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.wait_for_window(process, time.monotonic())
            subprocess.run(["callgrind_control", "--dump", str(process.pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        finally:
            process.kill()
            process.wait(300)
        with open(out + ".1") as f:
            for line in f:
                if line.startswith("totals:"):
                    return int(line.split()[1])
        raise SystemExit("no instruction count from callgrind for " + self.name)


def main():
    runs = int(os.environ.get("MEMVARA_START_RUNS", "11"))
    many = notes_file(*(record("Note %05d" % i, "text of note %d" % i, kind=DATE_TIME, when=FAR_FUTURE)
                        for i in range(10000)))
    cases = [Case("bare Qt window", BARE_TITLE), Case("empty notes file", PANEL_TITLE, notes_file()),
             Case("10,000 notes (none due)", PANEL_TITLE, many)]
    try:
        # One untimed start of each first: the programs' pages come into the cache for all alike.
        for case in cases:
            case.time_once()
        for _ in range(runs):
            for case in cases:
                case.times.append(case.time_once())
        for what, which in (("first window", 0), ("first paint of the first window", 1)):
            bare = statistics.median(t[which] for t in cases[0].times)
            print("%s, median of %d alternating starts (wall clock, on this machine's load at the time):"
                  % (what, runs))
            for case in cases:
                times = [t[which] for t in case.times]
                median = statistics.median(times)
                print("  %-24s %6.0f ms  ratio %.2f   all: %s" % (case.name, median * 1000, median / bare,
                                                                 [round(t * 1000) for t in times]))
        if shutil.which("valgrind") is None:
            print("valgrind is not installed: no instruction counts")
            return
        counts = [case.instructions() for case in cases]
        print("instructions to the first window (callgrind, one run each):")
        for case, count in zip(cases, counts):
            print("  %-24s %12d  ratio %.2f" % (case.name, count, count / counts[0]))
    finally:
        for case in cases:
            case.close()


if __name__ == "__main__":
    main()
