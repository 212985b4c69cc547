#!/usr/bin/env bash
# ./run's menu entry: installed for a folder whose name holds characters a desktop entry must
# escape, it passes desktop-file-validate and its Exec reads back as that folder's program; made
# again for another folder, it moves there. Usage: check_desktop_entry.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
for tool in desktop-file-install desktop-file-validate xdg-icon-resource; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is missing (desktop-file-utils, xdg-utils; ./test installs them)"
        [ -n "${CI:-}" ] && exit 1
        exit 77
    fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data
entry=$XDG_DATA_HOME/applications/reravodidaroz.desktop

# The program Exec names, after the file's own escapes and those of a quoted argument.
exec_program() {
    sed -n 's/^Exec=//p' "$entry" | awk '{
        value = ""                                   # the file: \\ stands for \
        for (i = 1; i <= length($0); i++) {
            c = substr($0, i, 1)
            if (c == "\\") { i++; c = substr($0, i, 1) }
            value = value c
        }
        if (substr(value, 1, 1) != "\"" || substr(value, length(value), 1) != "\"") exit 1
        out = ""                                     # the argument: \x stands for x, %% for %
        for (i = 2; i < length(value); i++) {
            c = substr(value, i, 1)
            if (c == "\\") { i++; c = substr(value, i, 1) }
            else if (c == "%") { i++ }
            out = out c
        }
        printf "%s", out
    }'
}

status=0
for folder in "$tmp/My \$Games \"50%\" \`it's\`" "$tmp/Other Folder"; do
    mkdir -p "$folder"
    cmake --install "$build" --prefix "$folder" >/dev/null
    bash "$source/tools/install_desktop_entry.sh" "$folder" >/dev/null
    desktop-file-validate "$entry" || status=1
    program=$(exec_program)
    if [ "$program" = "$folder/Reravodidaroz" ]; then
        echo "Exec names $program"
    else
        echo "Exec names [$program], not [$folder/Reravodidaroz]"
        status=1
    fi
    [ -x "$program" ] || { echo "no program at $program"; status=1; }
    [ -f "$XDG_DATA_HOME/icons/hicolor/32x32/apps/reravodidaroz.png" ] ||
        { echo "no icon"; status=1; }
done
entries=$(find "$XDG_DATA_HOME/applications" -name '*.desktop' | wc -l)
[ "$entries" -eq 1 ] || { echo "$entries entries, not one"; status=1; }
exit $status
