#!/usr/bin/env bash
# The command line as a table: arguments and environment, the exit status, what stdout and
# stderr say. "run" means the window opens (and is then ended). @X stands for the display of
# a private Xvfb; no row sees the display of the caller.
#
#   test_command_line.sh path/to/tintalo
source "$(dirname "$0")/lib.sh"

start_xvfb
XVFB=$DISPLAY
RUNTIME=$E2E_TMP/runtime  # an XDG_RUNTIME_DIR without a compositor at wayland-0
mkdir -m 700 "$RUNTIME"
# A Wayland compositor without XWayland, for the rows with @W.
WAYLAND=tintalo-e2e-wayland
XDG_RUNTIME_DIR=$RUNTIME weston --no-config --backend=headless-backend.so --socket=$WAYLAND \
    --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do [ -S "$RUNTIME/$WAYLAND" ] && break; sleep 0.1; done
[ -S "$RUNTIME/$WAYLAND" ] || fail "Weston did not start: $(cat "$E2E_TMP/weston.log")"
# A display that no X server serves: the first number from 900 on without a socket or lock
# (the tests' own servers take the lowest free numbers).
n=900
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
NOWHERE=":$n"

VERSION="^Korvanet Tintalo ${APP_VERSION//./\\.}\$"
HELP='^Aufruf: tintalo \[OPTION …\]'
MORE='[[:space:]]Mehr dazu mit „tintalo --help“\.$'  # on the second line
NEEDS='; Tintalo braucht eine X11- oder Wayland-Sitzung\.$'
NOTHING='^$'

# status | stdout (bash regex on the whole output) | stderr | environment | arguments
CASES=(
    "0|$VERSION|$NOTHING||--version"
    "0|$VERSION|$NOTHING||-v"
    "0|$VERSION|$NOTHING|DISPLAY=$NOWHERE|--version"
    "0|$HELP|$NOTHING||--help"
    "0|$HELP|$NOTHING|DISPLAY=nonsense|-h"
    "0|$HELP|$NOTHING||--help --bogus"
    "2|$NOTHING|^tintalo: unbekannte Option „--bogus“$MORE||--bogus --help"
    "2|$NOTHING|^tintalo: unbekannte Option „-x“$MORE|DISPLAY=@X|-x"
    "2|$NOTHING|^tintalo: unbekannte Option „--versio“$MORE||--versio"
    "2|$NOTHING|^tintalo: unerwartetes Argument „datei.txt“$MORE|DISPLAY=@X|datei.txt"
    "2|$NOTHING|^tintalo: unerwartetes Argument „-“$MORE||-"
    "2|$NOTHING|^tintalo: zur Option „-platform“ fehlt der Wert$MORE||-platform"
    "1|$NOTHING|^tintalo: X11 \\(DISPLAY=$NOWHERE\\) nicht erreichbar$NEEDS|DISPLAY=$NOWHERE|"
    "1|$NOTHING|^tintalo: X11 \\(DISPLAY ist leer\\) nicht erreichbar$NEEDS||"
    "1|$NOTHING|^tintalo: X11 \\(DISPLAY ist leer\\) nicht erreichbar$NEEDS|DISPLAY=|"
    "1|$NOTHING|^tintalo: X11 \\(DISPLAY=nonsense\\) nicht erreichbar$NEEDS|DISPLAY=nonsense|"
    "1|$NOTHING|^tintalo: X11 \\(-display $NOWHERE\\) nicht erreichbar$NEEDS|DISPLAY=@X|-display $NOWHERE"
    "1|$NOTHING|^tintalo: Wayland \\(WAYLAND_DISPLAY ist leer\\) nicht erreichbar$NEEDS|QT_QPA_PLATFORM=wayland|"
    "1|$NOTHING|^tintalo: weder Wayland \\(WAYLAND_DISPLAY=wayland-9\\) noch X11 \\(DISPLAY=$NOWHERE\\) erreichbar$NEEDS|WAYLAND_DISPLAY=wayland-9 DISPLAY=$NOWHERE|"
    # A Wayland session without XWayland, started from a console or GNOME's: the compositor
    # that answers is used whatever the session type says.
    "run|||XDG_SESSION_TYPE=tty WAYLAND_DISPLAY=@W|"
    "run|||XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=@W|"
    "run|||QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=@W DISPLAY=$NOWHERE|"
    # Qt's own options are left to Qt.
    "run|||DISPLAY=@X|"
    "run|||DISPLAY=$NOWHERE|-display @X -style fusion -reverse -name tintalo-test"
    "run|||DISPLAY=$NOWHERE|--display @X --style=fusion -nograb"
    "run|||DISPLAY=$NOWHERE|-platform xcb:nothing -display @X"
    "run|||XDG_SESSION_TYPE=wayland DISPLAY=@X|"
    "run|||DISPLAY=$NOWHERE QT_QPA_PLATFORM=offscreen|"
    "run|||DISPLAY=nonsense|-platform offscreen"
)

# Runs the executable with the row's environment and arguments (@X replaced) in the
# background or to the end; sets OUT, ERR and STATUS, or APP_PID.
launch() {
    local envs=() args=() word
    for word in $1; do
        word=${word//@X/$XVFB}
        envs+=("${word//@W/$WAYLAND}")
    done
    for word in $2; do args+=("${word//@X/$XVFB}"); done
    local cmd=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
        -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP
        "XDG_RUNTIME_DIR=$RUNTIME" "${envs[@]}" "$TINTALO_EXE" "${args[@]}")
    if [ "${3:-}" = background ]; then
        "${cmd[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
        APP_PID=$!
        E2E_PIDS+=("$APP_PID")
    else
        STATUS=0
        "${cmd[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || STATUS=$?
    fi
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}

# A window that opens stays open: alive after a while, on the Xvfb when it uses X11, with
# Qt's Wayland plugin loaded when it uses the compositor.
expect_running() {
    local env=$1 on=xcb
    case "$env $2" in *offscreen*) on=offscreen ;; *@W*) on=wayland ;; esac
    launch "$env" "$2" background
    case $on in
        xcb) DISPLAY=$XVFB wait_window "$APP_TITLE_REGEX" >/dev/null ;;
        wayland)
            for _ in $(seq 100); do
                grep -q 'platforms/libqwayland' "/proc/$APP_PID/maps" 2>/dev/null && break
                sleep 0.1
            done
            sleep 1
            grep -q 'platforms/libqwayland' "/proc/$APP_PID/maps" 2>/dev/null ||
                fail "[$env] $2: not on Wayland: $(cat "$E2E_TMP/err")"
            ;;
        *) sleep 1 ;;
    esac
    ended "$APP_PID" && { wait "$APP_PID" || true; fail "[$env] $2: ended: $(cat "$E2E_TMP/err")"; }
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
}

for row in "${CASES[@]}"; do
    IFS='|' read -r status out err env args <<<"$row"
    if [ "$status" = run ]; then
        expect_running "$env" "$args"
        continue
    fi
    launch "$env" "$args"
    what="[$env] tintalo $args"
    [ "$STATUS" = "$status" ] || fail "$what: status $STATUS, expected $status; stderr: $ERR"
    [[ $OUT =~ $out ]] || fail "$what: stdout: $OUT"
    [[ $ERR =~ $err ]] || fail "$what: stderr: $ERR"
done

# Qt's English lines for a missing runtime folder and a lost X server come as German lines
# of ours; the second ends the program with status 1.
launch "DISPLAY=@X XDG_RUNTIME_DIR=" "" background
DISPLAY=$XVFB wait_window "$APP_TITLE_REGEX" >/dev/null
grep -q '^Tintalo: XDG_RUNTIME_DIR ist nicht gesetzt' "$E2E_TMP/err" ||
    fail "no German line for the missing runtime folder: $(cat "$E2E_TMP/err")"
grep -q 'XDG_RUNTIME_DIR not set' "$E2E_TMP/err" && fail "Qt's English line is still printed"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_xvfb
LOST=$DISPLAY
DISPLAY=$XVFB
# Qt ends the program by exit() from within its X11 plugin, past every destructor: what is
# allocated then is no leak, so a sanitizer build does not look for leaks in this run.
(exec env -u WAYLAND_DISPLAY DISPLAY="$LOST" XDG_RUNTIME_DIR="$RUNTIME" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$TINTALO_EXE" \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err") &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
DISPLAY=$LOST wait_window "$APP_TITLE_REGEX" "$APP_PID" >/dev/null || fail "$(cat "$E2E_TMP/err")"
kill "${E2E_PIDS[-2]}"  # that Xvfb
wait_exit "$APP_PID"
[ "$STATUS" = 1 ] || fail "status $STATUS after the X server ended, expected 1"
grep -q '^Tintalo: Die Verbindung zum X-Server ist abgebrochen' "$E2E_TMP/err" ||
    fail "no German line for the lost X server: $(cat "$E2E_TMP/err")"
grep -q 'The X11 connection broke' "$E2E_TMP/err" && fail "Qt's English line is still printed"

# The help names the options and fits a terminal of 80 columns.
launch "" "--help"
for word in "-h, --help" "-v, --version" "-platform" "tintalo.ini" "tragbare Kopie" \
    "installiertes Programm" '$XDG_CONFIG_HOME/tintalo/tintalo.ini'; do
    [[ $OUT == *"$word"* ]] || fail "the help does not mention $word"
done
while IFS= read -r line; do
    # Characters, not bytes, whatever the locale of the test run.
    width=$(printf '%s' "$line" | LC_ALL=C.UTF-8 wc -m)
    [ "$width" -le 80 ] || fail "help line wider than 80 columns: $line"
done <<<"$OUT"
echo "PASS"
