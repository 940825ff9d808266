# Dragging colours between swatches with a real mouse: onto the current colour, the probe
# and the mixer, a refused drop onto the mix, and palette swatches from a settings file
# (#3366CC and the system colour of the button face).
source "$(dirname "$0")/lib.sh"

start_xvfb
start_app "$(dirname "$0")/fixtures/palette.ini"

# Copies the visible notation with the copy button and prints the clipboard.
copied() {
    click_at 176 267
    xclip -o -selection clipboard
}

expect_pixel() {
    local got
    got=$(window_pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: pixel $got, expected $3"
}

click_at 60 267
xdotool type --delay 30 336699
sleep 0.3
[ "$(copied)" = "#336699" ] || fail "typed code not current"

# The first contrast swatch (#CC9966) onto the current colour.
drag_from_to 266 37 80 48
[ "$(copied)" = "#CC9966" ] || fail "drop on the current colour: clipboard $(copied)"
expect_pixel 80 48 "#CC9966" "current colour after the drop"
expect_pixel 266 37 "#336699" "contrast colour after the drop"

# The current colour onto the probe: the swatch takes it, the edit shows its code.
drag_from_to 80 48 280 242
expect_pixel 280 242 "#CC9966" "probe swatch"
click_at 280 267
xdotool key ctrl+c
sleep 0.2
probe=$(xclip -o -selection clipboard)
[ "$probe" = "#CC9966" ] || fail "probe code '$probe', expected #CC9966"

# The mix follows its second colour; the mix itself refuses drops.
expect_pixel 394 175 "#7E7E7E" "mix at start"
drag_from_to 80 48 333 164
expect_pixel 394 175 "#654B32" "mix after a drop on its first colour"
drag_from_to 453 36 394 175
expect_pixel 394 175 "#654B32" "mix after a refused drop"
# The same white swatch is taken by the left end of the strip.
drag_from_to 453 36 36 320
expect_pixel 75 320 "#FEFEFE" "strip after a drop on its left end"
# A click on a swatch starts no drag: the next click still reaches the copy button.
click_at 266 37
[ "$(copied)" = "#CC9966" ] || fail "after a click on a swatch: clipboard $(copied)"
# Palette swatches: CFarbe1 onto the current colour and onto the probe.
expect_pixel 24 372 "#3366CC" "palette swatch loaded from the file"
drag_from_to 24 372 80 48
[ "$(copied)" = "#3366CC" ] || fail "palette swatch on the current colour: clipboard $(copied)"
drag_from_to 24 372 280 242
expect_pixel 280 242 "#3366CC" "probe swatch after the palette drop"
click_at 280 267
xdotool key ctrl+c
sleep 0.2
probe=$(xclip -o -selection clipboard)
[ "$probe" = "#3366CC" ] || fail "probe code '$probe', expected #3366CC"
# A system colour drops as the colour it shows.
face=$(window_pixel 24 397)
drag_from_to 24 397 80 48
[ "$(copied)" = "$face" ] || fail "system colour dropped as $(copied), shown as $face"
echo "PASS"
