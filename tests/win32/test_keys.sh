# The keys on the swatches of tintalo.exe under wine: Tab enters each group of swatches once
# and comes back to the swatch last focused in it, the arrow keys, Home and End move within the
# palette page, a ring marks the focused swatch, Ctrl+C (Ctrl+Insert) copies its code, Ctrl+V
# (Shift+Insert) of a code from the clipboard recolours it (other text changes nothing), Enter
# makes it current and Space presses the preview; a ring marks the focused bar and web button,
# and F1 shows the focused control's hint.
source "$(dirname "$0")/lib.sh"

GRADIENT_CODE=(280 267)  # FarbeGradient (237,257 86x21): an edit, three stops before CFarbe1
CURRENT=(81 48)          # AnzeigeFarbe
FIRST_RING=(10 372)      # CFarbe1 (9,362 30x21): just inside its outline
THIRD_RING=(45 372)      # CFarbe3 (44,362 30x21)
FOURTH=(59 397)          # CFarbe4 (44,387 30x21): its middle
BLUE_EDIT=(209 163)      # AnzeigeRGBBlau, before the brightness bar and its preview
PREVIEW=(209 187)        # AnzeigeHell (197,178 24x18)

# Presses the keys, then the copy shortcut, and prints what the clipboard holds.
copy_after() {
    xdotool key "$@" ctrl+c
    sleep 0.3
    clipboard_text
}
# Puts $1 on the X clipboard as another program does (xclip serves it until replaced).
offer() {
    printf '%s' "$1" | xclip -selection clipboard
    sleep 0.3
}
no_error_box() {
    sleep 0.3
    if xdotool search --onlyvisible --name '^Korvanet Tintalo$' >/dev/null 2>&1; then
        fail "an error box opened: $1"
    fi
}

start_wine_display
set_dpi 96

cat >"$E2E_TMP/tintalo.ini" <<'INI'
[CFarben]
CFarbe3=255
CFarbe4=16711680
CFarbe12=65280
INI
start_app "$E2E_TMP/tintalo.ini"
expect_pixel "${FIRST_RING[@]}" "#000000" "CFarbe1 without the focus"

# From the edit over the colour dialog's button and the colour list, then the gradient strip
# (one stop for its seventeen swatches) to the palette page.
click_at "${GRADIENT_CODE[@]}"
[ "$(copy_after Tab Tab Tab Tab)" = "#000000" ] || fail "Tab did not reach CFarbe1: '$(clipboard_text)'"
expect_pixel "${FIRST_RING[@]}" "#FFFFFF" "the focus ring on CFarbe1"

[ "$(copy_after Right)" = "#FF0000" ] || fail "Right did not reach CFarbe3: '$(clipboard_text)'"
expect_pixel "${THIRD_RING[@]}" "#FFFFFF" "the focus ring on CFarbe3"
expect_pixel "${FIRST_RING[@]}" "#000000" "CFarbe1 after the focus left it"
[ "$(copy_after End)" = "#00FF00" ] || fail "End did not reach CFarbe12: '$(clipboard_text)'"
[ "$(copy_after Home)" = "#000000" ] || fail "Home did not reach CFarbe1: '$(clipboard_text)'"
[ "$(copy_after Right Down)" = "#0000FF" ] || fail "Right Down did not reach CFarbe4: '$(clipboard_text)'"
# Tab leaves the page; Shift+Tab comes back to CFarbe4.
[ "$(copy_after Tab shift+Tab)" = "#0000FF" ] || fail "Shift+Tab did not come back to CFarbe4: '$(clipboard_text)'"

# A code on the clipboard recolours the swatch; words change nothing and open no box.
offer "blau"
xdotool key ctrl+v
no_error_box "after pasting words"
expect_pixel "${FOURTH[@]}" "#0000FF" "CFarbe4 after pasting words"
offer " #336699"
xdotool key ctrl+v
sleep 0.3
expect_pixel "${FOURTH[@]}" "#336699" "CFarbe4 after pasting #336699"
no_error_box "after pasting a code"

# Enter makes the colour current.
expect_pixel "${CURRENT[@]}" "#000000" "the current colour before Enter"
xdotool key Return
sleep 0.3
expect_pixel "${CURRENT[@]}" "#336699" "the current colour after Enter on CFarbe4"
[ "$(copy_after)" = "#336699" ] || fail "the focus left CFarbe4 on Enter: '$(clipboard_text)'"
no_error_box "after Enter"
# The other shortcuts of copy and paste.
offer "anderes"
xdotool key ctrl+Insert
sleep 0.3
[ "$(clipboard_text)" = "#336699" ] || fail "Ctrl+Insert copied '$(clipboard_text)'"
offer "#112233"
xdotool key shift+Insert
sleep 0.3
expect_pixel "${FOURTH[@]}" "#112233" "CFarbe4 after Shift+Insert of #112233"

# Space presses the preview: its brightened colour becomes current.
click_at "${BLUE_EDIT[@]}"
xdotool key Tab End Tab
sleep 0.3
preview=$(window_pixel "${PREVIEW[@]}")
[ "$preview" != "#336699" ] || fail "the brightness bar at its end did not change the preview"
xdotool key space
sleep 0.3
expect_pixel "${CURRENT[@]}" "$preview" "the current colour after Space on the preview"
no_error_box "after Space on the preview"

# A ring of black and white round the focused control marks the focus on controls of every
# kind: the brightness bar, then the web button (eighteen stops on), which marks none itself.
BAR_RING=(36 187)  # ScrollBarHell (38,178 126x19): two pixels left of it
WEB_RING=(335 390)  # WebButton (337,367 131x46)
bar_unfocused=$(window_pixel "${BAR_RING[@]}")
[ "$bar_unfocused" != "#000000" ] || fail "a ring round the brightness bar before it has the focus"
xdotool key shift+Tab
expect_pixel "${BAR_RING[@]}" "#000000" "the ring round the focused brightness bar"

# F1 shows the focused bar's hint just below it, Escape puts it away, Shift+F1 shows it again;
# it stays while the bar keeps the focus and goes with the focus.
HINT=(42 204)      # inside the hint below ScrollBarHell, on the area's lower edge
TIP_BACK="#FFFFFF" # the background of wine's tooltips
hint_unshown=$(window_pixel "${HINT[@]}")
[ "$hint_unshown" != "$TIP_BACK" ] || fail "the place of the hint shows $TIP_BACK before F1"
xdotool key F1
expect_pixel "${HINT[@]}" "$TIP_BACK" "the place of the hint after F1"
xdotool key Escape
expect_pixel "${HINT[@]}" "$hint_unshown" "the place of the hint after Escape"
xdotool key shift+F1
expect_pixel "${HINT[@]}" "$TIP_BACK" "the place of the hint after Shift+F1"
sleep 6
expect_pixel "${HINT[@]}" "$TIP_BACK" "the place of the hint six seconds later"
[ "$(window_pixel "${WEB_RING[@]}")" != "#000000" ] || fail "a ring round the web button without the focus"
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
expect_pixel "${WEB_RING[@]}" "#000000" "the ring round the focused web button"
expect_pixel "${HINT[@]}" "$hint_unshown" "the place of the hint after the focus left the bar"
expect_pixel "${BAR_RING[@]}" "$bar_unfocused" "the brightness bar after the focus left it"

close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"
echo "PASS"
