#!/usr/bin/env bash
# Copy and close keeps the copied text: without a clipboard manager, or beside one that never
# answers, the process stays, windowless, serving the text until another program takes the
# clipboard, then ends with status 0; with a manager it ends at once and the manager has the
# text.
#
#   test_clipboard_exit.sh path/to/tintalo [FAKE_CLIPBOARD_MANAGER]
#
# Without FAKE_CLIPBOARD_MANAGER the manager case is skipped.
source "$(dirname "$0")/lib.sh"
MANAGER_EXE=${2:-}

COPY_AND_CLOSE=(203 267)  # centre of ZwischenablageEnde (191,257 25x21)
COPIED="#000000"          # the HTML notation shown at start

clipboard_text() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

copy_and_close() {
    click_at "${COPY_AND_CLOSE[@]}"
    local i
    for i in $(seq 100); do
        xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "the window is still shown after copy and close"
}

start_xvfb

# No clipboard manager: the process outlives its window and serves the text.
start_app
copy_and_close
ended "$APP_PID" && fail "the process ended with no clipboard manager to take the text"
[ "$(clipboard_text)" = "$COPIED" ] || fail "clipboard after close: '$(clipboard_text)'"
sleep 1
ended "$APP_PID" && fail "the process ended while still holding the clipboard"
[ "$(clipboard_text)" = "$COPIED" ] || fail "clipboard a second later: '$(clipboard_text)'"
# Another program takes the clipboard (xclip serves it in the foreground until stopped).
echo other | xclip -selection clipboard -quiet >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "exit status $STATUS after the clipboard was taken"
[ "$(clipboard_text)" = other ] || fail "clipboard after the hand-back: '$(clipboard_text)'"

if [ -z "$MANAGER_EXE" ]; then
    echo "skipped the clipboard manager case: no fake manager given"
    exit 0
fi

# Starts the fake clipboard manager (arguments follow) and waits until it is the manager.
start_manager() {
    "$MANAGER_EXE" "$@" >"$E2E_TMP/manager.out" 2>"$E2E_TMP/manager.err" &
    MANAGER_PID=$!
    E2E_PIDS+=($MANAGER_PID)
    for _ in $(seq 100); do grep -q ready "$E2E_TMP/manager.out" 2>/dev/null && break; sleep 0.05; done
    grep -q ready "$E2E_TMP/manager.out" || fail "the fake clipboard manager did not start"
}

# A manager that never answers: the process keeps serving the text itself, as without one.
start_manager --hang
start_app
copy_and_close
sleep 4  # longer than the program waits for an answer
ended "$APP_PID" && fail "the process ended although the manager never took the text"
[ "$(clipboard_text)" = "$COPIED" ] || fail "clipboard beside a hung manager: '$(clipboard_text)'"
echo other | xclip -selection clipboard -quiet >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "exit status $STATUS after the clipboard was taken beside a hung manager"
grep -q "clipboard manager" "$APP_DIR/stderr.log" && fail "Qt still waited for the manager"
kill "$MANAGER_PID"
wait "$MANAGER_PID" 2>/dev/null || true

# With a clipboard manager: it saves the text, and the process ends at once.
start_manager
start_app
copy_and_close
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "exit status $STATUS with a clipboard manager"
[ "$(clipboard_text)" = "$COPIED" ] || fail "clipboard kept by the manager: '$(clipboard_text)'"
echo "ok"
