#!/usr/bin/env bash
# Start-up cost of Korvanet Tintalo beside a bare Qt 6 window of the same size with
# about 150 widgets ("qt6-floor") and an empty Qt window of that size ("qt6-empty"),
# measured by the shared benchmark kit under a private Xvfb without a window manager in
# interleaved rounds: each round starts every program once (after a warm-up run) in an
# order rotated from round to round, so a change of the machine's load hits all alike.
# Per program: launch to window mapped and painted, peak memory (VmHWM), threads, and CPU
# time and wakeups (voluntary context switches) over 3 s idle. Then checks the goals on
# the medians: painted within 1.15 times the 150-widget window, VmHWM within 32 MB, no
# thread beyond those of the 150-widget window, no idle CPU and no idle wakeups.
#
#   bench/startup.sh [-N rounds] [path/to/tintalo]      (15 rounds unless -N)
#
# The program defaults to build/run/app/tintalo (what ./start.sh builds). The kit is
# the folder shared/bench beside the repository (or BENCH_KIT); results go to
# $BENCH_WORK (default: a folder tintalo-bench in the temp dir).
set -euo pipefail

runs=15
if [ "${1:-}" = -N ]; then
    runs=${2:?-N needs a number of rounds}
    shift 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
kit=${BENCH_KIT:-$(dirname "$0")/../../shared/bench}
exe=${1:-$root/build/run/app/tintalo}

if [ ! -x "$kit/run_all.sh" ]; then
    echo "startup.sh: benchmark kit not found at $kit (expected the folder shared/bench" \
        "beside the repository, or set BENCH_KIT)" >&2
    exit 2
fi
if [ ! -x "$exe" ]; then
    echo "startup.sh: no executable at $exe (build it with ./start.sh or name it)" >&2
    exit 2
fi
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
case $exe in
*[[:space:]]*)
    echo "startup.sh: the kit splits the command at spaces; move $exe to a path without" >&2
    exit 2
    ;;
esac

work=${BENCH_WORK:-${TMPDIR:-/tmp}/tintalo-bench}
mkdir -p "$work/results"
results=$work/results/startup-tintalo-$(date +%Y%m%d-%H%M%S).tsv
"$kit/run_all.sh" -I -N "$runs" -r "$results" -only ours,qt6-floor,qt6-empty \
    -add "ours;-n ^Korvanet Tintalo 3\\.0\\.5\$;$exe"
[ -s "$results" ] || { echo "startup.sh: no results" >&2; exit 1; }

# Goals, from the medians of this run.
awk -F'\t' '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    { n[$1]++; for (c in col) v[$1, c, n[$1]] = $col[c] }
    function med(L, c,   i, j, t, a, m) {
        m = n[L]; for (i = 1; i <= m; i++) a[i] = v[L, c, i] + 0
        for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    function goal(ok, text) { printf "%s  %s\n", ok ? "met   " : "MISSED", text; missed += !ok }
    END {
        if (!n["ours"] || !n["qt6-floor"]) { print "no runs of ours or qt6-floor"; exit 1 }
        ours = med("ours", "paintdone_ms"); floor = med("qt6-floor", "paintdone_ms")
        print ""
        print "Goals (medians of " n["ours"] " interleaved rounds):"
        goal(ours <= 1.15 * floor, sprintf("painted after %.1f ms, 150-widget Qt window %.1f ms (%.2f times, limit 1.15)", ours, floor, ours / floor))
        # The same round by round (the n-th run of each program belongs to round n).
        m = n["ours"] < n["qt6-floor"] ? n["ours"] : n["qt6-floor"]
        for (i = 1; i <= m; i++) ratio[i] = v["ours", "paintdone_ms", i] / v["qt6-floor", "paintdone_ms", i]
        for (i = 2; i <= m; i++) { t = ratio[i]; for (j = i - 1; j >= 1 && ratio[j] > t; j--) ratio[j + 1] = ratio[j]; ratio[j + 1] = t }
        printf "        (median of the %d rounds'"'"' own ratios: %.2f)\n", m, (m % 2) ? ratio[(m + 1) / 2] : (ratio[m / 2] + ratio[m / 2 + 1]) / 2
        hwm = med("ours", "hwm_kb") / 1024
        goal(hwm <= 32, sprintf("peak memory %.1f MB, 150-widget Qt window %.1f MB (limit 32 MB)", hwm, med("qt6-floor", "hwm_kb") / 1024))
        t = med("ours", "threads"); tf = med("qt6-floor", "threads")
        goal(t <= tf, sprintf("%d threads, 150-widget Qt window %d", t, tf))
        cpu = med("ours", "idle_cpu_us"); csw = med("ours", "idle_csw")
        goal(cpu == 0 && csw == 0, sprintf("idle 3 s: %.0f us CPU, %d wakeups (limit 0)", cpu, csw))
        exit missed > 0
    }' "$results"
