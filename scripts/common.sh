# Shared by start.sh and test.sh: install missing Debian packages, configure and build.
# Sourced, not run.

# Debian packages the program needs to build and run.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2
    libxcb1-dev)
# A virtual X display and a screenshot tool, for machines without a display.
DISPLAY_PACKAGES=(xvfb xauth xdotool imagemagick)
# Everything the tests and benchmarks use beyond that.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-xserver-utils
    imagemagick dbus dbus-bin clang libclang-rt-14-dev desktop-file-utils appstream libqt6svg6
    x11-utils libx11-dev libxdamage-dev libxfixes-dev valgrind openbox)

ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '%s\n' "$*" >&2; }

# Installs those of the given packages that are not installed yet.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installiere fehlende Pakete: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
}

# Configures BUILD_DIR once (later runs reuse it) and builds what is out of date.
build() {
    local build_dir=$1
    shift
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT_DIR" -B "$build_dir" "$@" >&2
    fi
    cmake --build "$build_dir" -j"$(nproc)" >&2
}
