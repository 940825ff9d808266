# The real window on an X server: caption, client size, a typed HTML code, the copy
# buttons and the clipboard.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_app

eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "${WIDTH}x${HEIGHT}" = 476x422 ] || fail "client size ${WIDTH}x${HEIGHT}, expected 476x422"

# The window starts black with its contrast colours.
[ "$(pixel_at $((X + 80)) $((Y + 48)))" = "#000000" ] || fail "current colour not black at start"
[ "$(pixel_at $((X + 266)) $((Y + 37)))" = "#FFFFFF" ] || fail "first contrast colour not white"

# A click selects the whole HTML code; typing a new one makes it current.
click_at 60 267
xdotool type --delay 30 ff8800
sleep 0.3
[ "$(pixel_at $((X + 80)) $((Y + 48)))" = "#FF8800" ] || fail "typed code did not become current"
[ "$(pixel_at $((X + 266)) $((Y + 37)))" = "#0077FF" ] || fail "contrast colour did not follow"

click_at 176 267
clip=$(xclip -o -selection clipboard)
[ "$clip" = "#FF8800" ] || fail "clipboard holds '$clip', expected #FF8800"

# The RGB notation, then the second button, which copies and closes the window.
click_at 100 242
xdotool key Down Return
sleep 0.3
click_at 176 267
clip=$(xclip -o -selection clipboard)
[ "$clip" = "RGB(255,136,0)" ] || fail "clipboard holds '$clip', expected RGB(255,136,0)"
click_at 203 267
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null 2>&1 || break
    sleep 0.05
done
xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null 2>&1 &&
    fail "the copy-and-close button did not close the window"
clip=$(timeout 5 xclip -o -selection clipboard)
[ "$clip" = "RGB(255,136,0)" ] || fail "clipboard after closing holds '$clip'"
echo "PASS"
