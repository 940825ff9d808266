#!/usr/bin/env bash
# The web button opens the maker's address through the desktop: a stand-in xdg-open on
# PATH records what it was asked to open.
source "$(dirname "$0")/lib.sh"

WEB_BUTTON=(402 390)  # centre of WebButton (337,367 131x46)
address=$(web_address "${TINTALO_SOURCE_DIR:?}")
[ -n "$address" ] || fail "no web address in core/WebSite.h"
fake_browser
# A desktop session would send the address to its own opener instead.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

start_xvfb
start_app
click_at "${WEB_BUTTON[@]}"
opened=$(opened_address)
[ -n "$opened" ] || fail "the web button started no browser"
[ "$opened" = "$address" ] || fail "the browser was asked for '$opened', expected '$address'"
ended "$APP_PID" && fail "the program ended after the web button"

echo "## without a browser the window says so"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
mkdir -p "$E2E_TMP/nobrowser"
env PATH="$E2E_TMP/nobrowser" "$APP_DIR/tintalo" >>"$APP_DIR/stdout.log" 2>>"$APP_DIR/stderr.log" &
APP_PID=$!
E2E_PIDS+=($APP_PID)
WIN=$(wait_window "$APP_TITLE_REGEX" "$APP_PID")
click_at "${WEB_BUTTON[@]}"
for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name '^Korvanet Tintalo$' 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message in the window when no browser could be started"
grep -q 'konnte nicht geöffnet werden' "$APP_DIR/stderr.log" || fail "no line on standard error"
ended "$APP_PID" && fail "the program ended after the failed web link"
echo "PASS"
