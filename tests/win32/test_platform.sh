# tintalo.exe under wine, the pieces that reach the desktop: the eyedropper over the desktop
# (the swatch follows, the magnifier shows the area while picking and keeps it, the keys of a
# pick, a pick led by the keyboard), dragging swatches onto each other with the copy and
# no-drop cursors, the colour dialog preset to the current colour, the web button handing the
# fixed address to the browser, the pictures (pixel for pixel the Qt program's at 96 and 192
# DPI, drawn in their design at 144) and the push buttons' pictures.
# $2: the source tree (for the address and the pictures), $3: cursor_image.py.
source "$(dirname "$0")/lib.sh"
SOURCE_DIR=${2:?usage: test_platform.sh tintalo.exe source-dir cursor_image.py}
CURSOR_IMAGE=${3:?usage: test_platform.sh tintalo.exe source-dir cursor_image.py}

DESKTOP='#2252C1'
ZOOM_CENTRE=(195 48)  # JvZoom1 at 171,26, 49 x 44
ZOOM_BLOCK=(175 30)   # a magnified block away from the cross
SWATCH=(80 48)        # AnzeigeFarbe at 8,25, 146 x 46

expect_colour() {  # what, got, want
    [ "$2" = "$3" ] || fail "$1: got ${2:-nothing}, want $3"
}

# Presses the left button on the magnifier and moves the pointer to root $1,$2.
pick_to() {
    xdotool mousemove --window "$WIN" "${ZOOM_CENTRE[@]}"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $((($1 + 400) / 2)) $((($2 + 400) / 2))
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.4
}

fake_browser

start_wine_display
set_dpi 96
xsetroot -solid "$DESKTOP"
read -r r g b < <(wine reg query 'HKCU\Control Panel\Colors' /v ButtonFace |
    tr -d '\r' | awk '$1 == "ButtonFace" {print $3, $4, $5}')
button_face=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
start_app
# Without a window manager X gives the keys to the window under the pointer until wine sets
# the keyboard focus, as a click into an edit does: then the keys of a pick reach wine.
click_at 60 267

echo "## the eyedropper"
# The cross cursor over the magnifier, the hand over the web button, the arrow elsewhere.
xdotool mousemove --window "$WIN" 120 100
sleep 0.3
arrow=$(python3 "$CURSOR_IMAGE")
xdotool mousemove --window "$WIN" "${ZOOM_CENTRE[@]}"
sleep 0.3
cross=$(python3 "$CURSOR_IMAGE")
xdotool mousemove --window "$WIN" 402 390
sleep 0.3
hand=$(python3 "$CURSOR_IMAGE")
[ "$cross" != "$arrow" ] && [ "$hand" != "$arrow" ] && [ "$hand" != "$cross" ] ||
    fail "cursors: arrow $arrow, over the magnifier $cross, over the web button $hand"
expect_colour "magnifier before any pick" \
    "$(wait_pixel "${ZOOM_BLOCK[@]}" "$button_face")" "$button_face"
pick_to 30 40
expect_colour "swatch over the desktop during the pick" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
expect_colour "magnifier during the pick" "$(wait_pixel "${ZOOM_BLOCK[@]}" "$DESKTOP")" "$DESKTOP"
# The cross through the pointer's block (the block of 12,11 of the 24 x 22 pixels shown).
expect_colour "the magnifier's cross, left arm" "$(wait_pixel 190 49 '#000000')" '#000000'
expect_colour "the magnifier's cross, upper arm" "$(wait_pixel 197 42 '#000000')" '#000000'
xdotool mouseup 1
sleep 0.3
expect_colour "swatch after the release" "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
expect_colour "magnifier after the pick" "$(wait_pixel "${ZOOM_BLOCK[@]}" "$DESKTOP")" "$DESKTOP"

# Arrows move the pointer by a pixel, by ten with Shift; Escape shows the colour before the
# pick again. Without a window manager X gives the keys to the window under the pointer, so
# these picks stay over the window: over the red channel's swatch (8,105 26 x 20) and the
# green one below it (8,129).
xdotool mousemove --window "$WIN" "${ZOOM_CENTRE[@]}"
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove --window "$WIN" 21 121
sleep 0.4
expect_colour "swatch over the red channel" "$(wait_pixel "${SWATCH[@]}" '#FF0000')" '#FF0000'
eval "$(xdotool getmouselocation --shell)"
start="$X,$Y"
xdotool key Right
xdotool key shift+Down
sleep 0.4
expect_colour "swatch after Right and Shift+Down" "$(wait_pixel "${SWATCH[@]}" '#008000')" '#008000'
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "$((${start%,*} + 1)),$((${start#*,} + 10))" ] ||
    fail "pointer at $X,$Y after Right and Shift+Down from $start"
xdotool key Escape
sleep 0.3
expect_colour "swatch after Escape" "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
xdotool mouseup 1
sleep 0.3
expect_colour "swatch after the release that followed Escape" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"

# Arrows while the button is held, then the release: the pixel the arrows reached becomes the
# current colour (wine sends no mouse message after the pointer was moved by the program; the
# magnifier's timer finds the button up).
xdotool mousemove --window "$WIN" "${ZOOM_CENTRE[@]}"
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove --window "$WIN" 21 121
sleep 0.4
xdotool key Right
xdotool key shift+Down
sleep 0.4
xdotool mouseup 1
sleep 0.4
expect_colour "swatch after arrows and the release" "$(wait_pixel "${SWATCH[@]}" '#008000')" \
    '#008000'
[ "$(copied '#008000')" = '#008000' ] ||
    fail "after arrows and the release the copy button copied '$(clipboard_text)'"

# A click on the magnifier starts a pick that follows the pointer without a button held; the
# next click takes the pixel, Escape gives it up.
click_at "${ZOOM_CENTRE[@]}"
sleep 0.2
xdotool mousemove --window "$WIN" 21 115
sleep 0.4
expect_colour "swatch over the red channel after a click" \
    "$(wait_pixel "${SWATCH[@]}" '#FF0000')" '#FF0000'
click_at 21 115
sleep 0.4
[ "$(copied '#FF0000')" = '#FF0000' ] ||
    fail "after click, then click the copy button copied '$(clipboard_text)'"
click_at "${ZOOM_CENTRE[@]}"
sleep 0.2
xdotool mousemove --window "$WIN" 21 139
sleep 0.4
expect_colour "swatch over the green channel after a click" \
    "$(wait_pixel "${SWATCH[@]}" '#008000')" '#008000'
xdotool key Escape
sleep 0.3
expect_colour "swatch after Escape ended the clicked pick" \
    "$(wait_pixel "${SWATCH[@]}" '#FF0000')" '#FF0000'

# A pick led by the keyboard: Tab from the save button goes over the web button and the
# current colour to the magnifier, Space starts the pick, the pointer moves with the mouse,
# Enter takes the colour under it.
click_at 278 403
xdotool key Tab Tab Tab
sleep 0.2
xdotool key space
sleep 0.3
xdotool mousemove --window "$WIN" 21 115
sleep 0.4
expect_colour "swatch over the red channel, picked from the keyboard" \
    "$(wait_pixel "${SWATCH[@]}" '#FF0000')" '#FF0000'
xdotool key Return
sleep 0.3
xdotool mousemove --window "$WIN" 21 139
sleep 0.4
expect_colour "swatch after Enter ended the pick" "$(wait_pixel "${SWATCH[@]}" '#FF0000')" '#FF0000'
# The desktop's colour again, for what follows.
pick_to 30 40
xdotool mouseup 1
sleep 0.3
expect_colour "swatch after a pick on the desktop" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
# The colour taken is the current colour: the notations and the contrast colours follow.
[ "$(copied "$DESKTOP")" = "$DESKTOP" ] ||
    fail "after the pick the copy button copied '$(clipboard_text)'"
expect_colour "inverted contrast colour after the pick" "$(wait_pixel 266 37 '#DDAD3E')" '#DDAD3E'

# A right press starts no pick.
xdotool mousemove --window "$WIN" "${ZOOM_CENTRE[@]}" mousedown 3
sleep 0.2
xdotool mousemove 30 40
sleep 0.3
xdotool mouseup 3
sleep 0.3
expect_colour "swatch after a right press" "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"

echo "## dragging swatches"
# The cursor while dragging the current colour: the copy cursor (its hot spot at the tip of
# its arrow) over controls that take drops, even those where the drop changes nothing (itself,
# a contrast swatch), the no-drop cursor over the magnifier and the strip; the arrow after.
xdotool mousemove --window "$WIN" "${SWATCH[@]}"
sleep 0.2
xdotool mousedown 1
cursors=""
for place in "90 50" "453 36" "266 37" "200 60" "135 320"; do
    xdotool mousemove --window "$WIN" $place
    sleep 0.3
    cursors+="$(python3 "$CURSOR_IMAGE")|"
done
xdotool mouseup 1
sleep 0.3
IFS='|' read -r over_self over_scratch over_contrast over_zoom over_strip <<<"$cursors"
[ "$over_self" = "$over_scratch" ] && [ "$over_self" = "$over_contrast" ] ||
    fail "the cursor over targets differs: $over_self, $over_scratch, $over_contrast"
[ "$over_zoom" = "$over_strip" ] ||
    fail "the cursor over non-targets differs: $over_zoom, $over_strip"
[ "$over_self" != "$over_zoom" ] || fail "the same cursor over targets and non-targets"
[ "$(cut -d' ' -f2 <<<"$over_self")" = 0,0 ] || fail "the copy cursor's hot spot: $over_self"
[ "$over_self" != "$arrow" ] && [ "$over_zoom" != "$arrow" ] || fail "the arrow during a drag"
[ "$(python3 "$CURSOR_IMAGE")" = "$arrow" ] || fail "no arrow after the drag"
expect_colour "current colour after a drag ending on the strip" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
# The current colour onto the first scratch swatch, a palette swatch (black) onto the current
# colour, the scratch swatch onto the strip, which refuses drops.
drag_from_to "${SWATCH[@]}" 453 36
expect_colour "scratch swatch after a drop" "$(wait_pixel 453 36 "$DESKTOP")" "$DESKTOP"
drag_from_to 24 372 "${SWATCH[@]}"
expect_colour "current colour after a drop" "$(wait_pixel "${SWATCH[@]}" '#000000')" '#000000'
[ "$(copied "#000000")" = "#000000" ] ||
    fail "after the drop the copy button copied '$(clipboard_text)'"
expect_colour "inverted contrast colour after the drop" "$(wait_pixel 266 37 '#FFFFFF')" '#FFFFFF'
strip=$(window_pixel 135 320)
drag_from_to 453 36 135 320
expect_colour "strip after a refused drop" "$(wait_pixel 135 320 "$strip")" "$strip"
drag_from_to 453 36 "${SWATCH[@]}"
expect_colour "current colour from the scratch swatch" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
# A click on a swatch is no drag.
click_at 24 372
expect_colour "current colour after a click on a palette swatch" \
    "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"

echo "## the colour dialog"
# Places in wine's dialog at 96 DPI, from its corner: OK, "Add to Custom Colors" and the
# first two custom colours.
DIALOG_OK=(42 261)
DIALOG_ADD=(321 261)
CUSTOM_1=(16 179)
CUSTOM_2=(41 179)

# Opens the dialog and sets X, Y and WIDTH to its place and width.
open_dialog() {
    click_at 380 242
    local dialog
    dialog=$(wait_window '^(Farbe|Color)$')
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
}

# Clicks at $1,$2 of the dialog.
click_dialog() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.2
    xdotool click 1
    sleep 0.3
}

close_dialog_with_ok() {
    click_dialog "${DIALOG_OK[@]}"
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name '^(Farbe|Color)$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    if xdotool search --onlyvisible --name '^(Farbe|Color)$' >/dev/null 2>&1; then
        fail "the dialog stayed"
    fi
}

open_dialog
import -window root "$E2E_TMP/dialog.png"
# Open with its custom-colour part: wine's dialog is then 450 pixels wide, else about half.
[ "$WIDTH" -ge 400 ] ||
    fail "the colour dialog is $WIDTH pixels wide: its custom-colour part is closed"
# The current colour becomes the first custom colour; OK takes the colour the dialog shows,
# the current colour it was preset to.
click_dialog "${DIALOG_ADD[@]}"
close_dialog_with_ok
expect_colour "current colour after the dialog" "$(wait_pixel "${SWATCH[@]}" "$DESKTOP")" "$DESKTOP"
# The custom colours stay for the run.
open_dialog
expect_colour "first custom colour when the dialog opens again" \
    "$(pixel_at $((X + CUSTOM_1[0])) $((Y + CUSTOM_1[1])))" "$DESKTOP"
expect_colour "second custom colour" \
    "$(pixel_at $((X + CUSTOM_2[0])) $((Y + CUSTOM_2[1])))" '#FFFFFF'
close_dialog_with_ok

echo "## the web button"
address=$(web_address "$SOURCE_DIR")
[ -n "$address" ] || fail "no web address in core/WebSite.h"
click_at 402 390
opened=$(opened_address)
[ "$opened" = "$address" ] || fail "the browser was asked for '$opened', not $address"

# The pictures of the window as the Qt program draws them, the face they were drawn on
# replaced by the desktop's button face: name, left, top (at 96 DPI).
check_pictures() {
    local ratio=$1 name x y shot="$E2E_TMP/pictures-$1.png"
    window_shot "$shot"
    while read -r name x y; do
        local png="$SOURCE_DIR/data/pictures/$name@${ratio}x.png"
        convert "$png" -fill "$button_face" -opaque '#EFEFEF' "$E2E_TMP/expected.png"
        local size
        size=$(identify -format '%wx%h' "$png")
        convert "$shot" -crop "$size+$((x * ratio))+$((y * ratio))" +repage "$E2E_TMP/shown.png"
        local differ
        differ=$(compare -metric AE "$E2E_TMP/shown.png" "$E2E_TMP/expected.png" null: 2>&1 || true)
        [ "$differ" = 0 ] || fail "$name at ratio $ratio: $differ pixels differ"
    done <<'PICTURES'
Image1 237 211
Image2 8 211
Image3 237 134
Image4 237 6
Image5 8 86
Image6 170 6
Image7 8 291
Image8 8 6
Image9 8 347
Image10 338 347
Image11 338 211
Image12 437 6
WebButton 337 367
PICTURES
}
# The push buttons show their pictures: a colour of each, somewhere on the button (left, top,
# width, height at 96 DPI).
check_button_pictures() {
    local ratio=$1 name x y w h colour shot="$E2E_TMP/pictures-$1.png"
    while read -r name x y w h colour; do
        convert "$shot" -crop "$((w * ratio))x$((h * ratio))+$((x * ratio))+$((y * ratio))" \
            +repage -format %c histogram:info:- | grep -qi "$colour" ||
            fail "$name at ratio $ratio shows no $colour"
    done <<'BUTTONS'
Zwischenablage 164 257 25 21 #444444
ZwischenablageEnde 191 257 25 21 #C83028
OeffnenWindowsDialog 338 232 84 21 #E0403A
Button1 236 393 85 21 #3A6EB8
BUTTONS
}
echo "## the pictures"
check_pictures 1
check_button_pictures 1
close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"

set_dpi 192
start_app
check_pictures 2
check_button_pictures 2
close_app
wait_exit "$APP_PID"

# At 144 DPI, which has no pictures, the web button is drawn in their design: the fan's red
# band, the gradient's top and bottom rows, white text.
set_dpi 144
start_app
window_shot "$E2E_TMP/web-144.png"
expect_colour "the web button's red band at 144 DPI" \
    "$(shot_pixel "$E2E_TMP/web-144.png" $(((337 + 11) * 3 / 2)) $(((367 + 10) * 3 / 2)))" '#E0403A'
# Its first and last rows: both edges scaled and rounded, 551 and 620 (one past the last).
expect_colour "the web button's top at 144 DPI" \
    "$(shot_pixel "$E2E_TMP/web-144.png" $(((337 + 65) * 3 / 2)) 551)" '#2B4F81'
expect_colour "the web button's bottom at 144 DPI" \
    "$(shot_pixel "$E2E_TMP/web-144.png" $(((337 + 65) * 3 / 2)) 619)" '#172E52'
convert "$E2E_TMP/web-144.png" -crop "196x69+$((337 * 3 / 2))+$((367 * 3 / 2))" +repage \
    -format %c histogram:info:- | grep -qi '#FFFFFF' ||
    fail "no white text on the web button at 144 DPI"
close_app
wait_exit "$APP_PID"
set_dpi 96
echo "PASS"
