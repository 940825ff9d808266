#!/usr/bin/env bash
# CPU a start costs, of the program and of the X server: each program runs under `perf stat`
# (task-clock, page faults, context switches) under one private Xvfb (1920x1080x24, no window
# manager) and is stopped 1.5 s after its launch; the X server's CPU over the same time comes
# from its /proc/PID/schedstat. Interleaved rounds; the medians are printed per program.
#
#   bench/startup_cpu.sh [-N rounds] program [args] [-- program [args] ...]   (15 rounds unless -N)
#
# Needs the Debian package linux-perf. Stops only what it started, by PID.
set -euo pipefail
rounds=15
if [ "${1:-}" = -N ]; then
    rounds=${2:?-N needs a number of rounds}
    shift 2
fi
[ $# -ge 1 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
programs=()
current=""
for arg in "$@"; do
    if [ "$arg" = -- ]; then
        programs+=("$current")
        current=""
    else
        current+="${current:+$'\x1f'}$arg"
    fi
done
programs+=("$current")

source "$(dirname "$0")/xvfb.sh"
start_xvfb
export NO_AT_BRIDGE=1
unset DBUS_SESSION_BUS_ADDRESS
xdotool mousemove 1919 1079

for round in $(seq "$rounds"); do
    for i in "${!programs[@]}"; do
        IFS=$'\x1f' read -r -a cmd <<<"${programs[$i]}"
        home=$(mktemp -d "$TMP/home.XXXXXX")
        before=$(awk '{print $1}' "/proc/$XVFB_PID/schedstat")
        HOME=$home perf stat -x, -e task-clock,page-faults,context-switches \
            -o "$TMP/$i.$round" -- "${cmd[@]}" >/dev/null 2>&1 &
        perf=$!
        sleep 1.5
        after=$(awk '{print $1}' "/proc/$XVFB_PID/schedstat")
        pkill -TERM -P "$perf" 2>/dev/null || true
        wait "$perf" 2>/dev/null || true
        sleep 0.5  # the X server's clean-up after the program, outside the next one's count
        echo "$(((after - before) / 1000)),,xserver-us" >"$TMP/$i.$round.x"
    done
done

python3 - "$TMP" "${programs[@]}" <<'PY'
import collections, glob, statistics, sys
folder, programs = sys.argv[1], sys.argv[2:]
print(f"{'program (medians)':40} {'task-clock ms':>14} {'page faults':>12} {'switches':>9} {'X server ms':>12}")
for i, program in enumerate(programs):
    values = collections.defaultdict(list)
    for name in glob.glob(f"{folder}/{i}.*"):
        for line in open(name):
            fields = line.strip().split(",")
            if len(fields) >= 3 and fields[0][:1].isdigit():
                values[fields[2]].append(float(fields[0]))
    m = {k: statistics.median(v) for k, v in values.items()}
    print(f"{program.replace(chr(31), ' ')[:40]:40} {m.get('task-clock', 0):14.1f} "
          f"{m.get('page-faults', 0):12.0f} {m.get('context-switches', 0):9.0f} "
          f"{m.get('xserver-us', 0) / 1000:12.2f}")
PY
