#!/usr/bin/env bash
# The window under the keyboard and the mouse of a user: a value typed into a channel edit,
# then a click on another bar (which ends the editing), Tab, the keys of a focused bar (End,
# Page Up, Page Down), the
# HTML code that the cascade selects, painted unselected while another control has the focus,
# and a pick led by the keyboard.
#   bash test_keyboard.sh path/to/tintalo
source "$(dirname "$0")/lib.sh"

HTML=(60 267)          # AnzeigeHTMLVoll at 8,257 152x21
RED_EDIT=(209 115)     # AnzeigeRGBRot at 196,105 26x21
GREEN_RIGHT=(188 139)  # the right arrow of ScrollBarGruen at 38,130 155x19
COPY=(176 267)         # Zwischenablage at 164,257 25x21
SWATCH=(80 48)         # AnzeigeFarbe

copied() {
    click_at "${COPY[@]}"
    xclip -o -selection clipboard 2>/dev/null || true
}
expect() {  # what, got, want
    [ "$2" = "$3" ] || fail "$1: got '${2}', want '$3'"
}

start_xvfb
start_app
eval "$(xdotool getwindowgeometry --shell "$WIN")"

# The red bar has the focus at start: End takes red to 255.
xdotool key End
sleep 0.3
expect "swatch after End on the red bar" "$(pixel_at $((X + SWATCH[0])) $((Y + SWATCH[1])))" '#FF0000'

# 300 typed into the red edit, then a click on the green bar's arrow: the edit is left first,
# so red is 255 everywhere and green steps to 1.
xdotool mousemove --window "$WIN" "${RED_EDIT[@]}" click --repeat 2 --delay 80 1
sleep 0.2
xdotool type --delay 30 300
click_at "${GREEN_RIGHT[@]}"
xdotool key Tab
sleep 0.3
expect "copied after 300 and a click on the green arrow" "$(copied)" '#FF0100'
expect "swatch" "$(pixel_at $((X + SWATCH[0])) $((Y + SWATCH[1])))" '#FF0100'

# A click on the green bar gives it the focus, End takes it to 255.
click_at "${GREEN_RIGHT[@]}"
xdotool key End
sleep 0.3
expect "copied after End on the green bar" "$(copied)" '#FFFF00'
# Page Up and Page Down step by the bar's page of 20.
click_at "${GREEN_RIGHT[@]}"
xdotool key Prior
sleep 0.3
expect "copied after Page Up on the green bar" "$(copied)" '#FFEB00'
click_at "${GREEN_RIGHT[@]}"
xdotool key Next Next
sleep 0.3
expect "copied after Page Down twice on the green bar" "$(copied)" '#FFFF00'

# The cascade selected the code, but the focus is on the copy button: nothing looks selected.
window_shot "$E2E_TMP/window.png"
highlight=$(convert "$E2E_TMP/window.png" -crop 152x21+8+257 -depth 8 txt:- |
    grep -ci '#308CC6' || true)
expect "selection-coloured pixels in the HTML edit without its focus" "$highlight" 0
click_at "${HTML[@]}"
window_shot "$E2E_TMP/focused.png"
highlight=$(convert "$E2E_TMP/focused.png" -crop 152x21+8+257 -depth 8 txt:- |
    grep -ci '#308CC6' || true)
[ "$highlight" -gt 20 ] || fail "the clicked HTML edit shows no selection ($highlight pixels)"
# A pick by the keyboard: Shift+Tab from the red bar back over the scratch column, the six
# contrast codes and the contrast swatches to the magnifier, Space, the pointer moved over the
# desktop without a button, Enter takes the colour there.
xsetroot -solid '#2252C1'
click_at 100 115  # the red bar's track: a large step, and the bar has the focus
for _ in $(seq 9); do xdotool key shift+Tab; done
xdotool key space
sleep 0.3
xdotool mousemove 5 5
sleep 0.4
expect "swatch following the pointer" "$(pixel_at $((X + SWATCH[0])) $((Y + SWATCH[1])))" '#2252C1'
xdotool key Return
sleep 0.3
expect "copied after a pick by the keyboard" "$(copied)" '#2252C1'
echo "PASS"
