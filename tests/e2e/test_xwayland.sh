#!/usr/bin/env bash
# The program on X11 under a real rootless XWayland (Weston's, nested in a private Xvfb): the
# root window shows none of the Wayland windows, so a press on the magnifier asks the
# colour-picking portal (a fake one on a private session bus) instead of reading the screen.
# The program runs without WAYLAND_DISPLAY, as when started from another terminal: the X
# server itself must tell that it is XWayland.
#   bash test_xwayland.sh path/to/tintalo path/to/fake_portal path/to/private-bus.conf
set -euo pipefail
if [ -z "${TINTALO_E2E_PRIVATE_BUS:-}" ]; then
    exec env TINTALO_E2E_PRIVATE_BUS=1 dbus-run-session --config-file="${3:?bus configuration}" \
        -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
FAKE_PORTAL=${2:?fake portal}
ZOOM=(195 48)  # JvZoom1 at 171,26, 49 x 44
COPY=(176 267) # Zwischenablage

wait_for() {
    local i
    for i in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

start_xvfb
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
weston --no-config --backend=x11-backend.so --use-pixman --socket=tintalo-e2e --width=1024 \
    --height=768 --idle-time=0 --xwayland >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log"; }
wait_for eval '[ -n "$(xwayland_display)" ]' || fail "Weston started no XWayland: $(tail -n 5 "$E2E_TMP/weston.log")"
export DISPLAY=$(xwayland_display)
wait_for eval 'xrandr 2>/dev/null | grep -q "^XWAYLAND"' || fail "no XWayland on $DISPLAY"

portal_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
        grep -q 'boolean true'
}
PORTAL_LOG="$E2E_TMP/portal.log"
"$FAKE_PORTAL" color 0.2 0.6 0.8 >"$PORTAL_LOG" 2>&1 &
E2E_PIDS+=($!)
wait_for portal_up || fail "the fake portal did not start"

start_app
echo "## a click on the magnifier asks the portal, with the window as its parent"
click_at "${ZOOM[@]}"
wait_for grep -q PickColor "$PORTAL_LOG" || fail "the click did not ask the portal"
parent=$(sed -n 's/^PickColor parent="\([^"]*\)".*/\1/p' "$PORTAL_LOG" | head -n1)
[ "$parent" = "$(printf 'x11:%x' "$WIN")" ] || fail "portal parent '$parent', want x11:<window>"

echo "## the portal's colour becomes current"
sleep 0.5
click_at "${COPY[@]}"
wait_for eval '[ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "#3399CC" ]' ||
    fail "clipboard '$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)', want #3399CC"
echo "PASS: XWayland picks through the portal"
