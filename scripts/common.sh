# Shared by start.sh and test.sh: install missing Debian packages, configure and build.
# Sourced, not run.

# Debian packages the program needs to build and run (qt6-wayland: natively on a Wayland desktop;
# the Wayland window's own needs are built from qt6-base-private-dev and the headers of
# libwayland-dev; nlohmann-json3-dev: headers alone, the JSON of design-token files, for Linux
# and Windows alike).
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n
    fonts-liberation2 libxcb1-dev qt6-wayland qt6-base-private-dev
    libwayland-dev nlohmann-json3-dev)
# A virtual X display and a screenshot tool, for machines without a display.
DISPLAY_PACKAGES=(xvfb xauth xdotool imagemagick)
# Everything the tests and benchmarks use beyond that (nodejs, with its npm: the comparisons
# with a JavaScript colour library).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-xserver-utils
    imagemagick dbus dbus-bin clang libclang-rt-14-dev desktop-file-utils appstream libqt6svg6
    x11-utils libx11-dev libxdamage-dev libxfixes-dev valgrind weston wl-clipboard mutter
    groff-base at-spi2-core python3 python3-pyatspi openbox gimp-data nodejs xwayland)
# The Windows build: the mingw-w64 cross compiler (POSIX threads), wine to run its tests,
# GoogleTest's source to build it for Windows, the tools that draw and read the program icon,
# the pictures and the resources, and the X libraries that wine's X11 driver loads when it
# finds them (monitors, pointer input, cursors, clipboard, drawing).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest librsvg2-bin icoutils
    imagemagick libxrandr2 libxinerama1 libxi6 libxcursor1 libxfixes3 libxrender1)
# The release packages: CPack's scan of the Debian package's shared libraries (dpkg-dev, file)
# and the checks of the Debian package and the Windows zip (lintian, unzip).
TEST_PACKAGES+=(dpkg-dev file lintian unzip)

ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '%s\n' "$*" >&2; }

# Installs those of the given packages that are not installed yet: as root directly, else through
# sudo. Without either it names the missing packages and the command that installs them.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            say "Es fehlen Debian-Pakete: ${missing[*]}"
            say "Bitte als root installieren:"
            say "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
            exit 1
        fi
        sudo=(sudo)
    fi
    say "Installiere fehlende Pakete: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
}

# Configures the build folder of a preset of CMakePresets.json (build/PRESET) and builds what is
# out of date there: every target, or the given ones. Configuring every time lets a changed
# preset reach an existing folder.
build() {
    local preset=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    (cd "$ROOT_DIR" && cmake --preset "$preset" --log-level=NOTICE >&2 &&
        cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}" >&2)
}
