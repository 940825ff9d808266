#!/usr/bin/env bash
# A save goes only through folders no other user can swap: the program started through a link
# to another user's folder, whose tintalo.ini this user may write, says so in the window and
# leaves that file, its content and its owner as they were; a link to a folder of our own is
# followed. Another user is a made-up user id, which only root can give files to.
source "$(dirname "$0")/lib.sh"

SAVE=(278 403)     # centre of Button1 "Speichern" (236,393 85x21)
OTHER=777777       # nobody's user id
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: only root can give a folder to another user"
    exit 0
fi

start_xvfb
# Runs the copy in folder $1 through the link $2 to it and presses Speichern.
save_through() {
    APP_DIR=$1
    ln -s "$(basename "$1")" "$2"
    "$2/tintalo" >"$E2E_TMP/stdout.log" 2>"$E2E_TMP/stderr.log" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    WIN=$(wait_window "$APP_TITLE_REGEX" "$APP_PID")
    click_at "${SAVE[@]}"
}
message_box() {
    local i
    for i in $(seq 50); do
        xdotool search --onlyvisible --name '^Korvanet Tintalo$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

echo "## through a link to another user's folder: refused, the file stays that user's"
FOREIGN="$E2E_TMP/fremd"
mkdir -m 0755 "$FOREIGN"
cp "$TINTALO_EXE" "$FOREIGN/tintalo"
printf '[CFarben]\nCFarbe1=255\n' >"$FOREIGN/tintalo.ini"
chmod 0666 "$FOREIGN/tintalo.ini"
chown -R "$OTHER:$OTHER" "$FOREIGN"
before=$(stat -c '%u %a %s %Y' "$FOREIGN/tintalo.ini")
save_through "$FOREIGN" "$E2E_TMP/verknuepfung"
message_box || fail "no message in the window for a save into another user's folder"
[ "$(stat -c '%u %a %s %Y' "$FOREIGN/tintalo.ini")" = "$before" ] ||
    fail "the other user's file changed: $(stat -c '%u %a %s' "$FOREIGN/tintalo.ini")"
[ "$(cat "$FOREIGN/tintalo.ini")" = "$(printf '[CFarben]\nCFarbe1=255')" ] ||
    fail "the other user's file holds: $(cat "$FOREIGN/tintalo.ini")"
[ "$(find "$FOREIGN" -newer "$E2E_TMP/verknuepfung" | wc -l)" = 0 ] ||
    fail "something was written into the other user's folder: $(ls -a "$FOREIGN")"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

echo "## through a link to a folder of our own: saved"
OWN="$E2E_TMP/eigen"
mkdir -m 0755 "$OWN"
cp "$TINTALO_EXE" "$OWN/tintalo"
save_through "$OWN" "$E2E_TMP/eigene-verknuepfung"
for _ in $(seq 50); do [ -s "$OWN/tintalo.ini" ] && break; sleep 0.1; done
grep -q '^\[CFarben\]' "$OWN/tintalo.ini" 2>/dev/null || fail "Speichern wrote no file through our own link"
message_box && fail "a message for a save into our own folder"
echo "PASS"
