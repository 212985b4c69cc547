#!/usr/bin/env bash
# Builds the Windows adapters and their tests with the MinGW cross-compiler and runs them under
# wine. Usage: run_windows_tests.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
out=$build/windows
mkdir -p "$out"

cxx=x86_64-w64-mingw32-g++-posix
windres=x86_64-w64-mingw32-windres
missing=()
for tool in "$cxx" "$windres" wine; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "##################################################################"
    echo "WINDOWS ADAPTER TESTS NOT RUN: missing ${missing[*]}"
    echo "Install g++-mingw-w64-x86-64-posix and wine (./test does)."
    echo "##################################################################"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

flags=(-std=c++20 -O1 -Wall -Wextra -Werror -static -I"$src/platform")
"$cxx" "${flags[@]}" -municode "$src/tests/win/win_adapters_test.cpp" \
    "$src/platform/win32_api.cpp" -o "$out/win_adapters_test.exe" -lversion -lshell32
"$cxx" "${flags[@]}" -municode "$src/tests/win/win_recorder.cpp" -o "$out/win_recorder.exe"
"$windres" --preprocessor="$cxx" --preprocessor-arg=-E --preprocessor-arg=-xc \
    --preprocessor-arg=-DRC_INVOKED "$build/generated/Reravodidaroz.rc" -O coff \
    -o "$out/version.o"
"$cxx" "${flags[@]}" "$src/tests/win/version_probe.cpp" "$out/version.o" \
    -o "$out/version_probe.exe"

# The Qt-facing Windows adapters must at least compile for Windows against Qt's headers.
qt=$(pkg-config --variable=includedir Qt6Core 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
for file in dir_listing_win short_path_win process_start_win shell_open_win; do
    "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-attributes -I"$src/platform" \
        -I"$build/generated" -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" "$src/platform/$file.cpp"
done

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
unset DISPLAY
wine "$out/win_adapters_test.exe"
