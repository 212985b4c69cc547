#!/usr/bin/env bash
# The launcher's rules and the text helpers under them stay free of any toolkit and of the
# system: no file of the core includes a Qt or a Windows header, and the rules meet the system
# through system/ alone: from platform/ they use only what computes without reaching it (the
# collator, the path separator, the command line's syntax). The portable half of platform/ (the
# interfaces, and the files named for no system) includes no system's header at all, so that it
# builds and is tested on both.
# Usage: check_core_headers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
toolkit_or_windows='(Q[A-Za-z]*|qt[a-z]*\.h|windows\.h|win[a-z]*\.h|shellapi\.h|commctrl\.h|objbase\.h|shlwapi\.h)'
posix='(unistd\.h|fcntl\.h|dirent\.h|pwd\.h|grp\.h|spawn\.h|sys/[a-z_]+\.h|unicode/[a-z_]+\.h)'
status=0
if grep -n -E "^\s*#\s*include\s*[<\"]$toolkit_or_windows[>\"]" \
    -r text form catalogue launcher about system; then
    echo "the core includes a toolkit or system header (above)"
    status=1
fi
computing='platform/(collation|path_separator|program_start/command_line)\.h'
if grep -n -E '^\s*#\s*include\s*"platform/' -r form catalogue launcher about |
    grep -v -E "\"$computing\""; then
    echo "the core reaches platform/ past system/ (above)"
    status=1
fi
mapfile -t portable < <(find platform -name '*.h' -o -name '*.cpp' |
    grep -v -E '(_unix|_x11|_wayland|_win)\.(h|cpp)$|/win_[a-z_]+\.(h|cpp)$' | sort)
if grep -n -E "^\s*#\s*include\s*[<\"]($toolkit_or_windows|$posix)[>\"]" "${portable[@]}"; then
    echo "portable code in platform/ includes a toolkit or system header (above)"
    status=1
fi
[ $status -eq 0 ] || exit 1
echo "text/, form/, catalogue/, launcher/, about/ and system/ include no Qt or Windows header;"
echo "only system/ reaches platform/'s adapters;"
echo "the portable code of platform/ (${#portable[@]} files) includes no system's header"
