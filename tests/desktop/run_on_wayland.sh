#!/usr/bin/env bash
# Runs a test program on a Wayland compositor of its own (sway, headless), which focuses no
# window of the app_id "probe" when it appears but one that brings an activation token:
# run_on_wayland.sh PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "$0")/servers.sh"
# The compositor, run as nobody, must reach its configuration and folder through it.
chmod 755 "$state"

# sway will not run as root: there it runs as nobody, whose socket root may still use.
# Where nobody may not even start a program (no one but root may enter /, as in a system unpacked
# into a folder of mode 0700), the test is left out with the reason.
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    as_compositor=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if ! "${as_compositor[@]}" sway --version >/dev/null 2>&1; then
        echo "skipped: user 65534 (nobody), whom sway runs as, cannot start it here:"
        "${as_compositor[@]}" sway --version 2>&1 | head -n 3 || true
        exit 77
    fi
fi
mkdir -m 700 "$state/compositor" "$state/client"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$state/compositor"
cat >"$state/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland disable
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
no_focus [app_id="probe"]
focus_on_window_activation focus
CONF
chmod 644 "$state/sway.conf"
env -i PATH="$PATH" HOME="$state/compositor" XDG_RUNTIME_DIR="$state/compositor" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_compositor[@]}" sway -c "$state/sway.conf" >"$state/sway.log" 2>&1 &
pids+=($!)
socket=
ipc=
for _ in $(seq 1000); do
    socket=$(find "$state/compositor" -maxdepth 1 -type s -name 'wayland-*' | head -n1)
    ipc=$(find "$state/compositor" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$state/sway.log"; exit 1; }
    sleep 0.01
done
[ -n "$socket" ] && [ -n "$ipc" ] || { cat "$state/sway.log"; exit 1; }
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR="$state/client"
# An output the compositor could not give a picture to (no shared memory for its buffers: a
# /dev/shm its user may not write) is left powered off, and no window is then shown or clicked:
# left out with what sway said.
for _ in $(seq 1000); do
    swaymsg -r -t get_outputs | grep -q '"name": "HEADLESS-1"' && break
    sleep 0.01
done
if swaymsg -r -t get_outputs | grep -qE '"(power|dpms)": false'; then
    echo "skipped: sway made no output here, so no window can be shown or clicked:"
    grep -F '[ERROR]' "$state/sway.log" | sort -u | head -n 5 || true
    if [ ${#as_compositor[@]} -gt 0 ] && ! "${as_compositor[@]}" test -w /dev/shm; then
        echo "user 65534 (nobody), whom sway runs as, may not make shared memory in /dev/shm"
    fi
    exit 77
fi
unset DISPLAY
# Qt's own window frame would stand between the window's place and its widgets.
QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$@"
