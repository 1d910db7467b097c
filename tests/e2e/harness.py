"""Runs the real program in a private folder inside the X session that xsession.sh started, and
reads what it shows and stores, the way a person at the desktop would see it."""
import datetime
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

PROGRAM = os.environ["MEMVARA_PROGRAM"]
X11_GRAB = os.environ.get("MEMVARA_X11_GRAB", "")
SAMPLE_NOTES = os.environ.get("MEMVARA_SAMPLE_NOTES", "")
PANEL_TITLE = "Memvara Lite Panel"
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
HEADER_SIZE, RECORD_SIZE = 16, 7496


def wait_until(condition, timeout=15.0, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def xdotool(*args):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def drag(from_xy, to_xy, arrived, timeout=10.0):
    """Presses at from_xy, moves to to_xy and releases once arrived() holds. A busy window manager
    may take over the move only after the first motions went by; it then follows the next motion,
    so the pointer is nudged at the target until the window got there."""
    xdotool("mousemove", *from_xy)
    xdotool("mousedown", 1)
    steps = 10
    for i in range(1, steps + 1):
        xdotool("mousemove", from_xy[0] + (to_xy[0] - from_xy[0]) * i // steps,
                from_xy[1] + (to_xy[1] - from_xy[1]) * i // steps)
        time.sleep(0.04)
    deadline = time.monotonic() + timeout
    nudge = 1
    while not arrived() and time.monotonic() < deadline:
        xdotool("mousemove", to_xy[0] + nudge, to_xy[1])
        nudge = 1 - nudge
        time.sleep(0.1)
    xdotool("mousemove", *to_xy)
    xdotool("mouseup", 1)


def visible_windows(name):
    out = xdotool("search", "--onlyvisible", "--name", "^%s$" % name)
    return out.split() if out else []


def window_geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def read_ini(path):
    """notes.cfg as {section: {key: value}}, names lower-cased."""
    sections, current = {}, None
    with open(path, "rb") as f:
        for raw in f.read().decode("latin-1").splitlines():
            line = raw.strip()
            if line.startswith("[") and "]" in line:
                current = sections.setdefault(line[1:line.index("]")].strip().lower(), {})
            elif current is not None and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                current.setdefault(key.strip().lower(), value.strip())
    return sections


def note_fields(path, offset, width):
    """One text field of every note in a notes.lst, after checking that the file is whole."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:3] == b"ZQ\0", "bad magic"
    assert (len(data) - HEADER_SIZE) % RECORD_SIZE == 0, "cut notes file of %d bytes" % len(data)
    values = []
    for at in range(HEADER_SIZE, len(data), RECORD_SIZE):
        field = data[at + offset: at + offset + width]
        values.append(field[:field.index(0)].decode("cp1252"))
    return values


def note_headers(path):
    return note_fields(path, 2619, 257)


class ProgramRun:
    """A portable copy of the program in a fresh folder, with its own home, data and
    configuration folders so that runs never meet."""

    def __init__(self, first_start=False, fake_start=None, movable_clock=False):
        self.root = tempfile.mkdtemp(prefix="memvara-e2e-")
        self.folder = os.path.join(self.root, "app")
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "memvara-lite")
        shutil.copy2(PROGRAM, self.program)
        self.home = os.path.join(self.root, "home")
        self.config_home = os.path.join(self.home, ".config")
        os.makedirs(os.path.join(self.config_home, "memvara-lite"))
        if not first_start:
            open(os.path.join(self.config_home, "memvara-lite", "first-start-done"), "w").close()
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.config_home,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"), TZ="UTC",
                        ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0",
                        QT_LOGGING_RULES="memvara.sound.debug=true")
        self.clock_file = os.path.join(self.root, "clock") if movable_clock else None
        if movable_clock:
            # The clock's offset from the real one is read from a file at every call, so the test
            # can move it while the program runs (set_clock).
            self.env.update(LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME_TIMESTAMP_FILE=self.clock_file,
                            FAKETIME_NO_CACHE="1", FAKETIME_DONT_FAKE_MONOTONIC="1")
        elif fake_start is not None:
            # The clock starts at the given moment and runs on from there; Qt's timers keep
            # the real monotonic clock.
            self.env.update(LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME="@" + fake_start.strftime("%Y-%m-%d %H:%M:%S"),
                            FAKETIME_DONT_FAKE_MONOTONIC="1")
        self.fake_start = fake_start
        self.started_at = None
        self.folder_slash = self.folder + "/"
        self.log_path = os.path.join(self.root, "stderr.log")
        self.process = None

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("latin-1"))

    def start(self):
        with open(self.log_path, "ab") as log:
            self.started_at = time.monotonic()
            if self.clock_file:
                self.set_clock(self.fake_start)
            self.process = subprocess.Popen([self.program], env=self.env, cwd=self.root, stderr=log)
        return self.process

    def set_clock(self, moment):
        """Moves the movable clock (times are UTC, as the program's TZ) so that it reads moment now
        and runs on from there."""
        self.fake_start, self.started_at = moment, time.monotonic()
        offset = (moment - datetime.datetime(1970, 1, 1)).total_seconds() - time.time()
        # Written aside and renamed, so the program never reads a half-written offset.
        with open(self.clock_file + ".new", "w") as f:
            f.write("%+.3f\n" % offset)
        os.replace(self.clock_file + ".new", self.clock_file)

    def fake_now(self):
        """The program's faked clock, or a moment just after it: its clock starts a little after
        the process was launched."""
        return self.fake_start + datetime.timedelta(seconds=time.monotonic() - self.started_at)

    def log(self):
        with open(self.log_path, "r", errors="replace") as f:
            return f.read()

    def note_texts(self):
        return note_fields(self.path("notes.lst"), 2876, 4097)

    def start_and_wait_for_panel(self):
        self.start()
        panels = wait_until(lambda: visible_windows(PANEL_TITLE))
        assert panels, "the panel did not come up"
        return panels[0]

    def run_second(self, timeout=20):
        return subprocess.run([self.program], env=self.env, cwd=self.root, timeout=timeout).returncode

    def terminate(self, sig=signal.SIGTERM, timeout=20):
        if self.process and self.process.poll() is None:
            self.process.send_signal(sig)
            return self.process.wait(timeout)
        return self.process.returncode if self.process else None

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)


class KeyHolder:
    """Another X client holding a key combination, as another program would."""

    def __init__(self, keysym, modifiers):
        self.process = subprocess.Popen([X11_GRAB, "hold", keysym, str(modifiers)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.state = self.process.stdout.readline().strip()

    def release(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


def combination_is_free(keysym, modifiers):
    return subprocess.run([X11_GRAB, "probe", keysym, str(modifiers)]).returncode == 0


def sample_notes(path):
    subprocess.run([SAMPLE_NOTES, path], check=True)
