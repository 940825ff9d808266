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
echo "PASS"
