# tintalo.exe under wine: the window with its caption, centred, its client size scaled with
# the DPI, fixed in size, the button face colour, and a clean end on close.
source "$(dirname "$0")/lib.sh"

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

    window_shot "$E2E_TMP/window.png"
    face=$(shot_pixel "$E2E_TMP/window.png" $((WIDTH / 2)) $((HEIGHT / 2)))
    [ "$face" = "$button_face" ] || fail "$dpi DPI: client area is $face, expected $button_face"

    close_app
    wait_exit "$APP_PID"
    [ "$STATUS" = 0 ] || fail "$dpi DPI: tintalo.exe ended with status $STATUS"
    xdotool search --name '^Korvanet Tintalo' >/dev/null 2>&1 && fail "$dpi DPI: the window stayed"
done
set_dpi 96
echo "PASS"
