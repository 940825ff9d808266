#!/usr/bin/env bash
# CPU and wake-ups of the program while picking with the pointer moving all the time, and
# while idle.
#   [BACKGROUND=stripes|plain|noise] bench/picker_cpu.sh path/to/program [seconds=5] [moves_per_second=100]
# Starts a private Xvfb (1280x1024x24, -noreset) and the program in it; measures its CPU
# (utime + stime of /proc/PID/stat, all threads) and its wake-ups (voluntary context switches
# of all threads, /proc/PID/task/*/status) for the given seconds: idle before any pick, then
# with the left button held after a press on the magnifier (window position 195,48) while
# xdotool moves the pointer in an ellipse over the desktop, then idle after the release. The
# moving phase also shows the wake-ups per pointer move, thread by thread, the X server's CPU
# and how often the magnifier was repainted (X DAMAGE events on its rectangle, counted by a
# small X client built here with cc; the program skips the repaint of an unchanged picture, so
# on the noise every frame repaints and the count is the frame rate). Stops only what it
# started, by PID.
set -euo pipefail
EXE=${1:?usage: picker_cpu.sh path/to/program [seconds] [moves_per_second]}
SECONDS_PER_PHASE=${2:-5}
RATE=${3:-100}
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x1024x24
# BACKGROUND=stripes (default): stripes two pixels wide, so the colour under the pointer
# changes with almost every move and the swatch repaints each time, the costly case.
# BACKGROUND=plain: one colour, the swatch repaints once.
# BACKGROUND=noise: random pixels in tiles of 64 x 64, no two magnifier pictures alike.
if [ "${BACKGROUND:-stripes}" = plain ]; then
    xsetroot -solid '#2252C1'
elif [ "${BACKGROUND:-stripes}" = noise ]; then
    {
        printf '#define n_width 64\n#define n_height 64\nstatic unsigned char n_bits[] = {\n'
        od -An -v -tx1 -N512 /dev/urandom | tr -s ' ' '\n' | grep . | sed 's/^/0x/' | paste -sd,
        printf '};\n'
    } >"$TMP/noise.xbm"
    xsetroot -bitmap "$TMP/noise.xbm" -fg '#2252C1' -bg '#E07A10'
else
    printf '#define s_width 4\n#define s_height 1\nstatic unsigned char s_bits[] = {\n   0x03};\n' \
        >"$TMP/stripes.xbm"
    xsetroot -bitmap "$TMP/stripes.xbm" -fg '#2252C1' -bg '#E07A10'
fi

# damage_count WINDOW X Y WIDTH HEIGHT SECONDS: DAMAGE events of WINDOW that touch the rectangle
# during SECONDS.
cat >"$TMP/damage_count.c" <<'EOF'
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    int event, error;
    if (argc != 7 || !d || !XDamageQueryExtension(d, &event, &error))
        return 2;
    const int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    XDamageCreate(d, strtoul(argv[1], NULL, 0), XDamageReportRawRectangles);
    XSync(d, False);
    long count = 0;
    for (const double end = now() + atof(argv[6]); now() < end;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            const XRectangle* a = &((XDamageNotifyEvent*)&e)->area;
            if (e.type == event + XDamageNotify && a->x < x + w && a->x + a->width > x &&
                a->y < y + h && a->y + a->height > y)
                ++count;
        }
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 10);
    }
    printf("%ld\n", count);
    return 0;
}
EOF
cc -O2 -o "$TMP/damage_count" "$TMP/damage_count.c" -lX11 -lXdamage

mkdir "$TMP/app"
cp "$EXE" "$TMP/app/"
"$TMP/app/$(basename "$EXE")" >/dev/null 2>&1 &
APP_PID=$!
PIDS+=($APP_PID)
WIN=""
for _ in $(seq 200); do
    WIN=$(xdotool search --onlyvisible --name '^Korvanet Tintalo 3\.0\.5$' 2>/dev/null | head -n1 || true)
    [ -n "$WIN" ] && break
    sleep 0.05
done
[ -n "$WIN" ] || { echo "no window" >&2; exit 1; }
sleep 1

HZ=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
# One line per thread: thread id, name, voluntary context switches.
thread_wakeups() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"
    done 2>/dev/null
}
wakeups() { thread_wakeups "$1" | awk '{ n += $3 } END { print n + 0 }'; }
report() {  # phase, pid, ticks before, ticks after, start, end[, wake-ups before, after]
    awk -v p="$1" -v a="$3" -v b="$4" -v s="$5" -v e="$6" -v hz="$HZ" -v w0="${7:-}" -v w1="${8:-}" 'BEGIN {
        printf "%-34s %6.2f %% of one core (%d ticks in %.2f s)", p, (b - a) / hz / (e - s) * 100, b - a, e - s
        if (w0 != "") printf ", %d wake-ups (%.0f/s)", w1 - w0, (w1 - w0) / (e - s)
        printf "\n" }'
}

t0=$(ticks $APP_PID) w0=$(wakeups $APP_PID) s0=$(now)
sleep "$SECONDS_PER_PHASE"
report "idle before any pick" $APP_PID "$t0" "$(ticks $APP_PID)" "$s0" "$(now)" "$w0" "$(wakeups $APP_PID)"

# One xdotool process for the whole phase: RATE moves a second around an ellipse.
moves=$((SECONDS_PER_PHASE * RATE))
args=()
for ((i = 0; i < moves; i++)); do
    read -r x y < <(awk -v i="$i" 'BEGIN { a = i / 50.0; printf "%d %d\n", 640 + 400 * cos(a), 850 + 120 * sin(a) }')
    args+=(mousemove "$x" "$y" sleep "$(awk -v r="$RATE" 'BEGIN { printf "%.4f", 1 / r }')")
done
xdotool mousemove --window "$WIN" 195 48 mousedown 1
sleep 0.3
thread_wakeups $APP_PID >"$TMP/threads0"
# The magnifier: JvZoom1 at window position 171,26, 49 x 44.
"$TMP/damage_count" "$WIN" 171 26 49 44 "$SECONDS_PER_PHASE" >"$TMP/repaints" &
COUNT_PID=$!
PIDS+=($COUNT_PID)
t0=$(ticks $APP_PID) x0=$(ticks $XVFB_PID) s0=$(now)
xdotool "${args[@]}"
t1=$(ticks $APP_PID) x1=$(ticks $XVFB_PID) s1=$(now)
thread_wakeups $APP_PID >"$TMP/threads1"
wait $COUNT_PID
xdotool mouseup 1
report "picking, pointer moving ($RATE/s)" $APP_PID "$t0" "$t1" "$s0" "$s1" \
    "$(awk '{ n += $3 } END { print n + 0 }' "$TMP/threads0")" \
    "$(awk '{ n += $3 } END { print n + 0 }' "$TMP/threads1")"
# Threads that did not exist before the phase count from zero.
awk -v moves="$moves" 'NR == FNR { before[$1] = $3; next }
    { d = $3 - before[$1]; total += d; printf "  thread %-20s %6d wake-ups, %.2f per move\n", $2, d, d / moves }
    END { printf "  %-27s %6d wake-ups, %.2f per move\n", "all threads", total, total / moves }' \
    "$TMP/threads0" "$TMP/threads1"
report "  X server meanwhile" $XVFB_PID "$x0" "$x1" "$s0" "$s1"
awk -v n="$(cat "$TMP/repaints")" -v s="$SECONDS_PER_PHASE" \
    'BEGIN { printf "  magnifier repainted %d times in its first %d s (%.1f/s)\n", n, s, n / s }'

sleep 1
t0=$(ticks $APP_PID) w0=$(wakeups $APP_PID) s0=$(now)
sleep "$SECONDS_PER_PHASE"
report "idle after the pick" $APP_PID "$t0" "$(ticks $APP_PID)" "$s0" "$(now)" "$w0" "$(wakeups $APP_PID)"
