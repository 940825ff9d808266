#!/usr/bin/env bash
# The first start without a settings file shows the documented state and maps no Wayland
# library; colours dropped on palette swatches and saved come back at the next start; the
# close box ends the process with status 0; started by a launcher with a startup id, the program
# tells the launcher when its window shows. With TINTALO_SCREENSHOT set, saves the picture of the
# first start there.
#
#   test_startup.sh path/to/tintalo path/to/wm_delete_window path/to/startup_messages
source "$(dirname "$0")/lib.sh"
usage="usage: test_startup.sh path/to/tintalo path/to/wm_delete_window path/to/startup_messages"
CLOSE_EXE=${2:?$usage}
MESSAGES_EXE=${3:?$usage}

SAVE=(278 403)  # centre of Button1 "Speichern" (236,393 85x21)
# Centres of the palette swatches on a page: columns left 1, 36, .. 176, rows top 2 and 27,
# inside Farbpaletten (7,359) and its page (1,1).
SWATCH_X=(24 59 94 129 164 199)
SWATCH_Y=(372 397)

gray() { printf '#%02X%02X%02X' "$1" "$1" "$1"; }

# Compares the pixel at X Y of the picture $SHOT with COLOUR; WHAT names it.
expect() {
    local got
    got=$(shot_pixel "$SHOT" "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: pixel $got at $1,$2, expected $3"
}

# Closes the window as its close box does and checks that the process ends with status 0.
close_box() {
    "$CLOSE_EXE" "$WIN" || fail "could not ask the window to close"
    wait_exit "$APP_PID"
    [ "$STATUS" = 0 ] || fail "exit status $STATUS after the close box"
}

start_xvfb

# First start: no settings file. The pointer rests outside the window (no hover, no hints).
start_app
[ -e "$APP_DIR/tintalo.ini" ] && fail "a settings file was written at start"
xdotool mousemove 0 0
sleep 0.3
SHOT="$E2E_TMP/first.png"
window_shot "$SHOT"
[ -n "${TINTALO_SCREENSHOT:-}" ] && cp "$SHOT" "$TINTALO_SCREENSHOT"

expect 80 48 "#000000" "current colour AnzeigeFarbe"
expect 266 37 "#FFFFFF" "first contrast colour"
for x in "${SWATCH_X[@]}"; do
    for y in "${SWATCH_Y[@]}"; do expect "$x" "$y" "#000000" "palette swatch"; done
done
# The strip from black (Shape6) to white (Shape22): Shape n has channels 16 (n-6) 255 / 256.
expect 36 320 "#000000" "Shape6"
for n in $(seq 7 21); do
    expect $((66 + 20 * (n - 7) + 9)) 320 "$(gray $((16 * (n - 6) * 255 / 256)))" "Shape$n"
done
expect 394 320 "#FFFFFF" "Shape22"
# The mixer: Shape3 black, Shape4 white, Shape5 their mix at 127: 127 * 255 / 256 = 126.
expect 262 164 "#000000" "Shape3"
expect 333 164 "#FFFFFF" "Shape4"
expect 394 175 "$(gray 126)" "Shape5"

# A typed colour and its first contrast colour dropped on CFarbe1 and CFarbe12, then saved.
click_at 60 267
xdotool type --delay 30 3366cc
sleep 0.3
drag_from_to 80 48 "${SWATCH_X[0]}" "${SWATCH_Y[0]}"
drag_from_to 266 37 "${SWATCH_X[5]}" "${SWATCH_Y[1]}"
click_at "${SAVE[@]}"
[ -f "$APP_DIR/tintalo.ini" ] || fail "Speichern wrote no settings file"
grep -qx 'CFarbe1=13395507' "$APP_DIR/tintalo.ini" || fail "CFarbe1 not saved as #3366CC"
grep -qx 'CFarbe12=3381708' "$APP_DIR/tintalo.ini" || fail "CFarbe12 not saved as #CC9933"
close_box

# Second start, as a launcher starts it, with a startup id: the saved palette, everything else
# as at the first start, and the launcher told that the window is there.
"$MESSAGES_EXE" >"$E2E_TMP/messages" &
E2E_PIDS+=($!)
for _ in $(seq 100); do grep -q ready "$E2E_TMP/messages" && break; sleep 0.05; done
STARTUP_ID="tintalo-e2e-$$_TIME0"
DESKTOP_STARTUP_ID=$STARTUP_ID run_app
for _ in $(seq 40); do grep -q "^remove:" "$E2E_TMP/messages" && break; sleep 0.05; done
grep -qxF "remove: ID=$STARTUP_ID" "$E2E_TMP/messages" ||
    fail "the launcher was not told that the window shows; messages: $(cat "$E2E_TMP/messages")"
xdotool mousemove 0 0
sleep 0.3
SHOT="$E2E_TMP/second.png"
window_shot "$SHOT"
expect 80 48 "#000000" "current colour at the second start"
for i in 0 1 2 3 4 5; do
    for j in 0 1; do
        want="#000000"
        [ "$i$j" = 00 ] && want="#3366CC"
        [ "$i$j" = 51 ] && want="#CC9933"
        expect "${SWATCH_X[$i]}" "${SWATCH_Y[$j]}" "$want" "saved palette swatch"
    done
done
close_box
# Nothing the program started outlives it.
sleep 0.3
left=$(leftover_processes)
[ -z "$left" ] || fail "processes left running after the program ended: $left"
echo "PASS"
