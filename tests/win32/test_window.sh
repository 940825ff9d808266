# tintalo.exe under wine: the window with its caption and icon, centred, its client size
# scaled with the DPI, fixed in size with minimise and close only, the button face colour and
# the swatches of the control table, Tab in reading order, and a clean end on close.
# $2: the 32 x 32 picture of the program icon, as the build drew it.
source "$(dirname "$0")/lib.sh"
ICON_32=${2:?usage: test_window.sh tintalo.exe icon-32.png}

# The pixels (one ARGB number a line) of the 32 x 32 picture among the icons that wine hands
# to X: blocks of width, height and width x height pixels.
window_icon_32() {
    xprop -id "$WIN" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' |
        awk '{ v[NR] = $1 }
             END { for (i = 1; i < NR; i += 2 + v[i] * v[i + 1])
                       if (v[i] == 32 && v[i + 1] == 32)
                           for (k = 0; k < 1024; k++) print v[i + 2 + k] }'
}

# The pixels of a PNG picture in the same form.
png_pixels() {
    convert "$1" -depth 8 rgba:- | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
        paste - - - - | awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
}

# The text of the edit with the keyboard focus, read back through the clipboard.
focused_edit_text() {
    xdotool key End shift+Home ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

start_wine_display

# The desktop's button face colour ("R G B" in wine's registry).
read -r r g b < <(wine reg query 'HKCU\Control Panel\Colors' /v ButtonFace |
    tr -d '\r' | awk '$1 == "ButtonFace" {print $3, $4, $5}')
button_face=$(printf '#%02X%02X%02X' "$r" "$g" "$b")

# DPI and the client size the window must have there: 476 x 422 at 96 DPI, scaled and rounded.
for case in 96:476x422 120:595x528 144:714x633 192:952x844; do
    dpi=${case%%:*} size=${case#*:}
    set_dpi "$dpi"
    start_app

    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "${WIDTH}x${HEIGHT}" = "$size" ] || fail "$dpi DPI: client size ${WIDTH}x${HEIGHT}, expected $size"

    # Fixed size: the size hints that wine gives the window manager hold the client size as
    # both the smallest and the largest size.
    hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
    grep -q "minimum size: ${size/x/ by }" <<<"$hints" || fail "$dpi DPI: no minimum size $size: $hints"
    grep -q "maximum size: ${size/x/ by }" <<<"$hints" || fail "$dpi DPI: no maximum size $size: $hints"

    # Centred on the 1280 x 1024 screen; the caption lies above the client area.
    [ "$X" = $(((1280 - WIDTH) / 2)) ] || fail "$dpi DPI: not centred horizontally: x = $X"
    [ "$Y" -gt $(((1024 - HEIGHT) / 2)) ] && [ "$Y" -le $(((1024 - HEIGHT) / 2 + 60)) ] ||
        fail "$dpi DPI: not centred vertically: y = $Y"

    if [ "$dpi" = 96 ]; then
        # What wine lets a window manager offer (Motif hints: flags, functions, decorations):
        # move, minimise and close; neither resizing nor maximising.
        read -r _ functions _ < <(xprop -id "$WIN" _MOTIF_WM_HINTS | sed 's/^[^=]*= //; s/,/ /g')
        for bit in 4:move 8:minimise 32:close; do
            (((functions & ${bit%%:*}) != 0)) || fail "the window offers no ${bit#*:}: $functions"
        done
        for bit in 2:resizing 16:maximising; do
            (((functions & ${bit%%:*}) == 0)) || fail "the window offers ${bit#*:}: $functions"
        done

        window_icon_32 >"$E2E_TMP/icon.txt"
        png_pixels "$ICON_32" >"$E2E_TMP/expected-icon.txt"
        [ -s "$E2E_TMP/icon.txt" ] || fail "the window has no 32 x 32 icon"
        cmp -s "$E2E_TMP/icon.txt" "$E2E_TMP/expected-icon.txt" || fail "the window icon is not ours"
    fi

    # First-start pixels from the control table, at places scaled from 96 DPI: the window's
    # face between the channel title and the bars, the current colour, a contrast swatch,
    # the red channel, the probe, the first palette swatch (inside its page) and the probe's
    # code, a read-only edit in an edit's window colour.
    window_shot "$E2E_TMP/window.png"
    for check in "120 100 $button_face face" "81 48 #000000 AnzeigeFarbe" \
        "266 37 #FFFFFF AnzeigeFarbePal1" "21 115 #FF0000 FeldRot" "280 242 #2252C1 Shape23" \
        "24 372 #000000 CFarbe1" "318 266 #FFFFFF FarbeGradient"; do
        read -r x y expected what <<<"$check"
        pixel=$(shot_pixel "$E2E_TMP/window.png" $((x * dpi / 96)) $((y * dpi / 96)))
        [ "$pixel" = "$expected" ] || fail "$dpi DPI: $what is $pixel, expected $expected"
    done

    if [ "$dpi" = 96 ]; then
        # Tab and Shift+Tab follow the reading order: from the red channel's value over the
        # green channel's bar to its value, and back. Typing replaces the value Tab selected.
        click_at 209 115
        xdotool key Tab Tab
        xdotool type --delay 30 5
        [ "$(focused_edit_text)" = 5 ] || fail "Tab Tab from AnzeigeRGBRot does not reach AnzeigeRGBGruen"
        xdotool key shift+Tab shift+Tab
        [ "$(focused_edit_text)" = 0 ] || fail "Shift+Tab twice does not come back to AnzeigeRGBRot"
        # From the blue channel's value over the brightness bar, its preview and the mixer
        # (one stop for its three swatches, then the bar) and the notation list to the HTML
        # code: a way that differs from the order in which the controls were made.
        click_at 209 163
        xdotool key Tab Tab Tab Tab Tab Tab
        xdotool type --delay 30 x
        [ "$(focused_edit_text)" = x ] || fail "Tab does not go from AnzeigeRGBBlau to AnzeigeHTMLVoll"
    fi

    close_app
    wait_exit "$APP_PID"
    [ "$STATUS" = 0 ] || fail "$dpi DPI: tintalo.exe ended with status $STATUS"
    xdotool search --name '^Korvanet Tintalo' >/dev/null 2>&1 && fail "$dpi DPI: the window stayed"
done
set_dpi 96
echo "PASS"
