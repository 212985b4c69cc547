#!/usr/bin/env bash
# The launcher's rules and the text helpers under them stay free of any toolkit and of the
# system: no file of the core includes a Qt or a Windows header.
# Usage: check_core_headers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if grep -n -E '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt[a-z]*\.h|windows\.h|win[a-z]*\.h|shellapi\.h|commctrl\.h)[>"]' \
    -r text form catalogue launcher about; then
    echo "the core includes a toolkit or system header (above)"
    exit 1
fi
echo "text/, form/, catalogue/, launcher/ and about/ include no Qt or Windows header"
