#!/usr/bin/env bash
# Writes app/startup-order.txt, the functions of the program that run from launch until its
# window is painted, from one run under callgrind (bench/startup_instructions.sh: own Xvfb, no
# window manager). The optimised builds (presets run and release) link these functions side by
# side at the start of the code, so the start touches as few 64 KB blocks of the file as it can.
#
#   bench/startup_order.sh [-o FILE] [path/to/tintalo]
#
# The program defaults to build/run/app/tintalo; FILE to app/startup-order.txt. Run it again
# when the start-up changes: the link skips names the code no longer has, and functions that
# are new in the start are linked among the rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
order=$root/app/startup-order.txt
if [ "${1:-}" = -o ]; then
    order=${2:?-o needs a file}
    shift 2
fi
exe=${1:-$root/build/run/app/tintalo}
[ -x "$exe" ] || { echo "startup_order.sh: no executable at $exe (build it with ./start.sh or name it)" >&2; exit 2; }
exe=$(readlink -f "$exe")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mangled names (the link matches symbols) written out in full at every use.
VALGRIND_OPTS="--demangle=no --compress-strings=no --compress-pos=no" \
    "$root/bench/startup_instructions.sh" -o "$work" '^Korvanet Tintalo 3\.0\.5$' "$exe" \
    2>&1 | grep -v '^callgrind files:' >&2

# Callgrind names the object of the functions that follow in "ob=" lines. What it names without
# a symbol (addresses, "(below main)") is not a section the link can place.
nm --defined-only "$exe" | awk '$2 ~ /^[tTwW]$/ { print $3 }' | LC_ALL=C sort -u >"$work/code"
awk -v exe="$exe" '/^ob=/ { ob = substr($0, 4) } /^fn=/ && ob == exe { print substr($0, 4) }' \
    "$work/callgrind.1.out" | LC_ALL=C sort -u | LC_ALL=C comm -12 - "$work/code" >"$work/order"
[ -s "$work/order" ] || { echo "startup_order.sh: callgrind saw no function of $exe run" >&2; exit 1; }
mv "$work/order" "$order"

# How much of the code runs at start.
nm -S --defined-only "$exe" | awk -v list="$order" '
    BEGIN { while ((getline name < list) > 0) start[name] = 1 }
    $3 ~ /^[tTwW]$/ && !seen[$4]++ {
        size = 0
        for (i = 1; i <= length($2); i++) size = size * 16 + index("0123456789abcdef", substr($2, i, 1)) - 1
        all += size; n++
        if ($4 in start) { run += size; m++ }
    }
    END { printf "%d of %d functions run at start, %d of %d KB of code\n", m, n, run / 1024, all / 1024 }' >&2
echo "written: ${order#"$root/"}" >&2
