#!/usr/bin/env bash
# Installs the build into a fresh folder and checks that the program, its guide, the desktop
# entry and the icon land where users and desktops look for them.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install "$1" --prefix "$folder" >/dev/null
status=0
for file in Reravodidaroz Reravodidaroz.txt share/applications/reravodidaroz.desktop \
    share/icons/hicolor/32x32/apps/reravodidaroz.png; do
    if [ -f "$folder/$file" ]; then echo "installed: $file"; else echo "MISSING: $file"; status=1; fi
done
[ -x "$folder/Reravodidaroz" ] || { echo "Reravodidaroz is not executable"; status=1; }
grep -q '^Exec=Reravodidaroz$' "$folder/share/applications/reravodidaroz.desktop" || status=1
grep -q '^Icon=reravodidaroz$' "$folder/share/applications/reravodidaroz.desktop" || status=1
exit $status
