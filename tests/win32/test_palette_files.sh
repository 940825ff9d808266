# Palette files in tintalo.exe under wine: "Palette importieren…" in the context menu of a
# palette swatch opens the common file dialog, the colours of the file chosen fill the page
# shown and a message says how many were taken; nothing is saved before "Speichern";
# "Alle Paletten exportieren…" writes the file named in the dialog; a palette file dropped from
# a file manager on the palette area is imported.
source "$(dirname "$0")/lib.sh"

FIRST=(24 372)  # CFarbe1 (9,362 30x21)
THIRD=(59 372)  # CFarbe3: the second place of the top row
FIFTH=(94 372)  # CFarbe5: the third place
SAVE=(278 403)  # Button1 (236,393 85x21)

# Opens the context menu of CFarbe1 and chooses its item $1 (counted from 1, the separator
# skipped).
menu_item() {
    xdotool mousemove --window "$WIN" "${FIRST[@]}" click 3
    sleep 0.5
    local k
    for ((k = 0; k < $1; k++)); do xdotool key Down; done
    xdotool key Return
}
# Types the Windows path $2 into the file dialog titled $1 and confirms it.
answer_dialog() {
    wait_window "^$1\$" "$APP_PID" >/dev/null
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
}

build_xdnd_drop
start_wine_display
set_dpi 96
start_app

printf 'GIMP Palette\r\nName: Drei\r\n255   0   0\tRot\r\n  0 255   0\tGruen\r\n  0   0 255\r\n' \
    >"$APP_DIR/drei.gpl"
dir=$(winepath -w "$APP_DIR")

menu_item 3
answer_dialog "Palette importieren" "$dir\\drei.gpl"
wait_window '^Korvanet Tintalo$' "$APP_PID" >/dev/null
xdotool key Return
sleep 0.3
expect_pixel "${FIRST[@]}" "#FF0000" "CFarbe1 after the import"
expect_pixel "${THIRD[@]}" "#00FF00" "CFarbe3 after the import"
expect_pixel "${FIFTH[@]}" "#0000FF" "CFarbe5 after the import"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the import wrote the settings file"

menu_item 5
answer_dialog "Alle Paletten exportieren" "$dir\\alle.gpl"
for _ in $(seq 50); do [ -s "$APP_DIR/alle.gpl" ] && break; sleep 0.1; done
[ -s "$APP_DIR/alle.gpl" ] || fail "no file exported"
grep -Eq '^ *255 +0 +0' "$APP_DIR/alle.gpl" || fail "the export lacks the imported red"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the export wrote the settings file"

# Dropped from a file manager on page 2 (chosen in PalAuswahl at 236,367 85x21), between its
# swatches.
click_at 278 377
xdotool key Down Return
sleep 0.3
client_origin
"$XDND_DROP" $((X + 112)) $((Y + 385)) file "$APP_DIR/drei.gpl" || fail "the palette area refused the file"
wait_window '^Korvanet Tintalo$' "$APP_PID" >/dev/null
xdotool key Return
expect_pixel "${FIRST[@]}" "#FF0000" "the first swatch of page 2 after the drop"
expect_pixel "${THIRD[@]}" "#00FF00" "the second place of page 2 after the drop"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the drop wrote the settings file"
click_at 278 377
xdotool key Up Return
sleep 0.3

click_at "${SAVE[@]}"
for _ in $(seq 100); do [ -s "$APP_DIR/tintalo.ini" ] && break; sleep 0.1; done
tr -d '\r' <"$APP_DIR/tintalo.ini" | grep -q '^CFarbe1=255$' || fail "Speichern did not keep CFarbe1"

close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"
echo "PASS"
