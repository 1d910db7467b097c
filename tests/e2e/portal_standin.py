# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts) on
the session bus, for tests: it answers through Request objects as the real portal does, keeps what a
program bound, and lets a test press a shortcut (the Activated signal) through a test interface.

Usage: portal_standin.py [--version N] [--refuse-bind CODE]
Prints "ready" once it owns its name. Runs with Debian's own python3 (python3-dbus, python3-gi)."""
import argparse
import json
import sys

import dbus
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
    def __init__(self, bus, version, refuse_bind):
        super().__init__(bus, PATH)
        self.bus = bus
        self.version = version
        self.refuse_bind = refuse_bind
        self.log = []
        self.sessions = {}
        self.bound = {}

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
        request.Response(dbus.UInt32(0), {"shortcuts": dbus.Array(answer, signature="(sa{sv})")})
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
            return dbus.UInt32(self.version)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"version": dbus.UInt32(self.version)} if interface == SHORTCUTS else {}

    @dbus.service.method(TEST, in_signature="s")
    def Press(self, shortcut_id):
        self.Activated(dbus.ObjectPath(self.bound_session), shortcut_id, dbus.UInt64(0),
                       dbus.Dictionary({}, signature="sv"))

    @dbus.service.method(TEST, out_signature="s")
    def State(self):
        return json.dumps({"log": self.log, "bound": self.bound})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, default=2)
    parser.add_argument("--refuse-bind", type=int, default=0)
    args = parser.parse_args()
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, args.version, args.refuse_bind)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *a: loop.quit())
    loop.run()
    del name


if __name__ == "__main__":
    main()
