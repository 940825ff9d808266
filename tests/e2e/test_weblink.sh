#!/usr/bin/env bash
# The web button opens the maker's address through the desktop: a stand-in xdg-open on
# PATH records what it was asked to open.
source "$(dirname "$0")/lib.sh"

WEB_BUTTON=(402 390)  # centre of WebButton (337,367 131x46)
address=$(sed -n 's/.*kWebSiteAddress\[\] = "\([^"]*\)".*/\1/p' \
    "${TINTALO_SOURCE_DIR:?}/core/WebSite.h")
[ -n "$address" ] || fail "no web address in core/WebSite.h"

mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$E2E_TMP/opened"
SCRIPT
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
# A desktop session would send the address to its own opener instead.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

start_xvfb
start_app
click_at "${WEB_BUTTON[@]}"
for _ in $(seq 100); do [ -s "$E2E_TMP/opened" ] && break; sleep 0.05; done
[ -s "$E2E_TMP/opened" ] || fail "the web button started no browser"
[ "$(cat "$E2E_TMP/opened")" = "$address" ] ||
    fail "the browser was asked for '$(cat "$E2E_TMP/opened")', expected '$address'"
ended "$APP_PID" && fail "the program ended after the web button"
echo "PASS"
