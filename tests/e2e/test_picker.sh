#!/usr/bin/env bash
# The eyedropper end to end under Xvfb: a press on JvZoom1, a drag over the desktop and over a
# window of another colour, a release there; the swatch follows during the drag, and the copied
# HTML notation and a screenshot of the magnifier show the colour under the pointer. Then the
# same with WAYLAND_DISPLAY set (an X server started from a Wayland session), a pick on the
# second of two monitors side by side, picks on a screen that Qt scales by 2 whose desktop has
# stripes one device pixel wide, a pick on no monitor at a scale of 1.5, the keys during a
# pick, a pick begun by a click on the magnifier and ended by the next click, and picks that
# lose the grab when the window is minimised or unmapped.
#   bash test_picker.sh path/to/tintalo
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

DESKTOP='#2252C1'
TARGET='#E07A10'
SCALE=1  # device pixels per logical pixel of the window

# Places in the window, in logical pixels.
ZOOM_CENTRE=(195 48)  # JvZoom1 at 171,26, 49 x 44
ZOOM_BLOCK=(175 30)   # a magnified block away from the cross
SWATCH=(80 48)        # AnzeigeFarbe at 8,25, 146 x 46
COPY=(176 267)        # Zwischenablage at 164,257, 25 x 21

# Ends the program and the X server of one part (by their PIDs) before the next part.
stop_session() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    E2E_PIDS=()
}

# A borderless window of colour $5 at root position $1,$2, size $3 x $4.
show_target() {
    convert -size "$3x$4" "xc:$5" "$E2E_TMP/target.png"
    display -geometry "+$1+$2" -title Zielfenster "$E2E_TMP/target.png" &
    E2E_PIDS+=($!)
    wait_window '^Zielfenster$' >/dev/null
}

# Starts the program (QT_SCALE_FACTOR=$SCALE) and sets WX, WY to its window's root position.
start_picker_app() {
    QT_SCALE_FACTOR=$SCALE start_app
    local X Y
    client_origin
    WX=$X WY=$Y
}

# Colour of the window pixel at logical position $1,$2 (add $3,$4 device pixels).
window_pixel() { pixel_at $((WX + SCALE * $1 + ${3:-0})) $((WY + SCALE * $2 + ${4:-0})); }

expect_colour() {  # what, got, want
    [ "$2" = "$3" ] || fail "$1: got ${2:-nothing}, want $3"
}

press_zoom() {
    xdotool mousemove --window "$WIN" $((SCALE * ZOOM_CENTRE[0])) $((SCALE * ZOOM_CENTRE[1]))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.3
}

# Drags to root position $1,$2 in a few steps and waits for the swatch to follow.
drag_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    xdotool mousemove $(((X + $1) / 2)) $(((Y + $2) / 2))
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.4
}

# Releases, copies the HTML notation and checks it, the magnifier's last image and the
# screen itself against colour $3 at root position $1,$2 (where the pointer is).
release_and_check() {
    xdotool mouseup 1
    sleep 0.3
    expect_colour "screen under the pointer at $1,$2" "$(pixel_at "$1" "$2")" "$3"
    expect_colour "magnifier after the pick at $1,$2" "$(window_pixel "${ZOOM_BLOCK[@]}")" "$3"
    import -window root -crop "$((SCALE * 49))x$((SCALE * 44))+$((WX + SCALE * 171))+$((WY + SCALE * 26))" \
        "$E2E_TMP/zoom-$1-$2.png"
    click_at $((SCALE * COPY[0])) $((SCALE * COPY[1]))
    local copied
    copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    expect_colour "copied HTML notation after the pick at $1,$2" "$copied" "$3"
}

echo "## one screen: the desktop, then a window of another colour"
start_xvfb
xsetroot -solid "$DESKTOP"
show_target 950 780 200 150 "$TARGET"
start_picker_app
[ "$(window_pixel "${ZOOM_BLOCK[@]}")" != "$DESKTOP" ] || fail "magnifier shows the screen before any pick"
press_zoom
drag_to 100 900
expect_colour "swatch over the desktop during the drag" "$(window_pixel "${SWATCH[@]}")" "$DESKTOP"
drag_to 1050 855
expect_colour "swatch over the window during the drag" "$(window_pixel "${SWATCH[@]}")" "$TARGET"
release_and_check 1050 855 "$TARGET"
# The corner pixel: the magnifier's area shifts inside the screen, the read still works.
press_zoom
drag_to 1279 1023
release_and_check 1279 1023 "$DESKTOP"
stop_session

echo "## an X server started from a Wayland session is read directly"
start_xvfb
xsetroot -solid "$DESKTOP"
show_target 950 780 200 150 "$TARGET"
WAYLAND_DISPLAY=wayland-tintalo-elsewhere start_picker_app
press_zoom
drag_to 1050 855
release_and_check 1050 855 "$TARGET"
grep -q . "$APP_DIR/stderr.log" && grep -i portal "$APP_DIR/stderr.log" && fail "the portal was asked"
stop_session

echo "## two monitors side by side: a pick on the second one"
start_xvfb -screen 0 2560x1024x24
xrandr --setmonitor Links 1280/339x1024/271+0+0 screen >/dev/null
xrandr --setmonitor Rechts 1280/339x1024/271+1280+0 none >/dev/null
xsetroot -solid "$DESKTOP"
show_target 1800 400 200 150 "$TARGET"
xdotool mousemove 100 100  # the window starts on the monitor with the pointer
start_picker_app
press_zoom
drag_to 1900 475
release_and_check 1900 475 "$TARGET"
press_zoom
drag_to 1280 10
release_and_check 1280 10 "$DESKTOP"
stop_session

echo "## a screen scaled by 2: every device pixel can be picked"
start_xvfb
printf '#define s_width 2\n#define s_height 1\nstatic unsigned char s_bits[] = {\n   0x01};\n' \
    >"$E2E_TMP/stripes.xbm"
# Even columns red, odd columns green.
xsetroot -bitmap "$E2E_TMP/stripes.xbm" -fg '#FF0000' -bg '#00FF00'
SCALE=2
start_picker_app
press_zoom
drag_to 601 1000
expect_colour "swatch over an odd column" "$(window_pixel "${SWATCH[@]}")" '#00FF00'
release_and_check 601 1000 '#00FF00'
press_zoom
drag_to 600 1000
release_and_check 600 1000 '#FF0000'
# The magnifier shows the stripes as blocks: neighbouring blocks of its top row differ.
left=$(window_pixel 171 26 2 4)
right=$(window_pixel 171 26 6 4)
[ "$left" != "$right" ] || fail "magnifier shows no stripes (both blocks $left)"
stop_session

echo "## scaled by 1.5 on two monitors: a pick on no monitor reads the pixel under the pointer"
start_xvfb -screen 0 2304x1000x24
xrandr --setmonitor Links 1280/339x800/212+0+0 screen >/dev/null
xrandr --setmonitor Rechts 1024/271x768/203+1280+0 none >/dev/null
xsetroot -solid "$DESKTOP"
show_target 1990 890 20 20 "$TARGET"
xdotool mousemove 100 100
SCALE=1.5
QT_SCALE_FACTOR=$SCALE start_app
SCALE=1
client_origin
WX=$X WY=$Y
xdotool mousemove --window "$WIN" $((ZOOM_CENTRE[0] * 3 / 2)) $((ZOOM_CENTRE[1] * 3 / 2))
sleep 0.2
xdotool mousedown 1
sleep 0.3
drag_to 2000 900
xdotool mouseup 1
sleep 0.3
xdotool mousemove --window "$WIN" $((COPY[0] * 3 / 2)) $((COPY[1] * 3 / 2)) click 1
sleep 0.3
expect_colour "copied after a pick at 2000,900" "$(xclip -o -selection clipboard 2>/dev/null || true)" "$TARGET"
stop_session

echo "## keys during a pick: arrows move the pointer by a pixel, Escape cancels"
start_xvfb
xsetroot -bitmap "$E2E_TMP/stripes.xbm" -fg '#FF0000' -bg '#00FF00'
SCALE=1
start_picker_app
press_zoom
drag_to 600 1000
expect_colour "swatch over an even column" "$(window_pixel "${SWATCH[@]}")" '#FF0000'
xdotool key Right
sleep 0.3
expect_colour "swatch after Right" "$(window_pixel "${SWATCH[@]}")" '#00FF00'
xdotool key shift+Right
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "611,1000" ] || fail "pointer at $X,$Y after Right and Shift+Right, want 611,1000"
xdotool key Left
sleep 0.3
release_and_check 610 1000 '#FF0000'
# The copy-and-close button gets the focus (Tab from the copy button, clicked last); Space
# during a pick neither copies nor closes, and Escape ends the pick with the colour before it.
xdotool key Tab
press_zoom
drag_to 601 1000
expect_colour "swatch over an odd column" "$(window_pixel "${SWATCH[@]}")" '#00FF00'
xdotool key space
sleep 0.3
xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null || fail "Space during a pick closed the window"
xdotool key Escape
sleep 0.3
expect_colour "swatch after Escape" "$(window_pixel "${SWATCH[@]}")" '#FF0000'
xdotool mouseup 1
sleep 0.3
expect_colour "swatch after the release" "$(window_pixel "${SWATCH[@]}")" '#FF0000'
# Space now works on the focused button: copy and close.
xdotool key space
sleep 0.5
xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null 2>&1 && fail "Space after the pick did not copy and close"
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
expect_colour "copied after Escape" "$copied" '#FF0000'
stop_session

echo "## a click on the magnifier, then a click on the target; a clicked pick given up"
start_xvfb
xsetroot -solid "$DESKTOP"
show_target 950 780 200 150 "$TARGET"
start_picker_app
click_at "${ZOOM_CENTRE[@]}"
sleep 0.2
drag_to 1050 855
expect_colour "swatch over the window after a click" "$(window_pixel "${SWATCH[@]}")" "$TARGET"
xdotool click 1
sleep 0.3
expect_colour "swatch after the second click" "$(window_pixel "${SWATCH[@]}")" "$TARGET"
click_at $((SCALE * COPY[0])) $((SCALE * COPY[1]))
expect_colour "copied after click, then click" "$(xclip -o -selection clipboard 2>/dev/null || true)" "$TARGET"
click_at "${ZOOM_CENTRE[@]}"
sleep 0.2
drag_to 100 900
expect_colour "swatch over the desktop after a click" "$(window_pixel "${SWATCH[@]}")" "$DESKTOP"
xdotool key Escape
sleep 0.3
expect_colour "swatch after Escape ended the clicked pick" "$(window_pixel "${SWATCH[@]}")" "$TARGET"
# Press, drag and release still pick as before.
press_zoom
drag_to 100 900
release_and_check 100 900 "$DESKTOP"
stop_session

echo "## a pick that loses its grab ends at the last colour read"
# Hidden by a window manager (minimised) and, without one, unmapped: the release goes elsewhere.
for how in minimise unmap; do
    start_xvfb
    xsetroot -solid "$DESKTOP"
    [ "$how" = minimise ] && start_wm
    show_target 950 780 200 150 "$TARGET"
    start_picker_app
    press_zoom
    drag_to 1050 855
    if [ "$how" = minimise ]; then xdotool windowminimize "$WIN"; else xdotool windowunmap "$WIN"; fi
    sleep 0.5
    xdotool mousemove 100 900 mouseup 1
    sleep 0.3
    if [ "$how" = minimise ]; then xdotool windowactivate "$WIN"; else xdotool windowmap "$WIN"; fi
    sleep 0.5
    client_origin
    WX=$X WY=$Y
    # The pick ended with the colour read last: swatch and notations agree.
    expect_colour "swatch after the $how" "$(window_pixel "${SWATCH[@]}")" "$TARGET"
    click_at $((SCALE * COPY[0])) $((SCALE * COPY[1]))
    expect_colour "copied HTML notation after the $how" "$(xclip -o -selection clipboard 2>/dev/null || true)" "$TARGET"
    # A click on the window's background afterwards applies no stale colour.
    click_at 60 267
    xdotool type --delay 30 123456
    click_at 4 83
    click_at $((SCALE * COPY[0])) $((SCALE * COPY[1]))
    expect_colour "copied after a click on the background" "$(xclip -o -selection clipboard 2>/dev/null || true)" '#123456'
    stop_session
done

echo "PASS: picker end to end"
