#!/usr/bin/env bash
# Builds of the program against each other, quicker than the kit's rounds: under one private
# Xvfb (no window manager), each round starts every program once, in an order rotated from
# round to round, and times launch to painting done with the kit's launchwait (X MapNotify and
# the last X DAMAGE event, then 200 ms of quiet). Prints per program the median and mean time
# and the median and mean of its rounds' ratios to the first program. A start on this machine
# takes from one time to the next up to half as long again, so compare ratios within one run,
# over 40 rounds or more.
#
#   bench/startup_ab.sh [-N rounds] name=program [name=program ...]   (40 rounds unless -N)
#
# A program whose file is called qtfloor is the kit's 150-widget Qt window; the others are
# Korvanet Tintalo. launchwait is built by the kit into $BENCH_WORK (default tintalo-bench in
# the temp folder) on its first run: run bench/startup.sh once before. Stops only what it
# started, by PID.
set -euo pipefail
rounds=40
if [ "${1:-}" = -N ]; then
    rounds=${2:?-N needs a number of rounds}
    shift 2
fi
[ $# -ge 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
launchwait=${BENCH_WORK:-${TMPDIR:-/tmp}/tintalo-bench}/launchwait
[ -x "$launchwait" ] || { echo "startup_ab.sh: no $launchwait; run bench/startup.sh once" >&2; exit 2; }

source "$(dirname "$0")/xvfb.sh"
start_xvfb
export NO_AT_BRIDGE=1 HOME=$TMP
unset DBUS_SESSION_BUS_ADDRESS
xdotool mousemove 1919 1079

entries=("$@")
for round in $(seq "$rounds"); do
    for k in "${!entries[@]}"; do
        entry=${entries[$(((k + round) % ${#entries[@]}))]}
        name=${entry%%=*} program=${entry#*=}
        title='^Korvanet Tintalo 3\.0\.5$'
        [ "$(basename "$program")" = qtfloor ] && title='^QtFloor$'
        rm -f "$TMP/result"
        "$launchwait" -n "$title" -q 200 -o "$TMP/result" -- "$program" >/dev/null 2>&1 &
        waiter=$!
        PIDS+=($waiter)
        for _ in $(seq 200); do [ -s "$TMP/result" ] && break; sleep 0.05; done
        pkill -TERM -P "$waiter" 2>/dev/null || true
        wait "$waiter" 2>/dev/null || true
        done_ms=$(sed -n 's/.*paint_done_ms=\([0-9.]*\).*/\1/p' "$TMP/result" 2>/dev/null)
        printf '%s\t%s\t%s\n' "$round" "$name" "${done_ms:-}" >>"$TMP/times"
    done
done

names=()
for entry in "${entries[@]}"; do names+=("${entry%%=*}"); done
python3 - "$TMP/times" "${names[@]}" <<'EOF'
import collections, statistics, sys
times = collections.defaultdict(dict)
for line in open(sys.argv[1]):
    round_, name, ms = line.rstrip("\n").split("\t")
    if ms:
        times[name][round_] = float(ms)
names = sys.argv[2:]
first = times[names[0]]
print(f"{'program':12s} {'starts':>6s} {'median ms':>10s} {'mean ms':>8s}  ratio to {names[0]}: median, mean")
for name in names:
    ms = list(times[name].values())
    ratios = [times[name][r] / first[r] for r in times[name] if r in first]
    print(f"{name:12s} {len(ms):6d} {statistics.median(ms):10.1f} {statistics.mean(ms):8.1f}"
          f"  {statistics.median(ratios):.3f}, {statistics.mean(ratios):.3f}")
EOF
