# SPDX-License-Identifier: GPL-3.0-or-later
"""Another program on the session bus posing as the shortcuts portal without owning its name: it sends
what a program's portal session listens to, on the paths the portal would use.

Usage: bus_intruder.py response REQUEST_PATH   a Response of the wrong type on a pending request
       bus_intruder.py signals SESSION_PATH    Activated of "quick-note", ShortcutsChanged of the wrong type
Returns once the bus has routed them, so that what a test does next reaches the program after them.
Runs with Debian's own python3 (python3-dbus)."""
import sys

import dbus

from portal_standin import PATH, REQUEST, SHORTCUTS, send_signal


def main():
    what, path = sys.argv[1:3]
    bus = dbus.SessionBus()
    if what == "response":
        send_signal(bus, path, REQUEST, "Response", "uas", dbus.UInt32(0), ["/spoofed"])
    elif what == "signals":
        send_signal(bus, PATH, SHORTCUTS, "Activated", "osta{sv}", dbus.ObjectPath(path), "quick-note",
                    dbus.UInt64(0), dbus.Dictionary({}, signature="sv"))
        send_signal(bus, PATH, SHORTCUTS, "ShortcutsChanged", "oa(ss)", dbus.ObjectPath(path),
                    dbus.Array([("quick-note", "F10")], signature="(ss)"))
    else:
        sys.exit(__doc__)
    # The bus handles each connection's messages in order: once it answers this, the signals were routed.
    bus.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", "", ())


if __name__ == "__main__":
    main()
