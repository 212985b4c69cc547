#!/usr/bin/env bash
# Makes the wine prefix the Windows tests run in, once per build: wine's own fonts (a fresh
# prefix does not load them), windows that close at once without a window manager, and the null
# graphics driver, so no display is needed.
# Usage: make_wine_prefix.sh PREFIX win32|win64
set -euo pipefail
prefix=$1
arch=$2
[ -f "$prefix/.ready" ] && exit 0

if ! command -v wine >/dev/null; then
    echo "wine is not installed (./test installs it)" >&2
    exit 1
fi
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# As wine_run.sh runs the tests: a UTF-8 locale whatever the machine has.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wineboot --init
wineserver --wait
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || echo "fonts-wine is not installed" >&2
settings=$(mktemp --suffix=.reg)
trap 'rm -f "$settings"' EXIT
cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Graphics"="null"
REG
wine regedit /S "$(winepath -w "$settings")"
wineserver --wait
touch "$prefix/.ready"
echo "wine prefix ready: $prefix ($arch)"
