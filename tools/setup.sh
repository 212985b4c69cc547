# Sourced by ./run, ./test, ./build-windows and bench/run: installs what is missing from Debian's
# archive, then configures and builds.

# Packages that must be present; callers add their own before calling ensure_packages.
# The X11 desktops' startup notification and Wayland's activation token tell the desktop whose
# click started the emulator.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libicu-dev fontconfig fonts-dejavu-core
    libstartup-notification0-dev libxcb1-dev libwayland-dev wayland-protocols qt6-base-private-dev)
# ./run puts the launcher into the application menu with the freedesktop tools.
DESKTOP_PACKAGES=(desktop-file-utils xdg-utils)
# The tests: a header-only framework that builds with both compilers, Python for the source
# checks, the menu tools ./run uses, the font sets the Qt tests also run under (see
# tests/qt/CMakeLists.txt), and for the tests on real desktops (tests/desktop) a display server,
# a window manager that guards the focus and input through the server, and a headless Wayland
# compositor with Qt's Wayland platform; strace fails the system calls of an options save one by
# one (tests/platform/options_fault_sweep_unix.cpp).
TEST_PACKAGES=(doctest-dev python3 "${DESKTOP_PACKAGES[@]}"
    fonts-liberation2 fonts-urw-base35 fonts-noto-mono fonts-droid-fallback fonts-tlwg-loma-ttf
    xvfb x11-utils metacity libxcb-xtest0-dev sway qt6-wayland strace dbus-daemon at-spi2-core)
# The Windows program, 32-bit, cross-built with MinGW-w64; its tests run under 32-bit wine with
# wine's own fonts.
# Both thread models: cmake/mingw-common.cmake takes the one whose runtime runs on Windows XP with
# this Debian's GCC (win32 with Debian 12's, posix with Debian 13's).
WINDOWS_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-i686-win32 g++-mingw-w64-i686-posix)
WINDOWS_TEST_PACKAGES=(doctest-dev wine wine32:i386 fonts-wine)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # 32-bit packages need their architecture known first.
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
        ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# build_project DIR TYPE [CMAKE OPTIONS...]
# A build folder made with other options or another toolchain (CMake keeps the compilers of the
# first configuration whatever it is told later) is made anew.
build_project() {
    local dir=$1 build_type=$2
    shift 2
    local stamp
    stamp="$build_type $* $(cat cmake/*.cmake | sha1sum)"
    if [ -d "$dir" ] && [ "$(cat "$dir/.configured-with" 2>/dev/null)" != "$stamp" ]; then
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
    printf '%s' "$stamp" >"$dir/.configured-with"
    cmake --build "$dir"
}
