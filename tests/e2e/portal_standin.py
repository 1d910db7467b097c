# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts) on
the session bus, for tests: it answers through Request objects as the real portal does, keeps what a
program bound, and lets a test press a shortcut (the Activated signal) and give a held answer through
a test interface. With --wrong it answers with other D-Bus types than the interface's (WRONG_ANSWERS).

Usage: portal_standin.py [--version N] [--refuse-bind CODE] [--hold-bind] [--wrong KIND]
Prints "ready" once it owns its name. Runs with Debian's own python3 (python3-dbus, python3-gi)."""
import argparse
import json
import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
REGISTRY = "org.freedesktop.host.portal.Registry"
TEST = "org.memvara.TestPortal"


# Answers of other types than the interface gives, each of which a reader that trusts the types would
# take apart wrongly: the bound shortcuts as a(ss), a(sas) or a{sv} instead of a(sa{sv}); the results of
# CreateSession's Response as a(ss) instead of a{sv}; the version as a string.
WRONG_ANSWERS = {
    "shortcuts:a(ss)": lambda ids: dbus.Array([(i, "F10") for i in ids], signature="(ss)"),
    "shortcuts:a(sas)": lambda ids: dbus.Array([(i, dbus.Array(["F10"], signature="s")) for i in ids],
                                               signature="(sas)"),
    "shortcuts:a{sv}": lambda ids: dbus.Dictionary({i: dbus.String("F10") for i in ids}, signature="sv"),
    "results:a(ss)": None,
    "version:s": None,
}


def send_signal(bus, path, interface, member, signature, *args):
    """Sends a signal of any signature, which a declared dbus.service signal would not allow."""
    message = dbus.lowlevel.SignalMessage(path, interface, member)
    message.append(*args, signature=signature)
    bus.send_message(message)


def sender_part(sender):
    return sender[1:].replace(".", "_")


def described(trigger):
    """The trigger as a desktop shows it: "CTRL+SHIFT+v" is "Ctrl+Shift+V"."""
    if not trigger:
        return ""
    *mods, key = trigger.split("+")
    return "+".join([m.capitalize() for m in mods] + [key.upper() if len(key) == 1 else key])


class Request(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST)
    def Close(self):
        self.remove_from_connection()


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.portal = portal

    @dbus.service.method(SESSION)
    def Close(self):
        self.portal.log.append(["Close", str(self._object_path)])
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, version, refuse_bind, hold_bind, wrong):
        super().__init__(bus, PATH)
        self.bus = bus
        self.version = version
        self.refuse_bind = refuse_bind
        self.hold_bind = hold_bind
        self.wrong = wrong
        self.held = None
        self.log = []
        self.sessions = {}
        self.bound = {}
        self.bound_session = ""

    def request(self, sender, options, kind):
        token = str(options.get("handle_token", "t%d" % len(self.log)))
        path = "%s/request/%s/%s" % (PATH, sender_part(sender), token)
        self.log.append([kind, path])
        return Request(self.bus, path), path

    # The answer goes out before the call's reply, as it may from the real portal: a caller that
    # listens only once it has the request's path misses it.
    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        request, path = self.request(sender, options, "CreateSession")
        token = str(options.get("session_handle_token", "s"))
        session_path = "%s/session/%s/%s" % (PATH, sender_part(sender), token)
        self.sessions[session_path] = Session(self.bus, session_path, self)
        self.bound_session = session_path
        if self.wrong == "results:a(ss)":
            send_signal(self.bus, path, REQUEST, "Response", "ua(ss)", dbus.UInt32(0),
                        [("session_handle", session_path)])
        else:
            request.Response(dbus.UInt32(0), {"session_handle": dbus.String(session_path)})
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender=None):
        request, path = self.request(sender, options, "BindShortcuts")
        if self.refuse_bind:
            request.Response(dbus.UInt32(self.refuse_bind), dbus.Dictionary({}, signature="sv"))
            return dbus.ObjectPath(path)
        answer = []
        for shortcut_id, props in shortcuts:
            preferred = str(props.get("preferred_trigger", ""))
            self.bound[str(shortcut_id)] = {"description": str(props.get("description", "")),
                                            "preferred_trigger": preferred}
            answer.append((shortcut_id, {"description": props.get("description", ""),
                                         "trigger_description": dbus.String(described(preferred))}))
        self.bound_session = str(session)
        wrong = WRONG_ANSWERS.get(self.wrong)
        shortcuts = wrong(self.bound) if wrong else dbus.Array(answer, signature="(sa{sv})")
        self.held = lambda: request.Response(dbus.UInt32(0), {"shortcuts": shortcuts})
        if not self.hold_bind:
            self.AnswerBind()
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="osa{sv}")
    def ConfigureShortcuts(self, session, parent_window, options):
        self.log.append(["ConfigureShortcuts", str(session)])

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(REGISTRY, in_signature="sa{sv}")
    def Register(self, app_id, options):
        self.log.append(["Register", str(app_id)])

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version":
            return dbus.String(str(self.version)) if self.wrong == "version:s" else dbus.UInt32(self.version)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"version": dbus.UInt32(self.version)} if interface == SHORTCUTS else {}

    @dbus.service.method(TEST, in_signature="s")
    def Press(self, shortcut_id):
        self.Activated(dbus.ObjectPath(self.bound_session), shortcut_id, dbus.UInt64(0),
                       dbus.Dictionary({}, signature="sv"))

    @dbus.service.method(TEST)
    def AnswerBind(self):
        """Gives the answer to BindShortcuts that --hold-bind held back."""
        self.held()
        self.held = None

    @dbus.service.method(TEST, out_signature="s")
    def State(self):
        return json.dumps({"log": self.log, "bound": self.bound, "session": self.bound_session})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, default=2)
    parser.add_argument("--refuse-bind", type=int, default=0)
    parser.add_argument("--hold-bind", action="store_true")
    parser.add_argument("--wrong", choices=sorted(WRONG_ANSWERS))
    args = parser.parse_args()
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, args.version, args.refuse_bind, args.hold_bind, args.wrong)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *a: loop.quit())
    loop.run()
    del name


if __name__ == "__main__":
    main()
