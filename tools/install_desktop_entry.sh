#!/usr/bin/env bash
# Puts the launcher installed in FOLDER into the user's application menu: a desktop entry that
# starts FOLDER/Reravodidaroz by its absolute path, in $XDG_DATA_HOME/applications (by default
# ~/.local/share/applications), and its icon in the hicolor theme there. Run again for another
# folder, it moves the entry there. Usage: install_desktop_entry.sh FOLDER
set -euo pipefail
folder=$(cd "$1" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$folder/share/applications/reravodidaroz.desktop
icon=$folder/share/icons/hicolor/32x32/apps/reravodidaroz.png

# The program's path as one quoted argument of Exec: inside the quotes \, ", ` and $ are
# escaped with a backslash and % is written %%. (desktop-file-install then doubles each
# backslash, as every value of the file wants.)
argument=$folder/Reravodidaroz
argument=${argument//\\/\\\\}
argument=${argument//\"/\\\"}
argument=${argument//\`/\\\`}
argument=${argument//\$/\\\$}
argument=${argument//%/%%}

mkdir -p "$data/applications"
desktop-file-install --dir="$data/applications" --set-key=Exec --set-value="\"$argument\"" \
    "$entry"
xdg-icon-resource install --mode user --novendor --context apps --size 32 "$icon" reravodidaroz
# Menus that do not watch the folder read it again.
xdg-desktop-menu forceupdate --mode user 2>/dev/null || true
echo "In the application menu: $data/applications/reravodidaroz.desktop"
