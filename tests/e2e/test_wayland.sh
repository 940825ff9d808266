#!/usr/bin/env bash
# The program natively on Wayland: Weston nested in a private Xvfb (pixman renderer), a fake
# colour-picking portal on a private session bus, the real executable on Qt's Wayland plugin.
# Checked with the compositor's own means: the x11 backend's window on the X server for
# pictures and pointer input, the protocol log for the window's geometry, wl-paste for the
# clipboard.
#   bash test_wayland.sh path/to/tintalo path/to/fake_portal path/to/private-bus.conf
# The bus: the script runs itself again under dbus-run-session with that configuration.
set -euo pipefail
if [ -z "${TINTALO_E2E_PRIVATE_BUS:-}" ]; then
    exec env TINTALO_E2E_PRIVATE_BUS=1 dbus-run-session --config-file="${3:?bus configuration}" \
        -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
# Under AddressSanitizer the program runs without leak checking here: Qt 6.4's Wayland
# clipboard never frees the data of a copy (no one owns the QMimeData that QClipboard::setText
# hands it; Qt 6.5 fixed that), and that data holds our strings, so no suppression can tell it
# from a leak of ours. The same copies are leak-checked on X11 (e2e_test_window,
# e2e_test_clipboard_exit).
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
FAKE_PORTAL=${2:?fake portal}

PROBE='#2252C1'       # Shape23, the probe swatch at 237,232 (frame inside: fill from 238,233)
PROBE_AT=(238 233)
ZOOM=(195 48)         # JvZoom1 at 171,26, 49 x 44
ZOOM_BACKGROUND=(173 28)
ZOOM_CROSS_ARM=(190 39)  # 5 pixels left of where the hint's cross meets (24,13 in the magnifier)
SWATCH=(80 48)        # AnzeigeFarbe
COPY=(176 267)        # Zwischenablage
COPY_AND_CLOSE=(203 267)
MAXIMISE=(440 -18)    # where Qt's title bar (3 + 30 pixels of frame) draws its maximise button
FRAME='482, 455'      # the window geometry of a 476 x 422 client area in that frame
CLIENT='476, 422'     # Qt gives the compositor the size limits of the client area

# Waits up to 10 s for the command to succeed.
wait_for() {
    local i
    for i in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

start_xvfb
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
weston --no-config --backend=x11-backend.so --use-pixman --socket=tintalo-e2e --width=1024 \
    --height=768 --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
WESTON_PID=$!
wait_for test -S "$XDG_RUNTIME_DIR/tintalo-e2e" || fail "Weston did not start"
export WAYLAND_DISPLAY=tintalo-e2e QT_QPA_PLATFORM=wayland
# The x11 backend moves its pointer by the X pointer's steps; entering its window from outside
# places it absolutely.
xdotool mousemove 1200 1000

portal_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
        grep -q 'boolean true'
}
# Starts the fake portal with the given mode; its log is $E2E_TMP/portal-$PORTAL_RUN.log.
PORTAL_RUN=0
start_portal() {
    PORTAL_RUN=$((PORTAL_RUN + 1))
    PORTAL_LOG="$E2E_TMP/portal-$PORTAL_RUN.log"
    "$FAKE_PORTAL" "$@" >"$PORTAL_LOG" 2>&1 &
    PORTAL_PID=$!
    E2E_PIDS+=($PORTAL_PID)
    wait_for portal_up || fail "the fake portal ($*) did not start"
}
stop_portal() {
    kill "$PORTAL_PID"
    wait "$PORTAL_PID" 2>/dev/null || true
    wait_for eval '! portal_up' || fail "the fake portal did not go away"
}

APP_DIR="$E2E_TMP/app"
mkdir -p "$APP_DIR"
cp "$TINTALO_EXE" "$APP_DIR/tintalo"
PROTOCOL="$APP_DIR/protocol.log"
WAYLAND_DEBUG=1 "$APP_DIR/tintalo" >"$APP_DIR/stdout.log" 2>"$PROTOCOL" &
APP_PID=$!
E2E_PIDS+=($APP_PID)

shot() { import -window root "$E2E_TMP/screen.png" 2>/dev/null || fail "no picture of the X server"; }
# Sets WX, WY: where the client area lies, found by the probe swatch's colour.
locate_window() {
    shot
    local at
    at=$(convert "$E2E_TMP/screen.png" -crop 1024x768+0+0 -depth 8 txt:- | grep -m1 "$PROBE" |
        cut -d: -f1) || true
    [ -n "$at" ] || return 1
    WX=$((${at%,*} - PROBE_AT[0]))
    WY=$((${at#*,} - PROBE_AT[1]))
}
# True while the window shows at WX, WY (a new picture).
window_there() {
    shot
    [ "$(pixel "${PROBE_AT[@]}")" = "$PROBE" ]
}
# Colour of the client-area pixel X Y in the last picture.
pixel() { shot_pixel "$E2E_TMP/screen.png" $((WX + $1)) $((WY + $2)); }
# Moves the pointer to client-area X Y and clicks there; then moves it off the window.
click() {
    xdotool mousemove $((WX + $1)) $((WY + $2))
    sleep 0.2
    xdotool click 1
    sleep 0.3
    xdotool mousemove 1000 740
    sleep 0.5
}
geometry() { grep -o 'xdg_surface@[0-9]*\.set_window_geometry([^)]*)' "$PROTOCOL" | tail -n1; }
alive() { ended "$APP_PID" && fail "the program ended: $(grep -m1 -i error "$PROTOCOL" || true)"; true; }

echo "## the window: 476 x 422, fixed"
wait_for locate_window || fail "the window did not appear"
echo "client area at $WX,$WY"
geometry | grep -q "(0, 0, $FRAME)" || fail "window geometry $(geometry), want $FRAME"
grep -q "set_min_size($CLIENT)" "$PROTOCOL" || fail "no minimum size $CLIENT"
grep -q "set_max_size($CLIENT)" "$PROTOCOL" || fail "no maximum size $CLIENT: resizable"

echo "## the title bar's maximise button changes nothing and ends nothing"
click "${MAXIMISE[@]}"
grep -q 'set_maximized()' "$PROTOCOL" || fail "the click did not reach the maximise button"
sleep 1
alive
window_there || fail "the window is gone or moved after the maximise click"
geometry | grep -q "(0, 0, $FRAME)" || fail "window geometry after the click: $(geometry)"

echo "## dragging the frame's corner does not resize the window"
xdotool mousemove $((WX + 477)) $((WY + 423))
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove $((WX + 477 + 25 * step)) $((WY + 423 + 25 * step))
    sleep 0.1
done
xdotool mouseup 1
xdotool mousemove 1000 740
sleep 0.5
grep -q 'xdg_toplevel@[0-9]*\.resize(' "$PROTOCOL" || fail "the drag did not reach the frame's corner"
alive
window_there || fail "the window is gone or moved after the drag"
geometry | grep -q "(0, 0, $FRAME)" || fail "window geometry after the drag: $(geometry)"

echo "## the magnifier's hint"
[ "$(pixel "${ZOOM_CROSS_ARM[@]}")" != "$(pixel "${ZOOM_BACKGROUND[@]}")" ] ||
    fail "the magnifier shows no hint"

echo "## a press asks the portal; its colour, rounded, becomes current and is copied"
start_portal color 0.999 0.5 0.003
click "${ZOOM[@]}"
wait_for grep -q PickColor "$PORTAL_LOG" || fail "the press did not ask the portal"
parent=$(sed -n 's/^PickColor parent="\([^"]*\)".*/\1/p' "$PORTAL_LOG" | head -n1)
if weston-info 2>/dev/null | grep -q zxdg_exporter_v2; then
    [[ $parent == wayland:?* ]] || fail "portal parent '$parent', want wayland:<handle>"
else
    [ -z "$parent" ] || fail "portal parent '$parent' on a compositor without xdg-foreign"
    echo "note: this Weston offers no xdg-foreign; the wayland: parent is not checked here"
fi
sleep 0.5
shot
[ "$(pixel "${SWATCH[@]}")" = '#FF8001' ] || fail "current colour $(pixel "${SWATCH[@]}"), want #FF8001"
[ "$(pixel "${ZOOM[@]}")" = '#FF8001' ] || fail "magnifier shows $(pixel "${ZOOM[@]}"), want #FF8001"
click "${COPY[@]}"
[ "$(timeout 5 wl-paste --no-newline)" = '#FF8001' ] || fail "clipboard: '$(timeout 5 wl-paste)'"
stop_portal

echo "## a portal that never answers, then goes away: a German message; the next press asks again"
start_portal silent
click "${ZOOM[@]}"
wait_for grep -q PickColor "$PORTAL_LOG" || fail "the press did not ask the silent portal"
# A message box is a window of its own, titled with the application's name.
message_shown() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Korvanet Tintalo")' "$PROTOCOL"; }
message_shown && fail "a message while the portal was still there"
stop_portal
wait_for message_shown || fail "no message when the portal went away"
box=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Korvanet Tintalo")' "$PROTOCOL" | head -n1 | cut -d. -f1)
sleep 0.5
xdotool key Return
wait_for grep -q "$box\.destroy()" "$PROTOCOL" || fail "the message did not close on Return"
alive
start_portal color 0.2 0.6 0.8
window_there || fail "the window is gone or moved after the message"
click "${ZOOM[@]}"
wait_for grep -q PickColor "$PORTAL_LOG" || fail "the second press did not ask the portal"
sleep 0.5
shot
[ "$(pixel "${SWATCH[@]}")" = '#3399CC' ] || fail "current colour $(pixel "${SWATCH[@]}"), want #3399CC"

echo "## copy and close: the text stays pasteable, the process ends when another takes it"
click "${COPY_AND_CLOSE[@]}"
wait_for eval '! window_there' || fail "the window is still shown after copy and close"
[ "$(timeout 5 wl-paste --no-newline)" = '#3399CC' ] || fail "clipboard after close: '$(timeout 5 wl-paste)'"
echo other | wl-copy --foreground &
E2E_PIDS+=($!)
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "exit status $STATUS: $(grep -v '^\[' "$PROTOCOL" | tail -n 400)"
[ "$(timeout 5 wl-paste --no-newline)" = other ] || fail "clipboard after the hand-back"
kill -0 "$WESTON_PID" || fail "Weston ended"
echo "PASS: Wayland end to end"
