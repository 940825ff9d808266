#!/usr/bin/env bash
# The window starts in the middle of the screen that holds the pointer, its frame included:
# with a window manager on one monitor and on the second of two, and without one; an open
# list stays on the screen.
#   bash test_placement.sh path/to/tintalo
source "$(dirname "$0")/lib.sh"

# Checks that the window's frame is centred on the monitor at $1,$2 of size $3 x $4.
expect_centred() {
    local X Y left right top bottom extents
    client_origin
    extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
    IFS=', ' read -r left right top bottom <<<"${extents:-0, 0, 0, 0}"
    local frameX=$((X - left)) frameY=$((Y - top))
    local frameW=$((476 + left + right)) frameH=$((422 + top + bottom))
    local dx=$((2 * frameX + frameW - 2 * $1 - $3)) dy=$((2 * frameY + frameH - 2 * $2 - $4))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
        fail "$5: frame ${frameW}x${frameH}+$frameX+$frameY is not centred on ${3}x$4+$1+$2"
}

stop_session() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    E2E_PIDS=()
}

start_xvfb
start_wm
start_app
expect_centred 0 0 1280 1024 "one screen with a window manager"
stop_session

start_xvfb -screen 0 2560x1024x24
xrandr --setmonitor Links 1280/339x1024/271+0+0 screen >/dev/null
xrandr --setmonitor Rechts 1280/339x1024/271+1280+0 none >/dev/null
start_wm
xdotool mousemove 1900 500
start_app
expect_centred 1280 0 1280 1024 "the monitor with the pointer"
stop_session

start_xvfb
start_app
expect_centred 0 0 1280 1024 "one screen without a window manager"
stop_session

# The open system-colour list stays on the screen: at scale 2 on 1920x1080 the centred window
# leaves too little room below the list's box for its 26 entries.
start_xvfb -screen 0 1920x1080x24
QT_SCALE_FACTOR=2 start_app
click_at $((2 * 380)) $((2 * 267))  # ColorBox1 (338,256 85x22)
list=""
for _ in $(seq 50); do
    list=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$WIN" | head -n1 || true)
    [ -n "$list" ] && break
    sleep 0.1
done
[ -n "$list" ] || fail "the system-colour list did not open"
eval "$(xdotool getwindowgeometry --shell "$list")"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 1080 ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] ||
    fail "the open list ${WIDTH}x$HEIGHT+$X+$Y leaves the 1920x1080 screen"
[ "$HEIGHT" -ge 200 ] || fail "the open list is only $HEIGHT pixels high"
echo "PASS"
