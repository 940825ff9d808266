# Colours as text in tintalo.exe under wine: a CSS colour pasted into the HTML field becomes
# the current colour at once (typed, at Enter) and the field shows its HTML code, the four CSS items of the notation
# list show their notation and the copy button copies it, and "Farbe einfügen" in a swatch's
# context menu takes a CSS colour from the clipboard as a dropped swatch would, and so does
# colour text dropped from another program.
source "$(dirname "$0")/lib.sh"

HTML_EDIT=(84 267)   # AnzeigeHTMLVoll (8,257 152x21)
NOTATIONS=(112 242)  # ComboBox1 (8,232 209x21)
CURRENT=(81 48)      # AnzeigeFarbe
MIXER_LEFT=(262 164) # Shape3 (237,152 50x25)
MIXED=(394 175)      # Shape5 (366,152 57x46): the mix of Shape4 (white) and Shape3

# Puts $1 on the X clipboard as another program does (xclip serves it until replaced).
offer() {
    printf '%s' "$1" | xclip -selection clipboard
    sleep 0.3
}
# Chooses item $3 (counted from 0) of the drop-down list at $1 $2 with the keyboard.
choose_item() {
    click_at "$1" "$2"
    xdotool key Home
    local i
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
}
no_error_box() {
    sleep 0.3
    if xdotool search --onlyvisible --name '^Korvanet Tintalo$' >/dev/null 2>&1; then
        fail "a box opened: $1"
    fi
}

build_xdnd_drop
start_wine_display
set_dpi 96
start_app

# The click selects the code shown; the paste replaces it and is read at once.
click_at "${HTML_EDIT[@]}"
offer "rgb(51 102 204)"
xdotool key ctrl+v
expect_pixel "${CURRENT[@]}" "#3366CC" "the current colour after pasting rgb(51 102 204)"
[ "$(copied "#3366CC")" = "#3366CC" ] ||
    fail "the HTML field holds '$(clipboard_text)' after the paste, not #3366CC"
no_error_box "after pasting a CSS colour"

# Typed, a CSS colour is read at Enter.
click_at "${HTML_EDIT[@]}"
xdotool type --delay 40 "rebeccapurple"
sleep 0.3
expect_pixel "${CURRENT[@]}" "#3366CC" "the current colour while a colour name is typed"
xdotool key Return
expect_pixel "${CURRENT[@]}" "#663399" "the current colour after Enter on rebeccapurple"
no_error_box "after Enter in the HTML field"
click_at "${HTML_EDIT[@]}"
offer "rgb(51 102 204)"
xdotool key ctrl+v
expect_pixel "${CURRENT[@]}" "#3366CC" "the current colour after pasting rgb(51 102 204) again"

# The four CSS items, each copied as it is shown.
expected=("rgb(51 102 204)" "hsl(220 60% 50%)" "hwb(220 20% 20%)" "oklch(0.532 0.168 262.293)")
for i in 0 1 2 3; do
    choose_item "${NOTATIONS[@]}" $((3 + i))
    [ "$(copied "${expected[$i]}")" = "${expected[$i]}" ] ||
        fail "item $((3 + i)) copied '$(clipboard_text)', not '${expected[$i]}'"
done
choose_item "${NOTATIONS[@]}" 0

# The context menu of the mixer's left swatch: its second item pastes the clipboard's colour.
offer "rebeccapurple"
xdotool mousemove --window "$WIN" "${MIXER_LEFT[@]}" click 3
sleep 0.5
xdotool key Down Down Return
expect_pixel "${MIXER_LEFT[@]}" "#663399" "the mixer's left swatch after pasting rebeccapurple"
mixed=$(window_pixel "${MIXED[@]}")
[ "$mixed" != "#000000" ] && [ "$mixed" != "#FFFFFF" ] ||
    fail "the mix did not follow its left swatch: $mixed"
# The first item copies the swatch's colour in the notation shown.
offer "vorher"
xdotool mousemove --window "$WIN" "${MIXER_LEFT[@]}" click 3
sleep 0.5
xdotool key Down Return
sleep 0.3
[ "$(clipboard_text)" = "#663399" ] || fail "Farbwert kopieren copied '$(clipboard_text)'"
no_error_box "after the context menu"

# Text dropped from another program (XDND, which wine hands to the window's OLE drop target).
client_origin
"$XDND_DROP" $((X + 333)) $((Y + 164)) text "hsl(120 100% 25%)" ||
    fail "the mixer's right swatch refused a dropped CSS colour"
expect_pixel 333 164 "#008000" "the mixer's right swatch after the drop"
"$XDND_DROP" $((X + 262)) $((Y + 164)) text "lila" && fail "a drop of 'lila' was taken"
expect_pixel "${MIXER_LEFT[@]}" "#663399" "the mixer's left swatch after a refused drop"
no_error_box "after the drops"

close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"
echo "PASS"
