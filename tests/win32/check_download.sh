#!/usr/bin/env bash
# The Windows download: tintalo.exe is stripped, at most 2 MB, and names its debug information,
# which lies beside it in tintalo.exe.debug; the zip CPack builds holds exactly the exe and the
# German LIESMICH.txt in one folder.
#
#   check_download.sh BUILD_DIR tintalo.exe objdump version
set -euo pipefail
build=${1:?usage: check_download.sh BUILD_DIR tintalo.exe objdump version}
exe=${2:?}
objdump=${3:?}
version=${4:?}
fail() { echo "FAIL: $*" >&2; exit 1; }

size=$(stat -c %s "$exe")
[ "$size" -le $((2 * 1024 * 1024)) ] || fail "tintalo.exe has $size bytes, more than 2 MB"
sections() { "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }
! sections "$exe" | grep -q '^\.debug_' || fail "tintalo.exe still holds debug sections"
sections "$exe" | grep -qx '\.gnu_debuglink' || fail "tintalo.exe has no debug link"
debug=$exe.debug
[ -f "$debug" ] || fail "no tintalo.exe.debug beside the exe"
sections "$debug" | grep -qx '\.debug_info' || fail "tintalo.exe.debug holds no debug information"
# The link names the file beside the exe and carries its checksum (CRC-32 after the name).
link=$("$objdump" -s -j .gnu_debuglink "$exe")
grep -q 'tintalo.exe.debu' <<<"$link" || fail "the debug link does not name tintalo.exe.debug"
crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' \
    "$debug")
le=${crc:6:2}${crc:4:2}${crc:2:2}${crc:0:2}
tr -d ' \n' <<<"$link" | grep -q "$le" ||
    fail "the debug link's checksum is not that of tintalo.exe.debug"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; }
name=tintalo-$version-windows-x86_64
zip=$scratch/out/$name.zip
[ -f "$zip" ] || { ls "$scratch/out" >&2; fail "no $name.zip"; }
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$(printf '%s\n' "$name/LIESMICH.txt" "$name/tintalo.exe")" ] ||
    fail "the zip holds: $listed"
unzip -q "$zip" -d "$scratch/unzipped"
cmp -s "$exe" "$scratch/unzipped/$name/tintalo.exe" || fail "the zip's exe is not the built one"
readme=$scratch/unzipped/$name/LIESMICH.txt
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "LIESMICH.txt is not UTF-8"
grep -q 'für Windows' "$readme" || fail "LIESMICH.txt is not the German read-me"
grep -qF "Tintalo $version " "$readme" || fail "LIESMICH.txt does not name version $version"
! grep -q '@[A-Z_]*@' "$readme" || fail "LIESMICH.txt holds an unreplaced placeholder"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] ||
    fail "LIESMICH.txt does not end every line with CR LF"
echo ok
