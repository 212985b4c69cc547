#!/usr/bin/env bash
# Runs a test program on a display server of its own (Xvfb) with a window manager of its own
# (metacity), or with none: run_on_x11.sh metacity|none PROGRAM [ARGS...]
set -euo pipefail
manager=$1
shift
source "$(dirname "$0")/servers.sh"

# The server picks a free display and writes its number once it takes connections.
# It keeps running when its last client leaves (-noreset): reset, it would refuse the window
# manager's connection for a moment after the check below had let go of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$state/display" \
    2>"$state/xvfb.log" &
pids+=($!)
for _ in $(seq 1000); do
    [ -s "$state/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$state/xvfb.log"; exit 1; }
    sleep 0.01
done
export DISPLAY=":$(head -n1 "$state/display")"

if [ "$manager" != none ]; then
    # A home of its own, so the window manager reads no one's settings and writes nowhere else.
    HOME="$state" XDG_CONFIG_HOME="$state/config" "$manager" --sm-disable >"$state/wm.log" 2>&1 &
    pids+=($!)
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "${pids[1]}" 2>/dev/null || { cat "$state/wm.log"; exit 1; }
        sleep 0.01
    done
fi
RERAVODIDAROZ_X11_WM=$manager QT_QPA_PLATFORM=xcb "$@"
