#!/usr/bin/env bash
# The real program under valgrind on its own Xvfb: a start, MEMCHECK_ACTIONS (default 300)
# random user actions through xdotool (scroll bars, typed channel values and HTML codes, the
# notation and palette lists, brightness, drags between swatches, picks with the eyedropper,
# saves, the colour dialog), then a close by the copy-and-close button. Fails when valgrind
# finds a definite leak or a memory error whose innermost frame outside the allocator lies in
# this project's sources; those of Qt and the system libraries are counted, not failed. The
# same actions without valgrind, run first, give the peak memory (VmHWM) of the process.
#   bash memcheck.sh path/to/tintalo
# MEMCHECK_SEED replays a run; MEMCHECK_LOG names a file that keeps valgrind's report.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
ACTIONS=${MEMCHECK_ACTIONS:-300}
SEED=${MEMCHECK_SEED:-4711}
echo "memcheck: MEMCHECK_SEED=$SEED MEMCHECK_ACTIONS=$ACTIONS"

# Starts the program from its own folder through the command "$@" (valgrind or nothing) and
# waits for its window, which may take long under valgrind. Sets APP_PID, APP_DIR and WIN.
start_under() {
    APP_DIR="$E2E_TMP/app$RANDOM"
    mkdir -p "$APP_DIR"
    cp "$TINTALO_EXE" "$APP_DIR/tintalo"
    "$@" "$APP_DIR/tintalo" >"$APP_DIR/stdout.log" 2>"$APP_DIR/stderr.log" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    local i
    for i in $(seq 1200); do
        WIN=$(xdotool search --onlyvisible --name "$APP_TITLE_REGEX" 2>/dev/null | head -n1 || true)
        [ -n "$WIN" ] && break
        ended "$APP_PID" && fail "the program ended at start"
        sleep 0.1
    done
    [ -n "$WIN" ] || fail "no window within 120 s"
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# Waits until the program has handled every input so far: it answers the clipboard request
# only after the copy click queued before it. A click that only closed an open list is
# followed by Escape and another.
settle() {
    local try
    for try in 1 2 3 4 5; do
        click 176 267
        timeout 60 xclip -o -selection clipboard >/dev/null 2>&1 && return 0
        xdotool key Escape
        sleep 0.5
    done
    fail "the program stopped answering"
}

click() { xdotool mousemove --window "$WIN" "$1" "$2" click "${3:-1}"; }
pick() { echo $(($1 + RANDOM % ($2 - $1 + 1))); }
pick_of() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

# Places of the swatches that take part in drags, in window coordinates.
SOURCES=("80 48" "266 37" "394 37" "262 164" "333 164" "36 320" "394 320" "453 36" "453 180"
    "24 372" "59 397" "199 372" "75 320" "394 175")
TARGETS=("80 48" "262 164" "333 164" "36 320" "394 320" "280 242" "280 267" "453 60" "24 372"
    "129 397" "394 175" "266 85")

act() {
    local kind=$((RANDOM % 100)) x y
    if ((kind < 20)); then          # a click on a channel, brightness or mixing bar
        case $((RANDOM % 5)) in
            0) click "$(pick 38 192)" 115 ;;
            1) click "$(pick 38 192)" 139 ;;
            2) click "$(pick 38 192)" 163 ;;
            3) click "$(pick 38 163)" 187 ;;
            4) click "$(pick 237 357)" 191 ;;
        esac
    elif ((kind < 35)); then        # a typed channel value, then Tab
        click 208 "$(pick_of 115 139 163)"
        xdotool key ctrl+a BackSpace
        x=$(pick_of "" 0 7 42 128 255 300 999 1x)
        [ -z "$x" ] || xdotool type --delay 5 "$x"
        xdotool key Tab
    elif ((kind < 50)); then        # a typed HTML code, or garbage
        click 100 242 && xdotool key Home Return  # the HTML notation
        click 60 267
        xdotool type --delay 5 "$(pick_of "$(printf '%06X' $((RANDOM * RANDOM % 16777216)))" \
            "#$(printf '%06x' $((RANDOM * RANDOM % 16777216)))" "#12#456" "zz" "#1234567" "-")"
    elif ((kind < 56)); then        # the notation list
        click 100 242 && xdotool key "$(pick_of Up Down)" Return
    elif ((kind < 62)); then        # the palette list
        click 278 377 && xdotool key "$(pick_of Up Down)" Return
    elif ((kind < 68)); then        # brightness, then sometimes taking the preview
        click "$(pick 38 163)" 187
        if ((RANDOM % 2)); then click 209 187; fi
    elif ((kind < 82)); then        # a drag between swatches
        read -r x y <<<"$(pick_of "${SOURCES[@]}")"
        local tx ty
        read -r tx ty <<<"$(pick_of "${TARGETS[@]}")"
        xdotool mousemove --window "$WIN" "$x" "$y" mousedown 1
        for i in 1 2 3 4; do
            xdotool mousemove --window "$WIN" $((x + (tx - x) * i / 4)) $((y + (ty - y) * i / 4))
            sleep 0.03
        done
        xdotool mouseup 1
    elif ((kind < 88)); then        # a pick with the eyedropper anywhere on the screen
        xdotool mousemove --window "$WIN" 195 48 mousedown 1
        xdotool mousemove "$(pick 0 1279)" "$(pick 0 1023)"
        sleep 0.03
        xdotool mousemove "$(pick 0 1279)" "$(pick 0 1023)" mouseup 1
    elif ((kind < 92)); then        # the system-colour list
        click 380 267 && xdotool key "$(pick_of Up Down)" Return
    elif ((kind < 98)); then        # Speichern
        click 278 403
    else                            # the colour dialog, cancelled
        dialog
    fi
}

DIALOG='^Farbauswahl$'  # the title of Qt's colour dialog in German
# Opens the colour dialog and cancels it (keys go to the window under the pointer). Escape
# first closes a list that may still be open and would take the click.
dialog() {
    local try i id
    for try in 1 2 3; do
        xdotool key Escape
        click 380 242
        for i in $(seq 300); do
            id=$(xdotool search --onlyvisible --name "$DIALOG" 2>/dev/null | head -n1 || true)
            [ -n "$id" ] && break
            sleep 0.1
        done
        [ -n "$id" ] && break
    done
    [ -n "$id" ] || fail "the colour dialog did not open"
    sleep 0.5
    xdotool mousemove --window "$id" 20 20 key Escape
    for i in $(seq 300); do
        xdotool search --onlyvisible --name "$DIALOG" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the colour dialog did not close"
}

# Closes a message box the last actions opened (a channel edit left empty, for one).
dismiss_boxes() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Korvanet Tintalo$' 2>/dev/null || true); do
        xdotool mousemove --window "$id" 10 10 key Return
        BOXES=$((BOXES + 1))
    done
}

# The session: the actions, settled now and then, and the close by copy-and-close. Without a
# clipboard manager the program stays to serve the copied text until another program takes
# the clipboard; xclip does.
session() {
    RANDOM=$SEED
    BOXES=0
    local n
    for ((n = 1; n <= ACTIONS; n++)); do
        act
        sleep "${PAUSE:-0.02}"
        dismiss_boxes
        if ((n % 25 == 0)); then settle; fi
    done
    settle
    dismiss_boxes
}

close_and_wait() {
    local i
    xdotool key Escape
    click 203 267
    for i in $(seq 1200); do
        xdotool search --onlyvisible --name '^Korvanet Tintalo' >/dev/null 2>&1 || break
        sleep 0.1
    done
    # The window is gone and the program serves the copied text; xclip takes it over.
    printf 'x' | timeout 60 xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    for i in $(seq 1200); do
        ended "$APP_PID" && break
        sleep 0.1
    done
    ended "$APP_PID" || fail "the program did not end after the close"
    wait "$APP_PID" || fail "the program ended with status $?: $(tail -n 20 "$APP_DIR/stderr.log")"
}

start_xvfb
start=$SECONDS

# Peak memory, without valgrind: VmHWM just before the close.
start_under
session
peak=$(awk '/^VmHWM/ {print $2 " " $3}' "/proc/$APP_PID/status")
close_and_wait
echo "memcheck: peak memory (VmHWM) after $ACTIONS actions: $peak ($((SECONDS - start)) s, $BOXES message boxes closed)"
start=$SECONDS

# The same session under valgrind.
log="$E2E_TMP/valgrind.log"
start_under valgrind --leak-check=full --show-leak-kinds=definite,possible --num-callers=40 \
    --fullpath-after= --log-file="$log"
PAUSE=0.1 session
close_and_wait
[ -s "$log" ] || fail "valgrind wrote no report"
[ -n "${MEMCHECK_LOG:-}" ] && cp "$log" "$MEMCHECK_LOG"
echo "memcheck: the session under valgrind took $((SECONDS - start)) s ($BOXES message boxes closed)"

# A record is ours when its innermost frame outside the allocator lies in our sources.
summary=$(awk -v src="$SOURCE_DIR/" '
    function finish() {
        if (kind != "") {
            total[kind]++
            if (ours) { mine[kind]++; report = report record "\n" }
        }
        kind = ""; record = ""; ours = 0; first = 1
    }
    /^==[0-9]+== [^ ].*are definitely lost/ { finish(); kind = "definite leaks"; record = $0; next }
    /^==[0-9]+== (Invalid (read|write|free)|Mismatched free|Conditional jump|Use of uninitialised|Syscall param|Source and destination overlap)/ {
        finish(); kind = "memory errors"; record = $0; next
    }
    /^==[0-9]+==    (at|by) / && kind != "" {
        record = record "\n" $0
        if (first && $0 !~ /(malloc|calloc|realloc|memalign|operator new|strdup|vg_replace)/) {
            first = 0
            if (index($0, src) > 0) ours = 1
        }
        next
    }
    /^==[0-9]+== *$/ { finish() }
    END {
        finish()
        printf "definite leak records %d (ours %d), memory error records %d (ours %d)\n",
            total["definite leaks"], mine["definite leaks"], total["memory errors"], mine["memory errors"]
        if (report != "") printf "%s", report
    }' "$log")
echo "memcheck: valgrind: $summary"
grep -E 'definitely lost:|indirectly lost:|possibly lost:|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== */memcheck:   /'
case "$summary" in
    *"(ours 0), memory error records "*"(ours 0)"*) ;;
    *) fail "valgrind found leaks or memory errors in our code (log above)" ;;
esac
echo "PASS"
