#!/usr/bin/env bash
# Resident memory of the program's own file once its window is painted: the kB of its code
# (r-x), read-only data (r--, with the relocated data) and writable data (rw-) mappings, from
# /proc/PID/smaps, and the peak resident set (VmHWM). Each round starts every program once under
# a private Xvfb (1920x1080x24, no window manager); the medians of the rounds are printed.
#
#   bench/startup_pages.sh [-N rounds] program [program ...]      (9 rounds unless -N)
#
# First the programs' files are dropped from the page cache, so each is read from disk as at
# its first start after booting: how a file came into the cache (written by the linker, copied,
# read by a start) changes how many pages the kernel maps around each page a start touches.
# Stops only what it started, by PID.
set -euo pipefail
rounds=9
if [ "${1:-}" = -N ]; then
    rounds=${2:?-N needs a number of rounds}
    shift 2
fi
[ $# -ge 1 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
files=()
for exe in "$@"; do
    [ -x "$exe" ] || { echo "startup_pages.sh: no executable at $exe" >&2; exit 2; }
    files+=("$(readlink -f "$exe")")
done

source "$(dirname "$0")/xvfb.sh"
start_xvfb
export NO_AT_BRIDGE=1 HOME=$TMP
unset DBUS_SESSION_BUS_ADDRESS
xdotool mousemove 1919 1079

for file in "${files[@]}"; do dd if="$file" iflag=nocache count=0 status=none; done
for _ in $(seq "$rounds"); do
    for i in "${!files[@]}"; do
        "${files[$i]}" >/dev/null 2>&1 &
        app=$!
        PIDS+=($app)
        win=""
        for _ in $(seq 400); do
            win=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1 || true)
            [ -n "$win" ] && break
            sleep 0.025
        done
        [ -n "$win" ] || { echo "startup_pages.sh: no window from ${files[$i]}" >&2; exit 1; }
        sleep 2  # painted and idle
        awk -v f="${files[$i]}" -v n="$i" '
            $6 == f { perm = substr($2, 1, 3); next }
            perm != "" && /^Rss:/ { kb[perm] += $2; total += $2; perm = "" }
            END { printf "%d %d %d %d %d", n, kb["r-x"], kb["r--"], kb["rw-"], total }' \
            "/proc/$app/smaps" >>"$TMP/rows"
        awk '/^VmHWM:/ { print " " $2 }' "/proc/$app/status" >>"$TMP/rows"
        kill "$app"
        wait "$app" 2>/dev/null || true
    done
done

printf '%-40s %8s %8s %8s %8s %8s\n' "program (medians of $rounds)" "r-x kB" "r-- kB" \
    "rw- kB" "file kB" "VmHWM kB"
names=("$@")
for i in "${!files[@]}"; do
    printf '%-40s' "${names[$i]}"
    for col in 2 3 4 5 6; do
        awk -v n="$i" -v c="$col" '$1 == n { print $c }' "$TMP/rows" | sort -n |
            awk '{ v[NR] = $1 } END { printf " %8d", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
    done
    printf '\n'
done
