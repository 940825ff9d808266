#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack and checks it: the dependency fields
# (Qt's exact ABI, the translations, what the shared-library scan finds, the recommendations),
# that it holds exactly the files of `cmake --install` in Debian's form, that the program
# unpacked from it with dpkg -x starts, and that lintian finds no error or warning but about the
# licence. Without lintian it ends as skipped (77) after the other checks.
#
#   check_deb.sh BUILD_DIR VERSION PROGRAM
set -euo pipefail
build=${1:?usage: check_deb.sh BUILD_DIR VERSION PROGRAM}
version=${2:?usage: check_deb.sh BUILD_DIR VERSION PROGRAM}
program=${3:?usage: check_deb.sh BUILD_DIR VERSION PROGRAM}
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$scratch/out/tintalo_$version-1_amd64.deb
[ -f "$deb" ] || { ls "$scratch/out" >&2; fail "no $(basename "$deb")"; }

# Fields. The Qt ABI is the one the package manager gives for the Qt core library that the built
# program loads.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tintalo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
qt_core=$(ldd "$program" | awk '$1 == "libQt6Core.so.6" { print $3 }')
[ -n "$qt_core" ] || fail "the program loads no libQt6Core.so.6"
owner=$(dpkg -S "$(readlink -f "$qt_core")" | cut -d: -f1)
abi=$(dpkg-query -W -f='${Provides}' "$owner" | grep -o 'qt6-base-abi (= [^)]*)') ||
    fail "$owner provides no qt6-base-abi"
depends=", $(field Depends),"
recommends=", $(field Recommends),"
for dep in "$abi" qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    # A dependency, optionally with a version, between commas.
    grep -qF ", $dep," <<<"$depends" || grep -qF ", $dep (" <<<"$depends" ||
        fail "Depends lacks $dep: $depends"
done
for dep in fonts-liberation2 qt6-wayland; do
    grep -qF ", $dep," <<<"$recommends" || fail "Recommends lacks $dep: $recommends"
    ! grep -qF " $dep" <<<"$depends" || fail "$dep is a hard dependency: $depends"
done

# Files: those of cmake --install into /usr, with the manual page and the release notes
# compressed, and the package's change log and lintian overrides beside them.
DESTDIR=$scratch/install cmake --install "$build" --prefix /usr >/dev/null ||
    fail "cmake --install"
(cd "$scratch/install" && find . ! -type d) | sed -e 's|^\./||' \
    -e 's|^usr/share/man/man1/tintalo\.1$|&.gz|' -e 's|^usr/share/doc/tintalo/NEWS$|&.gz|' \
    >"$scratch/expected"
printf '%s\n' usr/share/doc/tintalo/changelog.Debian.gz usr/share/lintian/overrides/tintalo \
    >>"$scratch/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$scratch/packed"
sort -o "$scratch/expected" "$scratch/expected"
diff -u "$scratch/expected" "$scratch/packed" >&2 ||
    fail "the package's files differ from the installed ones"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' >&2 ||
    fail "files not owned by root"

# The unpacked program starts from its place and names its version.
dpkg -x "$deb" "$scratch/root"
out=$("$scratch/root/usr/bin/tintalo" --version 2>&1) || fail "tintalo --version: $out"
[ "$out" = "Korvanet Tintalo $version" ] || fail "tintalo --version printed: $out"
zcat "$scratch/root/usr/share/doc/tintalo/changelog.Debian.gz" | head -1 |
    grep -qF "tintalo ($version-1)" || fail "the change log does not start with this version"

if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed"
    exit 77
fi
report=$(lintian "$deb" 2>&1 | grep -E '^[EW]: ' || true)
unexpected=$(grep -vE '^[EW]: tintalo: [a-z-]*licen[cs]e' <<<"$report" || true)
[ -z "$unexpected" ] || { echo "$report" >&2; fail "lintian: $unexpected"; }
echo ok
