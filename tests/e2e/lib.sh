# Helpers for end-to-end tests; sourced by test_*.sh with the executable as $1.
set -euo pipefail

TINTALO_EXE=${1:?usage: test_NAME.sh path/to/tintalo}
# The test's files (the program's copies and their logs, screenshots): in E2E_LOG_DIR when the
# test run names one (the build folder), else in a temporary folder. Kept when the test fails.
if [ -n "${E2E_LOG_DIR:-}" ]; then
    rm -rf "$E2E_LOG_DIR"
    mkdir -p "$E2E_LOG_DIR"
    E2E_TMP=$(cd "$E2E_LOG_DIR" && pwd)
else
    E2E_TMP=$(mktemp -d)
fi
E2E_PIDS=()
# The window title, "Korvanet Tintalo" and the version of the project() line, as a regex.
APP_VERSION=$(sed -n 's/^project(Tintalo VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")
APP_TITLE_REGEX="^Korvanet Tintalo ${APP_VERSION//./\\.}\$"

e2e_cleanup() {
    local status=$1 pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "$status" = 0 ]; then
        rm -rf "$E2E_TMP"
    else
        echo "The test's files are kept in $E2E_TMP" >&2
    fi
}
trap 'e2e_cleanup $?' EXIT

# The last lines of every log the program wrote to standard error, for a failure report.
show_program_errors() {
    local log
    for log in "$E2E_TMP"/*/stderr.log; do
        [ -s "$log" ] || continue
        echo "--- last lines of the program's standard error ($log):" >&2
        tail -n 40 "$log" >&2
        echo "---" >&2
    done
}

fail() {
    show_program_errors
    echo "FAIL: $*" >&2
    exit 1
}

# Starts a private Xvfb (extra Xvfb arguments may follow) and exports DISPLAY.
start_xvfb() {
    local fdfile="$E2E_TMP/displayfd"
    # The number of an earlier server must not be taken for this one's: the new Xvfb opens the
    # file only once it runs.
    rm -f "$fdfile"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 "$@" 3>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    local i
    for i in $(seq 200); do [ -s "$fdfile" ] && break; sleep 0.05; done
    [ -s "$fdfile" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$fdfile")"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

# Starts the window manager openbox on the display and waits until it manages windows.
start_wm() {
    openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    E2E_PIDS+=($!)
    local i
    for i in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "the window manager did not start"
}

# Copies the executable into a fresh folder (so its tintalo.ini is private) and starts it.
# Sets APP_PID, APP_DIR and WIN (the X window id of the main window).
start_app() {
    APP_DIR="$E2E_TMP/app$RANDOM"
    mkdir -p "$APP_DIR"
    cp "$TINTALO_EXE" "$APP_DIR/tintalo"
    [ -n "${1:-}" ] && cp "$1" "$APP_DIR/tintalo.ini"
    run_app
}

# Starts the copy in APP_DIR (again, after it ended). Sets APP_PID and WIN.
run_app() {
    "$APP_DIR/tintalo" >>"$APP_DIR/stdout.log" 2>>"$APP_DIR/stderr.log" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    WIN=$(wait_window "$APP_TITLE_REGEX" "$APP_PID")
}

# True once process $1 has ended (gone, or a zombie waiting for us).
ended() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ]
}

# Waits (at most 10 s) for process $1 to end and sets STATUS to its exit status
# (not in a subshell: only this shell can wait for its child).
wait_exit() {
    local i
    for i in $(seq 200); do ended "$1" && break; sleep 0.05; done
    ended "$1" || fail "process $1 is still running"
    STATUS=0
    wait "$1" || STATUS=$?
}

# Prints "PID NAME" of every process that runs with this test's DISPLAY but was not started by
# the test itself: what the program left behind (a bus daemon it had started, say).
leftover_processes() {
    local f pid
    for f in /proc/[0-9]*/environ; do
        pid=${f#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] && continue
        [[ " ${E2E_PIDS[*]} " == *" $pid "* ]] && continue
        grep -qzx "DISPLAY=$DISPLAY" "$f" 2>/dev/null || continue
        echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)"
    done
}

# Prints the id of the first visible window whose name matches the regex $1; fails early when
# process $2 (if given) ends first.
wait_window() {
    local i id
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
        [ -n "${2:-}" ] && ended "$2" && fail "the program ended before its window appeared"
        sleep 0.05
    done
    fail "no window named $1"
}

# Sets X and Y to the root position of the window's client area, also under a window
# manager (where xdotool's getwindowgeometry counts the frame twice).
client_origin() {
    eval "$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {print "X=" $4}
                                       /Absolute upper-left Y/ {print "Y=" $4}')"
}

# Puts a stand-in xdg-open first on PATH that records what it is asked to open; after a
# click, `opened_address` waits up to 10 s for it and prints it.
fake_browser() {
    mkdir -p "$E2E_TMP/bin"
    cat >"$E2E_TMP/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$E2E_TMP/opened"
SCRIPT
    chmod +x "$E2E_TMP/bin/xdg-open"
    export PATH="$E2E_TMP/bin:$PATH"
}
opened_address() {
    for _ in $(seq 100); do [ -s "$E2E_TMP/opened" ] && break; sleep 0.1; done
    cat "$E2E_TMP/opened" 2>/dev/null || true
}
# The maker's address, from the source tree $1.
web_address() {
    sed -n 's/.*kWebSiteAddress\[\] = "\([^"]*\)".*/\1/p' "$1/core/WebSite.h"
}

# Clicks at window-relative client coordinates X Y (button ${3:-1}).
click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2" click "${3:-1}"
    sleep 0.2
}

# Colour "#RRGGBB" of the screen pixel at root coordinates X Y.
pixel_at() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1
}

# Drags with the left button from window-relative X1 Y1 to X2 Y2 in several steps.
drag_from_to() {
    local x1=$1 y1=$2 x2=$3 y2=$4 i steps=8
    xdotool mousemove --window "$WIN" "$x1" "$y1"
    sleep 0.1
    xdotool mousedown 1
    for i in $(seq 1 $steps); do
        xdotool mousemove --window "$WIN" $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

# The colour "#RRGGBB" of the window pixel at window-relative X Y.
window_pixel() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    pixel_at $((X + $1)) $((Y + $2))
}

# The colour of pixel X,Y of the window once it is WANT, or what it is after 5 s: a program
# under load may take a while to draw what an action changed.
wait_pixel() {  # X Y WANT
    local pixel
    for _ in $(seq 50); do
        pixel=$(window_pixel "$1" "$2")
        [ "$pixel" = "$3" ] && break
        sleep 0.1
    done
    echo "$pixel"
}

# Saves a picture of the window (client area only) in FILE.
window_shot() {
    import -window "$WIN" "$1" 2>/dev/null || fail "no screenshot of the window"
}

# The colour "#RRGGBB" of the pixel at X Y of the picture FILE.
shot_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1
}
