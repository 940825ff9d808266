# Colours as text in the real window: a CSS colour pasted into the HTML field becomes the
# current colour and the field shows its HTML code, the four CSS items of the notation list
# show their notation and the copy button copies it, "Farbe einfügen" in the context menu
# of the mixer's left swatch takes a CSS colour from the clipboard, and colour text dropped
# from another program lands on the mixer's swatches.
# Usage: test_colour_text.sh tintalo xdnd_drop
source "$(dirname "$0")/lib.sh"
XDND_DROP=${2:?usage: test_colour_text.sh tintalo xdnd_drop}

start_xvfb
start_app

# Copies the visible notation with the copy button and prints the clipboard.
copied() {
    click_at 176 267
    sleep 0.2
    xclip -o -selection clipboard
}
offer() {
    printf '%s' "$1" | xclip -selection clipboard
    sleep 0.2
}
expect_pixel() {
    local got
    got=$(wait_pixel "$1" "$2" "$3")
    [ "$got" = "$3" ] || fail "$4: pixel $got, expected $3"
}

# The click selects the code shown; the paste replaces it and is read at once.
click_at 60 267
offer "rgb(51 102 204)"
xdotool key ctrl+v
sleep 0.3
[ "$(copied)" = "#3366CC" ] || fail "after pasting rgb(51 102 204) the field holds '$(copied)'"
expect_pixel 81 48 "#3366CC" "the current colour after the paste"

# The four CSS items of the notation list (ComboBox1 at 8,232 209x21).
expected=("rgb(51 102 204)" "hsl(220 60% 50%)" "hwb(220 20% 20%)" "oklch(0.532 0.168 262.293)")
for i in 0 1 2 3; do
    click_at 112 242
    sleep 0.3
    xdotool key Home
    for ((k = 0; k < 3 + i; k++)); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
    got=$(copied)
    [ "$got" = "${expected[$i]}" ] || fail "item $((3 + i)) copied '$got', not '${expected[$i]}'"
done

# The context menu of the mixer's left swatch (Shape3 at 237,152 50x25).
offer "rebeccapurple"
xdotool mousemove --window "$WIN" 262 164 click 3
sleep 0.5
xdotool key Down Down Return
expect_pixel 262 164 "#663399" "the mixer's left swatch after pasting rebeccapurple"

# Text dropped from another program: a colour lands as a dropped swatch would, other text
# is refused.
client_origin
"$XDND_DROP" $((X + 333)) $((Y + 164)) text "hsl(120 100% 25%)" ||
    fail "the mixer's right swatch refused a dropped CSS colour"
expect_pixel 333 164 "#008000" "the mixer's right swatch after the drop"
"$XDND_DROP" $((X + 262)) $((Y + 164)) text "rebeccapurple" ||
    fail "the mixer's left swatch refused rebeccapurple"
"$XDND_DROP" $((X + 262)) $((Y + 164)) text "lila" && fail "a drop of 'lila' was taken"
expect_pixel 262 164 "#663399" "the mixer's left swatch after a refused drop"

xdotool search --onlyvisible --name '^Korvanet Tintalo$' >/dev/null 2>&1 && fail "a box opened"
echo "PASS"
