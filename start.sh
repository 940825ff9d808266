#!/usr/bin/env bash
# Installs what is missing, builds and starts Korvanet Tintalo.
# Without a display it runs the program on a virtual X display, saves a screenshot
# and keeps running until Ctrl+C.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || ensure_packages "${DISPLAY_PACKAGES[@]}"
build run
exe="$ROOT_DIR/build/run/app/tintalo"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe"
fi

say "Kein Bildschirm gefunden: Tintalo läuft auf einem virtuellen X-Bildschirm (Xvfb)."
exec 3>&1
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 0' INT TERM
displayfd=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$displayfd" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfd" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$displayfd")"
rm -f "$displayfd"
"$exe" &
app_pid=$!
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Korvanet Tintalo' 2>/dev/null | head -n1) && [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "${win:-}" ]; then
    say "Das Fenster erschien nicht; kein Bildschirmfoto."
else
    sleep 0.5
    # A file of this user's own, so another user's earlier screenshot is never in the way.
    shot=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/tintalo-screenshot-XXXXXX")
    if import -window "$win" "$shot" 2>/dev/null; then
        say "Bildschirmfoto des Fensters: $shot"
    else
        rm -f "$shot"
        say "Das Fenster ist da, aber das Bildschirmfoto misslang (import aus ImageMagick)."
    fi
fi
say "Tintalo läuft auf DISPLAY=$DISPLAY. Beenden mit Strg+C."
wait "$app_pid"
