# Helpers for end-to-end tests of tintalo.exe under wine; sourced by test_*.sh with the
# executable as $1 and the build folder's wine prefix in WINEPREFIX. The X server and the
# window helpers are those of the Linux end-to-end tests.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix of the build folder}"

# Starts a private Xvfb for wine once no other wine program of the prefix runs: wine's
# desktop process, started by the first program, keeps that program's display for all.
start_wine_display() {
    timeout 30 wineserver -w || fail "the wine prefix stays busy"
    start_xvfb "$@"
    # The first program of the session starts wine's desktop and services, which outlive the
    # test; given no output of ours, they do not hold up CTest reading it to its end.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine does not start"
}

# Sets the DPI that wine gives the programs started from now on (96 is 100 %).
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# Copies the executable into a fresh folder (so its tintalo.ini is private) and starts it.
# The folder's name holds a blank and an umlaut, as a German user's folders do.
# Sets APP_PID, APP_DIR and WIN (the X window id of the main window).
start_app() {
    APP_DIR="$E2E_TMP/Farbwerkzeug für Webdesign $RANDOM"
    mkdir -p "$APP_DIR"
    cp "$TINTALO_EXE" "$APP_DIR/tintalo.exe"
    if [ -n "${1:-}" ]; then cp "$1" "$APP_DIR/tintalo.ini"; fi
    run_app
}

# Starts the copy in APP_DIR under wine (again, after it ended). Sets APP_PID and WIN.
run_app() {
    wine "$APP_DIR/tintalo.exe" >>"$APP_DIR/stdout.log" 2>>"$APP_DIR/stderr.log" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    WIN=$(wait_window "$APP_TITLE_REGEX" "$APP_PID")
}

# Asks the program to close as its close box does: WM_CLOSE to its top-level windows.
# (Without a window manager wine gets no close request from X, and Xvfb's key map makes
# wine take Alt for AltGr, so Alt+F4 does nothing.)
close_app() {
    wine taskkill /im tintalo.exe >/dev/null
}

# The text on the clipboard; empty when there is none (wine serves it only while it runs).
clipboard_text() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

# The text the copy button (Zwischenablage at 164,257 25x21, 96 DPI) puts on the clipboard;
# with WANT, waits up to 5 s for the clipboard to hold it.
copied() {  # [WANT]
    click_at 176 267
    local text
    for _ in $(seq 50); do
        text=$(clipboard_text)
        [ -z "${1:-}" ] || [ "$text" = "$1" ] && break
        sleep 0.1
    done
    echo "$text"
}

# Fails unless pixel X,Y of the window is (or becomes within 5 s) COLOUR.
expect_pixel() {  # X Y COLOUR WHAT
    local pixel
    pixel=$(wait_pixel "$1" "$2" "$3")
    [ "$pixel" = "$3" ] || fail "$4 is $pixel, expected $3"
}

# Builds the XDND drop source of the Linux end-to-end tests (tests/e2e/xdnd_drop.cpp) for the
# X display wine runs on, and sets XDND_DROP to it.
build_xdnd_drop() {
    XDND_DROP="$E2E_TMP/xdnd_drop"
    g++ -std=c++20 -O1 -o "$XDND_DROP" "$(dirname "${BASH_SOURCE[0]}")/../e2e/xdnd_drop.cpp" \
        -lxcb || fail "the XDND drop source does not build"
}
