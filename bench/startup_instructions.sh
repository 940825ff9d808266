#!/usr/bin/env bash
# Instructions a program runs from launch until its window is shown and painted, counted by
# callgrind (deterministic, unlike wall-clock times on a loaded machine), and the threads it
# has then. Each program runs once under its own Xvfb (1920x1080x24, no window manager); when
# its window has been mapped for a few seconds it is killed, so nothing after start-up counts.
#
#   bench/startup_instructions.sh [-o folder] 'REGEX' program [args] [-- 'REGEX' program ...]
#
# REGEX matches the window title. The callgrind files stay in the folder (-o, default a new
# temporary one) for callgrind_annotate. Stops only what it started, by PID.
set -euo pipefail
out=""
if [ "${1:-}" = -o ]; then
    out=${2:?-o needs a folder}
    shift 2
fi
[ $# -ge 2 ] || { sed -n '2,10p' "$0" >&2; exit 2; }
out=${out:-$(mktemp -d)}
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
export NO_AT_BRIDGE=1 HOME=$TMP
unset DBUS_SESSION_BUS_ADDRESS
xdotool mousemove 1919 1079

printf '%-30s %14s %8s\n' program instructions threads
n=0
while [ $# -gt 0 ]; do
    title=$1
    shift
    cmd=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do cmd+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    n=$((n + 1))
    file=$out/callgrind.$n.out
    valgrind --tool=callgrind --callgrind-out-file="$file" "${cmd[@]}" >"$out/log.$n" 2>&1 &
    pid=$!
    PIDS+=($pid)
    win=""
    for _ in $(seq 1200); do
        win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
        [ -n "$win" ] && break
        sleep 0.05
    done
    [ -n "$win" ] || { echo "no window for ${cmd[*]}" >&2; exit 1; }
    sleep 4  # painting under valgrind is slow
    threads=$(ls "/proc/$pid/task" | wc -l)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    ir=$(awk '/^summary:/ { print $2 }' "$file")
    printf '%-30s %14s %8s\n' "$(basename "${cmd[0]}")${cmd[1]:+ ${cmd[*]:1}}" "$ir" "$threads"
done
echo "callgrind files: $out" >&2
