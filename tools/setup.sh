# Sourced by ./run and ./test: installs what is missing from Debian's archive, then configures and
# builds the project in build/.

# Packages that must be present; callers add their own before calling ensure_packages.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fontconfig fonts-dejavu-core)
# The Windows adapters are cross-compiled and tested under wine.
WINDOWS_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# build_project DIR TYPE [CMAKE OPTIONS...]
build_project() {
    local dir=$1 build_type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
    cmake --build "$dir"
}
