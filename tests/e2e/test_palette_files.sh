# Palette files in the real window: "Palette importieren…" in the context menu of a palette
# swatch opens the file dialog, the colours of the file chosen fill the page shown and a
# message says how many were taken; nothing is saved before "Speichern"; "Alle Paletten
# exportieren…" writes the file named in the dialog; a palette file dropped from a file
# manager on the palette area is imported into the page shown.
# Usage: test_palette_files.sh tintalo xdnd_drop
source "$(dirname "$0")/lib.sh"
XDND_DROP=${2:?usage: test_palette_files.sh tintalo xdnd_drop}

start_xvfb
start_app

expect_pixel() {
    local got
    got=$(wait_pixel "$1" "$2" "$3")
    [ "$got" = "$3" ] || fail "$4: pixel $got, expected $3"
}
# Opens the context menu of the first palette swatch (CFarbe1 at 9,362 30x21) and chooses
# its item $1 (counted from 1, the separator skipped).
menu_item() {
    xdotool mousemove --window "$WIN" 24 372 click 3
    sleep 0.5
    local k
    for ((k = 0; k < $1; k++)); do xdotool key Down; done
    xdotool key Return
}
# Types the path $2 into the file dialog titled $1 and confirms it.
answer_dialog() {
    wait_window "^$1\$" "$APP_PID" >/dev/null
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
}

printf 'GIMP Palette\nName: Drei\n# rot, grün, blau\n255   0   0\tRot\n  0 255   0\tGrün\n  0   0 255\n' \
    >"$E2E_TMP/drei.gpl"

menu_item 3
answer_dialog "Palette importieren" "$E2E_TMP/drei.gpl"
wait_window '^Korvanet Tintalo$' "$APP_PID" >/dev/null
xdotool key Return
sleep 0.3
expect_pixel 24 372 "#FF0000" "CFarbe1 after the import"
expect_pixel 59 372 "#00FF00" "CFarbe3 (the second place of the top row)"
expect_pixel 94 372 "#0000FF" "CFarbe5 (the third place of the top row)"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the import wrote the settings file"

menu_item 5
answer_dialog "Alle Paletten exportieren" "$E2E_TMP/alle.gpl"
for _ in $(seq 50); do [ -s "$E2E_TMP/alle.gpl" ] && break; sleep 0.1; done
[ -s "$E2E_TMP/alle.gpl" ] || fail "no file exported"
head -n1 "$E2E_TMP/alle.gpl" | grep -q '^GIMP Palette' || fail "the export is no GIMP palette"
grep -Eq '^ *255 +0 +0' "$E2E_TMP/alle.gpl" || fail "the export lacks the imported red"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the export wrote the settings file"

# Dropped from a file manager on page 2 (chosen in PalAuswahl at 236,367 85x21), between its
# swatches: its first places take the colours.
click_at 278 377
xdotool key Down Return
sleep 0.3
client_origin
"$XDND_DROP" $((X + 112)) $((Y + 385)) file "$E2E_TMP/drei.gpl" || fail "the palette area refused the file"
wait_window '^Korvanet Tintalo$' "$APP_PID" >/dev/null
xdotool key Return
expect_pixel 24 372 "#FF0000" "the first swatch of page 2 after the drop"
expect_pixel 59 372 "#00FF00" "the second place of page 2 after the drop"
[ -e "$APP_DIR/tintalo.ini" ] && fail "the drop wrote the settings file"
click_at 278 377
xdotool key Up Return
sleep 0.3

# "Speichern" keeps them.
click_at 278 403
for _ in $(seq 50); do [ -s "$APP_DIR/tintalo.ini" ] && break; sleep 0.1; done
grep -q '^CFarbe1=255$' "$APP_DIR/tintalo.ini" || fail "Speichern did not keep CFarbe1"
echo "PASS"
