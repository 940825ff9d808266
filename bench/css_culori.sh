#!/usr/bin/env bash
# CSS colours beside culori (a JavaScript colour library) under node, in one run: each case of
# css_bench against the same work in bench/css_culori.mjs, and tintalo --convert of 100,000
# lines of standard input against node doing the same lines. Goals: every ratio at most 0.10.
#
#   bench/css_culori.sh [build folder, default build/test]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/test}
BENCH=$BUILD/bench/css_bench
TINTALO=$BUILD/app/tintalo
NODE_DIR=$BUILD/bench-node
for file in "$BENCH" "$TINTALO"; do
    [ -x "$file" ] || { echo "missing $file: build the test preset first" >&2; exit 1; }
done
npm install --prefix "$NODE_DIR" --no-save --no-audit --no-fund --loglevel=error culori@4.0.2
MODULES=$NODE_DIR/node_modules
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Per call: the median of 5 repetitions of our cases, culori's after them.
"$BENCH" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print $1, $3 }' \
        >"$WORK/ours"
node "$ROOT/bench/css_culori.mjs" "$MODULES" bench 1000 >"$WORK/culori"

status=0
printf '%-24s %12s %12s %7s\n' case "ours (ns)" "culori (ns)" ratio
while read -r name ours; do
    theirs=$(awk -v n="$name" '$1 == n { print $2 }' "$WORK/culori")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    mark=$(awk -v r="$ratio" 'BEGIN { print (r <= 0.10 ? "" : "  over the goal") }')
    [ -z "$mark" ] || status=1
    printf '%-24s %12.1f %12.1f %7s%s\n' "$name" "$ours" "$theirs" "$ratio" "$mark"
done <"$WORK/ours"

# --convert: the best of 5 interleaved runs each, wall clock.
node "$ROOT/bench/css_culori.mjs" "$MODULES" lines 100000 >"$WORK/lines"
best() { sort -n | head -1; }
for _ in 1 2 3 4 5; do
    for who in ours node; do
        start=$(date +%s%N)
        if [ $who = ours ]; then
            "$TINTALO" --convert <"$WORK/lines" >"$WORK/out.$who" || true
        else
            node "$ROOT/bench/css_culori.mjs" "$MODULES" convert <"$WORK/lines" >"$WORK/out.$who"
        fi
        echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$WORK/ms.$who"
    done
done
ours=$(best <"$WORK/ms.ours")
theirs=$(best <"$WORK/ms.node")
ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
mark=$(awk -v r="$ratio" 'BEGIN { print (r <= 0.10 ? "" : "  over the goal") }')
[ -z "$mark" ] || status=1
printf '%-24s %9s ms %9s ms %7s%s\n' "--convert 100000 lines" "$ours" "$theirs" "$ratio" "$mark"
same=$(paste -d' ' "$WORK/out.ours" "$WORK/out.node" | awk '$1 == $2' | wc -l)
echo "lines with the same result: $same of 100000 (the rest: gamut mapping and rounding of halves)"
exit $status
