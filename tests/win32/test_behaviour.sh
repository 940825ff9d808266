# tintalo.exe under wine reacts as the window's behaviour says: the red channel's bar steps,
# follows its thumb and takes Page Up, Page Down, Home and End, a channel left empty shows the
# German error box, a typed HTML code sets the current colour and every notation, the copy
# button puts the notation shown on the clipboard, the colour list sets system colours and
# white, the palette list turns the pages,
# "Speichern" writes the 48 colours into tintalo.ini beside the exe and a restart shows them,
# and copy-and-close ends the program.
source "$(dirname "$0")/lib.sh"

RED_BAR_Y=115             # ScrollBarRot (38,106 155x19)
GREEN_EDIT=(209 139)      # AnzeigeRGBGruen (196,129 26x21)
HTML_EDIT=(84 267)        # AnzeigeHTMLVoll (8,257 152x21)
NOTATIONS=(112 242)       # ComboBox1 (8,232 209x21)
COPY_AND_CLOSE=(203 267)  # ZwischenablageEnde (191,257 25x21)
PALETTES=(278 377)        # PalAuswahl (236,367 85x21)
SAVE=(278 403)            # Button1 (236,393 85x21)
CURRENT=(81 48)           # AnzeigeFarbe
CONTRAST=(266 37)         # AnzeigeFarbePal1: all channels inverted
FIRST_SWATCH=(24 372)     # CFarbe1, or the first swatch of the page shown
THIRD_SWATCH=(59 372)     # CFarbe3
PREVIEW=(209 187)         # AnzeigeHell (197,178 24x18)
COLOR_LIST=(380 267)      # ColorBox1 (338,256 85x22)
NONE_SWATCH=(352 267)     # its swatch of "Ohne"

# Chooses item $3 (counted from 0) of the drop-down list at $1 $2 with the keyboard.
choose_item() {
    click_at "$1" "$2"
    xdotool key Home
    local i
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
}
# True once no window named by the regex $1 is shown, within 5 s.
gone() {
    local i
    for i in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    return 1
}

start_wine_display
set_dpi 96

# A settings file with two colours of its own and a line of another program.
cat >"$E2E_TMP/tintalo.ini" <<'INI'
[Andere]
Schluessel=bleibt
[CFarben]
CFarbe3=255
CFarbe13=65280
INI
start_app "$E2E_TMP/tintalo.ini"
expect_pixel "${THIRD_SWATCH[@]}" "#FF0000" "CFarbe3 at start"

# A click in the groove steps by 20; the colour follows the thumb while it is dragged.
click_at 150 "$RED_BAR_Y"
expect_pixel "${CURRENT[@]}" "#140000" "the current colour after a large step of red"
xdotool mousemove --window "$WIN" 65 "$RED_BAR_Y" mousedown 1
sleep 0.2
for x in 100 140 180 200; do xdotool mousemove --window "$WIN" "$x" "$RED_BAR_Y"; sleep 0.1; done
sleep 0.3
expect_pixel "${CURRENT[@]}" "#FF0000" "the current colour with the red thumb held at the end"
xdotool mouseup 1
sleep 0.2
# The focused bar's keys: Page Up and Page Down by 20, Home and End to the ends.
for step in "Prior #EB0000" "Prior #D70000" "Next #EB0000" "Home #000000" "Next #140000" \
    "End #FF0000"; do
    xdotool key "${step% *}"
    expect_pixel "${CURRENT[@]}" "${step#* }" "the current colour after ${step% *} on the red bar"
done

# A channel edit left empty: one error box, titled with the product's name, closed by its
# button. (Its text is not read back: wine's message box copies
# nothing on Ctrl+C.)
click_at "${GREEN_EDIT[@]}"
xdotool key End BackSpace Tab
box=$(wait_window '^Korvanet Tintalo$')
[ "$(xdotool search --onlyvisible --name '^Korvanet Tintalo$' | wc -l)" = 1 ] ||
    fail "more than one error box opened"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 18))
sleep 0.2
xdotool click 1
gone '^Korvanet Tintalo$' || fail "the error box stayed"
# A number again, the edit left: nothing fails.
click_at "${GREEN_EDIT[@]}"
xdotool key End BackSpace 0 Tab
sleep 0.5
xdotool search --onlyvisible --name '^Korvanet Tintalo$' >/dev/null 2>&1 && fail "an error box opened for a number"

# A typed code: the click selects the shown code, the typing replaces it.
click_at "${HTML_EDIT[@]}"
xdotool type --delay 40 336699
sleep 0.5
expect_pixel "${CURRENT[@]}" "#336699" "the current colour after typing 336699"
expect_pixel "${CONTRAST[@]}" "#CC9966" "the inverted contrast colour"
expect_pixel "${NONE_SWATCH[@]}" "#336699" "the swatch of Ohne (the current colour)"
[ "$(copied "#336699")" = "#336699" ] ||
    fail "the copy button copied '$(clipboard_text)', not #336699"
choose_item "${NOTATIONS[@]}" 1
[ "$(copied "RGB(51,102,153)")" = "RGB(51,102,153)" ] ||
    fail "the RGB notation copied is '$(clipboard_text)'"
choose_item "${NOTATIONS[@]}" 2
[ "$(copied '$00996633')" = '$00996633' ] ||
    fail "the TColor notation copied is '$(clipboard_text)'"

# Any mouse button on the brightness preview takes its colour, as on Linux: a step of the
# brightness bar first, so that the preview differs from the current colour.
click_at 150 187
expect_pixel "${CURRENT[@]}" "#336699" "the current colour after a step of the brightness bar"
preview=$(window_pixel "${PREVIEW[@]}")
[ "$preview" != "#336699" ] || fail "the brightness preview shows the current colour"
click_at "${PREVIEW[@]}" 3
expect_pixel "${CURRENT[@]}" "$preview" "the current colour after a right click on the preview"

# The colour list: a system colour as wine has it, then "Ohne" for white.
read -r r g b < <(wine reg query 'HKCU\Control Panel\Colors' /v Scrollbar |
    tr -d '\r' | awk '$1 == "Scrollbar" {print $3, $4, $5}')
choose_item "${COLOR_LIST[@]}" 1
expect_pixel "${CURRENT[@]}" "$(printf '#%02X%02X%02X' "$r" "$g" "$b")" "the current colour after Bildlaufleiste"
choose_item "${COLOR_LIST[@]}" 0
expect_pixel "${CURRENT[@]}" "#FFFFFF" "the current colour after Ohne"

# The palette list turns the pages.
choose_item "${PALETTES[@]}" 1
expect_pixel "${FIRST_SWATCH[@]}" "#00FF00" "the first swatch of Palette 2 (CFarbe13)"
choose_item "${PALETTES[@]}" 0
expect_pixel "${FIRST_SWATCH[@]}" "#000000" "CFarbe1 back on Palette 1"

# "Speichern" writes all 48 colours beside the exe and keeps the other lines.
click_at "${SAVE[@]}"
# Under load wine may take a while to run the click: wait up to 10 s for the saved file.
for _ in $(seq 100); do
    ini=$(tr -d '\r' <"$APP_DIR/tintalo.ini")
    keys=$(grep -c '^CFarbe[0-9]*=' <<<"$ini" || true)
    [ "$keys" = 48 ] && break
    sleep 0.1
done
[ "$keys" = 48 ] || fail "the saved file holds $keys colours, not 48: $ini"
grep -qx 'CFarbe3=255' <<<"$ini" || fail "CFarbe3 was not saved as 255: $ini"
grep -qx 'Schluessel=bleibt' <<<"$ini" || fail "the save lost another program's line: $ini"
close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"

# A restart shows the saved colours.
run_app
expect_pixel "${THIRD_SWATCH[@]}" "#FF0000" "CFarbe3 after the restart"
choose_item "${PALETTES[@]}" 1
expect_pixel "${FIRST_SWATCH[@]}" "#00FF00" "CFarbe13 after the restart"

# Copy and close: the window goes at once, the copied text is readable, and the program
# ends. Windows keeps the text on the clipboard after the program has ended; wine keeps it
# only while the process lives (about a second longer), then drops the X selection with it.
click_at "${COPY_AND_CLOSE[@]}"
gone '^Korvanet Tintalo' || fail "the window is still shown after copy and close"
[ "$(clipboard_text)" = "#000000" ] || fail "clipboard after copy and close: '$(clipboard_text)'"
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS after copy and close"
echo "PASS"
