#!/usr/bin/env bash
# The desktop entry and the metainfo pass their validators, and an installation into a
# temporary DESTDIR puts the program, the entry, the metainfo, the icon (scalable and in pixel
# sizes), the manual page, the copyright and the release notes in their standard places,
# consistent with each other.
#
#   check_desktop_files.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=${1:?usage: check_desktop_files.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check_desktop_files.sh SOURCE_DIR BUILD_DIR}
id=de.korvanet.Tintalo
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$src/data/$id.desktop" || fail "desktop-file-validate"
# Pedantic, and clean but for the one hint we keep: the id has capitals, as the desktop entry's
# file name and the Wayland application id that users and desktops already know.
report=$(appstreamcli validate --pedantic --no-net "$build/data/$id.metainfo.xml" 2>&1) ||
    { echo "$report" >&2; fail "appstreamcli validate"; }
unexpected=$(echo "$report" | grep -E '^[EWIP]:' | grep -v 'cid-contains-uppercase-letter' || true)
[ -z "$unexpected" ] || { echo "$report" >&2; fail "appstreamcli validate --pedantic: $unexpected"; }

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 || { cat "$dest.log" >&2; rm -f "$dest.log"; fail "cmake --install"; }
rm -f "$dest.log"
for file in bin/tintalo share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/tintalo.1 \
    share/doc/tintalo/copyright share/doc/tintalo/NEWS; do
    [ -f "$dest/usr/$file" ] || fail "not installed: $file"
done
# The icon in the theme's pixel sizes, each picture as large as its folder says.
for size in 16 24 32 48 64 96 128 256; do
    png=$dest/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || fail "not installed: the ${size}-pixel icon"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] ||
        fail "the icon in ${size}x$size is $(identify -format '%wx%h' "$png")"
done
[ -x "$dest/usr/bin/tintalo" ] || fail "the program is not executable"

# The entry starts the installed program and names the installed icon.
entry=$dest/usr/share/applications/$id.desktop
grep -qx "Exec=tintalo" "$entry" || fail "Exec does not start the installed program"
grep -qx "Icon=$id" "$entry" || fail "Icon does not name the installed icon"
grep -qx "Name=Korvanet Tintalo" "$entry" || fail "Name is not the application title"
# The manual page formats without a warning and names the version of the program.
page=$dest/usr/share/man/man1/tintalo.1
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff cannot format the manual page"
[ -z "$warnings" ] || fail "manual page: $warnings"
grep -q '"Korvanet Tintalo [0-9][0-9.]*"' "$page" || fail "the manual page names no version"
! grep -qP '[^\x00-\x7F]' "$page" || fail "the manual page holds characters that are not escaped"
# It tells where the palettes are as the help does: beside a portable copy, else in the
# user's configuration folder, wherever XDG_CONFIG_HOME puts it.
text=$(groff -man -Tutf8 "$page" 2>/dev/null | col -b)
for words in "tragbare Kopie" "installiertes Programm" '$XDG_CONFIG_HOME/tintalo/tintalo.ini'; do
    [[ $(tr -s ' \n' '  ' <<<"$text") == *"$words"* ]] || fail "the manual page does not say '$words'"
done
# The metainfo, the entry and the icon as a software centre reads them together.
appstreamcli validate-tree --no-net "$dest/usr" || fail "appstreamcli validate-tree"
echo ok
