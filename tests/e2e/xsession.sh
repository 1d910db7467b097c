#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a private X session: Xvfb (1024 x 768) with openbox as window manager and
# trayer as tray host, on a display number of its own so that tests can run side by side.
# Usage: xsession.sh [--no-tray] [--no-wm] [--session-bus] [--top-bar <x11_top_bar program>] command args...
# --session-bus runs the command on a private D-Bus session bus, which the accessibility bridge needs.
# --top-bar starts a dock along the top that reserves 40 pixels, as a desktop's top bar does, and
# waits until the window manager has taken them out of the work area.
set -u
tray=1
wm=1
bus=0
top_bar=
while [ $# -gt 0 ]; do
    case "$1" in
    --no-tray) tray=0; shift ;;
    --no-wm) wm=0; shift ;;
    --session-bus) bus=1; shift ;;
    --top-bar) top_bar=$2; shift 2 ;;
    *) break ;;
    esac
done

workdir=$(mktemp -d)
pids=()
wm_pid=
cleanup() {
    # A window manager that went away mid-test explains failures that follow; say so.
    if [ -n "$wm_pid" ] && ! kill -0 "$wm_pid" 2>/dev/null; then
        wait "$wm_pid"
        echo "xsession: the window manager exited early (status $?); its output:"
        cat "$workdir/wm.log"
        echo "xsession: the X server's output:"
        cat "$workdir/xvfb.log"
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

# -noreset: by default the server resets when its last client leaves, and a client connecting during
# the reset is refused; the probes below come and go before the window manager is in.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.05
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start"; cat "$workdir/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$workdir/display")"
# The server names its display once it listens; wait until it answers.
for _ in $(seq 600); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.05
done
xprop -root >/dev/null 2>&1 || { echo "the X server on $DISPLAY does not answer"; cat "$workdir/xvfb.log"; exit 1; }
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

if [ $wm -eq 1 ]; then
    # openbox runs its start-up command once it has taken over the windows already there, just
    # before it starts handling requests; clients mapped earlier (while it still loads its theme and
    # lists what it supports) could have their map requests go unanswered, so wait for that moment.
    openbox --sm-disable --startup "touch $workdir/wm-ready" >"$workdir/wm.log" 2>&1 &
    wm_pid=$!
    pids+=($!)
    for _ in $(seq 600); do
        [ -e "$workdir/wm-ready" ] && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$wm_pid" 2>/dev/null || { echo "the window manager did not start:"; cat "$workdir/wm.log"; exit 1; }
    [ -e "$workdir/wm-ready" ] || { echo "the window manager did not finish starting:"; cat "$workdir/wm.log"; exit 1; }
fi
if [ $tray -eq 1 ]; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 --SetDockType true >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root 2>/dev/null | grep -q '_NET_SYSTEM_TRAY_S0' && break
        xdotool search --class trayer >/dev/null 2>&1 && break
        sleep 0.05
    done
fi
if [ -n "$top_bar" ]; then
    "$top_bar" 40 &
    pids+=($!)
    for _ in $(seq 600); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 40, 1024, 728' && break
        sleep 0.05
    done
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 40, 1024, 728' ||
        { echo "the window manager did not reserve the top bar: $(xprop -root _NET_WORKAREA 2>&1)"; exit 1; }
fi

if [ $bus -eq 1 ]; then
    dbus-run-session -- "$@"
else
    "$@"
fi
