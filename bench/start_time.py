# SPDX-License-Identifier: GPL-3.0-or-later
"""Time from launch to the first window (the panel, mapped and visible) with 10,000 stored notes, none
due, against an empty notes file; prints the medians and their ratio. Runs inside
tests/e2e/xsession.sh (see `make bench-start`); MEMVARA_PROGRAM is the program, ideally a release
build. MEMVARA_START_RUNS sets the runs per case (default 11)."""
import datetime
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from harness import PANEL_TITLE, ProgramRun, xdotool_search  # noqa: E402
from notes_file import DATE_TIME, notes_file, record  # noqa: E402

FAR_FUTURE = datetime.datetime(2099, 1, 1, 12, 0)


def time_to_panel(run):
    started = time.monotonic()
    run.start()
    while not xdotool_search("--onlyvisible", "--name", PANEL_TITLE):
        if run.process.poll() is not None:
            raise SystemExit("the program ended before its panel came up")
        if time.monotonic() - started > 120:
            raise SystemExit("no panel after 120 s")
        time.sleep(0.005)
    elapsed = time.monotonic() - started
    run.terminate()
    return elapsed


def measure(cases, runs):
    """Starts the program on each case in turn, runs times over, so that a machine busy with other
    work slows both cases alike; returns the times per case."""
    programs = [ProgramRun() for _ in cases]
    try:
        for run in programs:
            run.write("notes.cfg", "[General]\r\nWarning=0\r\n")
        times = [[] for _ in cases]
        for _ in range(runs):
            for run, notes_bytes, case_times in zip(programs, cases, times):
                run.write("notes.lst", notes_bytes)
                case_times.append(time_to_panel(run))
        return times
    finally:
        for run in programs:
            run.close()


def main():
    runs = int(os.environ.get("MEMVARA_START_RUNS", "11"))
    many = notes_file(*(record("Note %05d" % i, "text of note %d" % i, kind=DATE_TIME, when=FAR_FUTURE)
                        for i in range(10000)))
    # One untimed start of each first: the program's pages come into the cache for both alike.
    measure([notes_file(), many], 1)
    empty, full = measure([notes_file(), many], runs)
    ratio = statistics.median(full) / statistics.median(empty)
    print("first window, median of %d starts: empty notes file %.0f ms, 10,000 notes (none due) %.0f ms; "
          "ratio %.2f (target at most 1.5)" % (runs, statistics.median(empty) * 1000,
                                               statistics.median(full) * 1000, ratio))
    print("all starts, ms: empty %s; 10,000 notes %s" % ([round(t * 1000) for t in empty],
                                                         [round(t * 1000) for t in full]))


if __name__ == "__main__":
    main()
