#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a private Wayland session: headless mutter (one 1024 x 768 monitor) with its
# Xwayland, on a private D-Bus session bus, as a desktop of today starts it. The command sees
# WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY and XAUTHORITY of the Xwayland server, and
# DBUS_SESSION_BUS_ADDRESS; QT_QPA_PLATFORM is unset, as nobody chose a platform.
# Usage: waylandsession.sh command args...
# Re-runs itself in a mount namespace of its own: mutter insists on a world-writable
# /tmp/.X11-unix, which a private one gives without touching the machine's.
set -u
if [ -z "${MEMVARA_WAYLAND_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "waylandsession.sh: runs as root (a private mount namespace for /tmp/.X11-unix)"
        exit 1
    fi
    MEMVARA_WAYLAND_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi
# A machine where no X server ran yet has no mount point: made as an X server makes it.
mkdir -p -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix || { echo "cannot mount a private /tmp/.X11-unix"; exit 1; }

workdir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

# A bus that starts only the accessibility bus and dconf on demand: a desktop portal installed on the
# machine must not stand in for the one each test starts, or is missing on purpose.
mkdir -p "$workdir/services"
for service in org.a11y.Bus ca.desrt.dconf; do
    [ -e "/usr/share/dbus-1/services/$service.service" ] &&
        ln -s "/usr/share/dbus-1/services/$service.service" "$workdir/services/"
done
cat >"$workdir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$workdir/bus</listen>
  <servicedir>$workdir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$workdir/bus.conf" --nofork --print-address=3 3>"$workdir/bus-address" 2>"$workdir/bus.log" &
pids+=($!)
for _ in $(seq 200); do
    [ -s "$workdir/bus-address" ] && break
    sleep 0.05
done
[ -s "$workdir/bus-address" ] || { echo "the session bus did not start"; cat "$workdir/bus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/bus"

display_name="memvara-wayland-$$"
mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display="$display_name" \
    >"$workdir/mutter.log" 2>&1 &
mutter_pid=$!
pids+=($mutter_pid)
# The log names the Xwayland display once mutter listens; the Wayland socket comes first.
x_display=
for _ in $(seq 1200); do
    kill -0 "$mutter_pid" 2>/dev/null || break
    x_display=$(grep -o 'X11 display :[0-9]*' "$workdir/mutter.log" | head -1 | sed 's/.*://')
    [ -n "$x_display" ] && [ -S "$XDG_RUNTIME_DIR/$display_name" ] && break
    sleep 0.05
done
if [ -z "$x_display" ] || [ ! -S "$XDG_RUNTIME_DIR/$display_name" ]; then
    echo "mutter did not start a Wayland session with Xwayland:"
    cat "$workdir/mutter.log"
    exit 1
fi
export WAYLAND_DISPLAY="$display_name"
export XDG_SESSION_TYPE=wayland
export DISPLAY=":$x_display"
for _ in $(seq 600); do
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
    [ -n "$XAUTHORITY" ] && export XAUTHORITY && xprop -root >/dev/null 2>&1 && break
    sleep 0.05
done
xprop -root >/dev/null 2>&1 || { echo "Xwayland on $DISPLAY does not answer"; cat "$workdir/mutter.log"; exit 1; }

"$@"
status=$?
# A compositor that went away mid-test explains failures that follow; say so.
if [ $status -ne 0 ] && ! kill -0 "$mutter_pid" 2>/dev/null; then
    echo "waylandsession: mutter exited early; its output:"
    cat "$workdir/mutter.log"
fi
exit $status
