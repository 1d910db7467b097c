#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a private X session: Xvfb (1024 x 768) with openbox as window manager and
# trayer as tray host, on a display number of its own so that tests can run side by side.
# Usage: xsession.sh [--no-tray] [--no-wm] [--wm NAME] [--session-bus] [--top-bar <x11_top_bar program>] command args...
# --wm chooses the window manager: openbox (the default), xfwm4, mutter, metacity or kwin; all but
# openbox get a private D-Bus session bus and configuration folder of their own.
# --session-bus runs the command on a private D-Bus session bus, which the accessibility bridge needs.
# --top-bar starts a dock along the top that reserves 40 pixels, as a desktop's top bar does, and
# waits until the window manager has taken them out of the work area.
set -u
tray=1
wm=1
wm_name=openbox
bus=0
top_bar=
while [ $# -gt 0 ]; do
    case "$1" in
    --no-tray) tray=0; shift ;;
    --no-wm) wm=0; shift ;;
    --wm) wm_name=$2; shift 2 ;;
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

# Waits until a window manager owns the screen: _NET_SUPPORTING_WM_CHECK names a window that names
# itself the same way (a stale property left by an earlier manager does not).
wait_for_wm_check() {
    local check own
    for _ in $(seq 1200); do
        kill -0 "$wm_pid" 2>/dev/null || return 1
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
        if [ -n "$check" ]; then
            own=$(xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
            [ "$own" = "$check" ] && return 0
        fi
        sleep 0.05
    done
    return 1
}

# The managers other than openbox keep settings in the user's configuration and talk on a session bus;
# each run gets its own of both, so that runs never meet and the user's own desktop is never read.
start_private_wm() {
    mkdir -p "$workdir/wm-config"
    dbus-daemon --session --nofork --print-address=4 4>"$workdir/wm-bus" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do
        [ -s "$workdir/wm-bus" ] && break
        sleep 0.05
    done
    [ -s "$workdir/wm-bus" ] || { echo "the window manager's session bus did not start"; exit 1; }
    env DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$workdir/wm-bus")" XDG_CONFIG_HOME="$workdir/wm-config" \
        XDG_CACHE_HOME="$workdir/wm-cache" XDG_DATA_HOME="$workdir/wm-data" GSETTINGS_BACKEND=memory \
        KWIN_COMPOSE=N NO_AT_BRIDGE=1 GTK_A11Y=none QT_ACCESSIBILITY=0 "$@" >"$workdir/wm.log" 2>&1 &
    wm_pid=$!
    pids+=($!)
    wait_for_wm_check || { echo "$wm_name did not take over the screen:"; cat "$workdir/wm.log"; exit 1; }
}

if [ $wm -eq 1 ] && [ "$wm_name" != openbox ]; then
    case "$wm_name" in
    xfwm4) start_private_wm xfwm4 --replace --compositor=off ;;
    mutter) start_private_wm mutter --x11 --replace --sm-disable ;;
    metacity) start_private_wm metacity --replace --sm-disable --no-composite ;;
    kwin) start_private_wm kwin_x11 --replace ;;
    *) echo "unknown window manager: $wm_name"; exit 1 ;;
    esac
elif [ $wm -eq 1 ]; then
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
