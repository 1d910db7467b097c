# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real program in a private folder inside the X session that xsession.sh started, and
reads what it shows and stores, the way a person at the desktop would see it."""
import datetime
import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from notes_file import note_texts

PROGRAM = os.environ["MEMVARA_PROGRAM"]
X11_GRAB = os.environ.get("MEMVARA_X11_GRAB", "")
SAMPLE_NOTES = os.environ.get("MEMVARA_SAMPLE_NOTES", "")
PANEL_TITLE = "Memvara Lite Panel"
SOUND_MODULE = "libmemvara-sound.so"
# The first-start language dialog, which always opens in English.
FIRST_START_TITLE = "Memvara Lite v 3.12"
# pyatspi comes with Debian's own interpreter, which another python3 earlier on PATH may not see.
SYSTEM_PYTHON = "/usr/bin/python3"
ATSPI_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tool.py")
FAKETIME_PLACES = ("/usr/lib/*/faketime/libfaketime.so.1", "/usr/lib*/faketime/libfaketime.so.1",
                   "/usr/local/lib*/faketime/libfaketime.so.1", "/usr/local/lib/*/faketime/libfaketime.so.1")
# Each motion of a drag goes past Qt's drag distance of 10 pixels, the first one included.
DRAG_STEP = 12


def wait_until(condition, timeout=30.0, step=0.1):
    """Polls condition until it holds; the timeout is generous for a sanitizer build on a busy machine,
    and only a failing test waits it out."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


class XdotoolError(AssertionError):
    pass


def xdotool(*args):
    """Runs xdotool and returns what it printed; a failure fails the test with xdotool's message."""
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if result.returncode != 0:
        raise XdotoolError("xdotool %s failed (%d): %s" % (" ".join(map(str, args)), result.returncode,
                                                          result.stderr.strip()))
    return result.stdout.strip()


def xdotool_search(*args):
    """The windows an xdotool search finds; none is an answer, not a failure. A window that goes away
    while the search walks the window tree makes it fail with BadWindow (or BadDrawable, when
    --onlyvisible asked for its geometry); the search then runs again on the changed tree."""
    for _ in range(5):
        result = subprocess.run(["xdotool", "search", *map(str, args)], capture_output=True, text=True)
        if result.returncode == 0 or not (result.stdout.strip() or result.stderr.strip()):
            return result.stdout.split()
        if "BadWindow" not in result.stderr and "BadDrawable" not in result.stderr:
            break
    raise XdotoolError("xdotool search %s failed (%d): %s" % (" ".join(map(str, args)), result.returncode,
                                                             result.stderr.strip()))


def active_window():
    """The active window, or None while no window is active."""
    result = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def focused_window():
    """The window that has the keyboard focus, or None while none has it."""
    result = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def faketime_library():
    """Where libfaketime is: MEMVARA_FAKETIME if set, otherwise the first of the usual places."""
    if os.environ.get("MEMVARA_FAKETIME"):
        return os.environ["MEMVARA_FAKETIME"]
    for pattern in FAKETIME_PLACES:
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    raise AssertionError("libfaketime.so.1 was not found; install libfaketime or set MEMVARA_FAKETIME")


def drag(from_xy, to_xy, arrived, timeout=20.0):
    """Presses at from_xy and moves past the drag distance, where the program hands the move to the
    window manager, then to to_xy, and releases once arrived() holds. The window manager follows only
    motions after it took the move over, which on a busy machine may be after the pointer got to the
    target: the pointer then wiggles by a pixel there until the window arrived."""
    xdotool("mousemove", *from_xy)
    xdotool("mousedown", 1)
    dx, dy = to_xy[0] - from_xy[0], to_xy[1] - from_xy[1]
    steps = max(2, (abs(dx) + abs(dy)) // DRAG_STEP)
    for i in range(1, steps + 1):
        xdotool("mousemove", from_xy[0] + dx * i // steps, from_xy[1] + dy * i // steps)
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
    return xdotool_search("--onlyvisible", "--name", "^%s$" % name)


def window_geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def window_property(window, name):
    """What xprop says of one property of a window ("" when the window is gone)."""
    result = subprocess.run(["xprop", "-id", str(window), name], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def window_opacity(window):
    """The opacity the program set on a window (0 to 0xFFFFFFFF), or None while it set none."""
    found = re.search(r"= (\d+)", window_property(window, "_NET_WM_WINDOW_OPACITY"))
    return int(found.group(1)) if found else None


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


class ProgramRun:
    """A portable copy of the program in a fresh folder, with its own home, data and
    configuration folders so that runs never meet."""

    def __init__(self, first_start=False, fake_start=None, movable_clock=False, accessible=False):
        self.root = tempfile.mkdtemp(prefix="memvara-e2e-")
        self.folder = os.path.join(self.root, "app")
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "memvara-lite")
        shutil.copy2(PROGRAM, self.program)
        # The sound module lies beside the program, which loads it for its first sound.
        shutil.copy2(os.path.join(os.path.dirname(PROGRAM), SOUND_MODULE), self.folder)
        self.home = os.path.join(self.root, "home")
        self.config_home = os.path.join(self.home, ".config")
        os.makedirs(os.path.join(self.config_home, "memvara-lite"))
        if not first_start:
            # A program that ran here before: the first start's question and the word about default
            # hot keys the desktop holds (xfwm4 holds Ctrl+F10 and Ctrl+F11) lie behind it.
            for marker in ("first-start-done", "held-hot-keys-told"):
                open(os.path.join(self.config_home, "memvara-lite", marker), "w").close()
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.config_home,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_STATE_HOME=os.path.join(self.home, ".local", "state"), TZ="UTC",
                        ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0",
                        QT_LOGGING_RULES="memvara.sound.debug=true\nmemvara.place.debug=true")
        if accessible:
            # Needs the session bus that xsession.sh --session-bus starts.
            assert "DBUS_SESSION_BUS_ADDRESS" in os.environ, "run under xsession.sh --session-bus"
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # The accessibility tool reads the tree on the real clock, whatever clock the program runs on.
        self.tool_env = dict(self.env)
        self.atspi_said = ""
        self.clock_file = os.path.join(self.root, "clock") if movable_clock else None
        if movable_clock:
            # The clock's offset from the real one is read from a file at every call, so the test
            # can move it while the program runs (set_clock).
            self.env.update(LD_PRELOAD=faketime_library(), FAKETIME_TIMESTAMP_FILE=self.clock_file,
                            FAKETIME_NO_CACHE="1", FAKETIME_DONT_FAKE_MONOTONIC="1")
        elif fake_start is not None:
            # The clock starts at the given moment and runs on from there; Qt's timers keep
            # the real monotonic clock.
            self.env.update(LD_PRELOAD=faketime_library(), FAKETIME="@" + fake_start.strftime("%Y-%m-%d %H:%M:%S"),
                            FAKETIME_DONT_FAKE_MONOTONIC="1")
        self.fake_start = fake_start
        self.started_at = None
        self.folder_slash = self.folder + "/"
        self.log_path = os.path.join(self.root, "stderr.log")
        self.process = None
        # Runs in the child before the program starts (signal dispositions, limits).
        self.preexec = None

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
            self.process = subprocess.Popen([self.program], env=self.env, cwd=self.root, stderr=log,
                                            preexec_fn=self.preexec)
        return self.process

    def speed_up_clock(self, factor):
        """Before the start: the program's clocks, the monotonic one its timers run on included, go
        factor times as fast, so that what takes a number of ticks passes in a fraction of the time.
        Not with a faked start or a movable clock, which keep the monotonic clock real."""
        assert self.process is None and self.fake_start is None and self.clock_file is None
        self.env.update(LD_PRELOAD=faketime_library(), FAKETIME="+0 x%d" % factor)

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
        return note_texts(self.path("notes.lst"))

    def start_and_wait_for_panel(self):
        self.start()
        # A start under load (sanitizers, a busy machine) can take long.
        panels = wait_until(lambda: visible_windows(PANEL_TITLE), timeout=60)
        assert panels, "the panel did not come up"
        return panels[0]

    def command(self, *args, timeout=120):
        """Runs the program with a command line; its exit status, stdout and stderr (text)."""
        result = subprocess.run([self.program, *args], env=self.env, cwd=self.root, capture_output=True,
                                timeout=timeout)
        return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")

    def atspi(self, *args):
        """Runs the accessibility tool on the program; its exit status and what it printed. What it
        said on a failure is kept for the failure message."""
        result = subprocess.run([SYSTEM_PYTHON, ATSPI_TOOL, args[0], "memvara-lite", *map(str, args[1:])],
                                env=self.tool_env, capture_output=True, text=True, timeout=60)
        self.atspi_said = result.stderr.strip()
        return result.returncode, result.stdout

    def accessible_controls(self):
        """(role, name) of every control the program shows, read from the accessibility tree."""
        status, out = self.atspi("controls")
        return [tuple(line.split("\t", 1)) for line in out.splitlines()] if status == 0 else None

    def accessible_labels(self):
        """The names of the labels the program shows, read from the accessibility tree."""
        status, out = self.atspi("labels")
        return out.splitlines() if status == 0 else []

    def missing(self, name, where=""):
        """A failure message for a control that is not there, with the controls that are."""
        said = self.atspi_said
        return "no control named %r%s (%s); the program shows: %s" % (name, where, said, self.accessible_controls())

    def press(self, name, timeout=60):
        """Presses the program's showing control with this accessible name, once it is there."""
        assert wait_until(lambda: self.atspi("press", name)[0] == 0, timeout=timeout, step=0.5), self.missing(name)

    def locate(self, name, item=None, within=None):
        """Screen box (x, y, width, height) of the showing control named name, or of the item of
        that list; with within, of the control whose centre lies in that screen box (a window's
        geometry). None while there is none."""
        if within is not None:
            status, out = self.atspi("locate-in", *within, name)
        else:
            status, out = self.atspi("locate", name, *([item] if item is not None else []))
        return tuple(int(v) for v in out.split()) if status == 0 else None

    def locate_label(self, prefix):
        """Screen box (x, y, width, height) of the first showing label whose text starts with prefix,
        or None while there is none."""
        status, out = self.atspi("locate-label", prefix)
        return tuple(int(v) for v in out.split()) if status == 0 else None

    def text(self, name):
        """The text the showing control named name holds, or None while there is none."""
        status, out = self.atspi("text", name)
        return out.rstrip("\n") if status == 0 else None

    def click(self, name, within=None, button=1, timeout=60):
        """Clicks the middle of the showing control named name (inside the screen box within), as a
        person would; for controls whose press opens a modal dialog, which would hold a press made
        through the accessibility bus until the dialog closes."""
        box = wait_until(lambda: self.locate(name, within=within), timeout=timeout, step=0.5)
        assert box, self.missing(name, " in %s" % (within,) if within else "")
        x, y, width, height = box
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("click", button)
        return box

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


class FocusWatch:
    """The names of the program's controls in the order they take the focus, menu items included:
    the accessibility tree leaves out open menus, but their items announce the focus."""

    def __init__(self, run):
        self.names = []
        self.process = subprocess.Popen([SYSTEM_PYTHON, ATSPI_TOOL, "focus", "memvara-lite"], env=run.env,
                                        stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().strip() == "listening", "the focus watch did not start"
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            self.names.append(line.rstrip("\n"))

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        self.thread.join(10)
        self.process.stdout.close()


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


def tray_icon(run):
    """The program's tray icon: its small window inside the tray host at the bottom right, once it is
    shown there. The host takes the icon's window in before it maps it, and a click on the place of an
    icon not yet mapped goes to the host."""
    hosts = xdotool_search("--onlyvisible", "--class", "trayer")
    if not hosts:
        return None
    hx, hy, hw, hh = window_geometry(hosts[0])
    for window in xdotool_search("--onlyvisible", "--pid", run.process.pid):
        try:
            x, y, w, h = window_geometry(window)
        except Exception:
            continue  # a window that went away meanwhile
        if hx <= x and x + w <= hx + hw and hy <= y and y + h <= hy + hh and w <= hh * 2:
            return x + w // 2, y + h // 2
    return None


def tray_menu_items(run, watch, wanted):
    """Opens the tray icon's menu with a right click and walks it with Down, each item saying its name
    to the focus watch as it takes the focus, until wanted(names) holds or the menu ends; closes it
    again and returns the names seen."""
    icon = wait_until(lambda: tray_icon(run), timeout=60)
    assert icon, "no tray icon in the tray host"
    xdotool("mousemove", *icon)
    shown = lambda: set(xdotool_search("--onlyvisible", "--pid", run.process.pid))
    before = shown()
    xdotool("click", 3)
    # Keys reach the menu only once it is up: wait for its window.
    assert wait_until(lambda: shown() - before), "the tray menu did not open after a right click at %s" % (icon,)
    for _ in range(16):
        count = len(watch.names)
        xdotool("key", "Down")
        if not wait_until(lambda: len(watch.names) > count) or wanted(watch.names):
            break
    xdotool("key", "Escape")
    return list(watch.names)


def combination_is_free(keysym, modifiers):
    return subprocess.run([X11_GRAB, "probe", keysym, str(modifiers)]).returncode == 0


def sample_notes(path):
    subprocess.run([SAMPLE_NOTES, path], check=True)


class Desktop:
    """The stickers of one run, found by the place their notes give them."""

    def __init__(self, run):
        self.run = run

    def sticker_at(self, left, top):
        # The program's own windows first: a frame a window manager put around one goes away when
        # the window is shown anew (a tucked sticker is).
        for window in self.unnamed() + visible_windows(".*"):
            try:
                x, y, _, _ = window_geometry(window)
            except (KeyError, ValueError, XdotoolError):
                continue  # a window that went away meanwhile
            if (x, y) == (left, top):
                return window
        return None

    def describe(self):
        """The program's windows with their places and its log's end, for a failure message."""
        shown = []
        for window in self.unnamed():
            try:
                shown.append("%s at %s" % (window, window_geometry(window)))
            except (KeyError, ValueError, XdotoolError):
                continue
        return "windows: %s\nlog:\n%s" % ("; ".join(shown), self.run.log()[-3000:])

    def unnamed(self):
        return xdotool_search("--onlyvisible", "--pid", self.run.process.pid)


def assert_not_shown_while(test, watching, shown, message):
    """Watches the desktop for as long as watching() holds: shown() must find nothing."""
    while watching():
        test.assertIsNone(shown(), message)
        time.sleep(0.2)


def assert_not_shown_before(test, run, due, shown):
    """Watches the desktop for as long as the program's clock is surely before due; a slow start
    shortens the watch rather than failing it."""
    assert_not_shown_while(test, lambda: run.fake_now() < due - datetime.timedelta(seconds=0.5), shown,
                           "shown before its time")
