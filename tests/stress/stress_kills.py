# SPDX-License-Identifier: GPL-3.0-or-later
"""Kills the real program with SIGKILL at random moments while it saves 1,000 notes again and again
(quick notes through the F10 hot key), and checks after every kill that notes.lst, and
notes.lst.bak when there is one, load whole and that no note whose save had completed is missing.

Runs inside tests/e2e/xsession.sh. MEMVARA_STRESS_KILLS sets the number of kills (default 5);
MEMVARA_STRESS_SEED makes a run repeatable."""
import datetime
import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import ProgramRun, combination_is_free, visible_windows, wait_until, xdotool  # noqa: E402
from notes_file import DATE_TIME, note_headers, notes_file, record  # noqa: E402

STORED_NOTES = 1000
# Not due while the test runs, so that the only stickers are the quick notes.
FAR_FUTURE = datetime.datetime(2099, 1, 1, 12, 0)


def notes_on_disk(path):
    """The headers of a notes file, after checking that it is whole (the reader raises otherwise)."""
    return note_headers(path)


def check_after_kill(run, stored, completed, round_no):
    """notes.lst is whole, begins with the stored notes and holds at least every completed quick note."""
    headers = notes_on_disk(run.path("notes.lst"))
    if headers[:STORED_NOTES] != stored:
        raise AssertionError("round %d: the stored notes changed" % round_no)
    if len(headers) < completed:
        raise AssertionError("round %d: %d notes on disk, but a save of %d had completed" %
                             (round_no, len(headers), completed))
    if os.path.exists(run.path("notes.lst.bak")):
        backup = notes_on_disk(run.path("notes.lst.bak"))
        if backup[:STORED_NOTES] != stored[:len(backup)]:
            raise AssertionError("round %d: the backup holds other notes" % round_no)
    leftovers = [name for name in os.listdir(run.folder) if ".tmp-" in name]
    return len(headers), leftovers


def one_round(run, stored, stored_bytes, rng, round_no):
    if os.path.exists(run.path("notes.lst.bak")):
        os.remove(run.path("notes.lst.bak"))
    run.write("notes.lst", stored_bytes)
    run.start()
    if not wait_until(lambda: visible_windows("Memvara Lite Panel"), timeout=120):
        raise AssertionError("round %d: the panel did not come up" % round_no)
    if not wait_until(lambda: not combination_is_free("F10", 0), timeout=60):
        raise AssertionError("round %d: F10 is not claimed" % round_no)
    completed = STORED_NOTES
    presses = rng.randint(1, 4)
    for press in range(presses):
        xdotool("key", "F10")
        if press < presses - 1:
            # Each quick note is saved at once; the next press waits until the file shows it.
            expected = completed + 1
            if not wait_until(lambda: len(notes_on_disk(run.path("notes.lst"))) >= expected, timeout=60):
                raise AssertionError("round %d: quick note %d was never saved" % (round_no, press + 1))
            completed = expected
    # The last save is under way or about to start: the kill lands before, during or after it.
    time.sleep(rng.uniform(0.0, 0.4))
    run.process.send_signal(signal.SIGKILL)
    run.process.wait(30)
    return check_after_kill(run, stored, completed, round_no)


def main():
    kills = int(os.environ.get("MEMVARA_STRESS_KILLS", "5"))
    seed = int(os.environ.get("MEMVARA_STRESS_SEED", str(int(time.time()))))
    rng = random.Random(seed)
    print("stress: %d kills, seed %d" % (kills, seed), flush=True)
    run = ProgramRun()
    stored = ["Stored note %04d" % i for i in range(STORED_NOTES)]
    stored_bytes = notes_file(*(record(head, "body of " + head, kind=DATE_TIME, when=FAR_FUTURE,
                                      left=10 + i % 50, top=10 + i % 40) for i, head in enumerate(stored)))
    run.write("notes.cfg", "[General]\r\nWarning=0\r\n[Others]\r\nPanel X=10\r\nPanel Y=700\r\n")
    counts = {}
    litter = 0
    try:
        for round_no in range(1, kills + 1):
            found, leftovers = one_round(run, stored, stored_bytes, rng, round_no)
            counts[found - STORED_NOTES] = counts.get(found - STORED_NOTES, 0) + 1
            # A temporary file of a save cut short by the kill is litter, not damage; it goes.
            litter += len(leftovers)
            for name in leftovers:
                os.remove(os.path.join(run.folder, name))
            if round_no % 20 == 0:
                print("stress: %d kills so far, nothing lost" % round_no, flush=True)
    finally:
        run.close()
    print("stress: %d kills, nothing lost; quick notes found after a kill: %s; temporary files left by "
          "cut saves: %d" % (kills, dict(sorted(counts.items())), litter), flush=True)


if __name__ == "__main__":
    main()
