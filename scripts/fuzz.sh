#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60), in
# parallel, starting from its committed corpus. A crashing input is kept in fuzz/NAME_corpus
# as a new regression case, and the run fails.
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${FUZZ_SECONDS:-60}
dir="$ROOT_DIR/build/fuzz"
targets=(html_fuzz css_fuzz palette_fuzz gpl_fuzz ase_fuzz cssprops_fuzz tokens_fuzz
    convert_fuzz)
build fuzz "${targets[@]}"

pids=()
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    corpus="$ROOT_DIR/fuzz/${name}_corpus"
    work="$dir/${name}_work"
    mkdir -p "$work"
    dict=()
    [ -f "$ROOT_DIR/fuzz/${target}.dict" ] && dict=(-dict="$ROOT_DIR/fuzz/${target}.dict")
    "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
        -print_final_stats=1 -artifact_prefix="$corpus/regression-" "${dict[@]}" \
        "$work" "$corpus" >"$dir/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/${targets[$i]}.log" | grep -o '[0-9]*$')
        say "${targets[$i]}: ${runs:-?} Eingaben in ${seconds} s, kein Fehler."
    else
        say "${targets[$i]}: Fehler gefunden (Protokoll: $dir/${targets[$i]}.log):"
        tail -n 30 "$dir/${targets[$i]}.log" >&2
        status=1
    fi
done
exit $status
