# Sourced by the benchmark scripts that run programs under a private X server. Gives them a
# temporary folder $TMP, removed at exit, and stops at exit the processes whose PIDs they add
# to PIDS (only those). start_xvfb [WxHxD] starts an Xvfb without a window manager (default
# 1920x1080x24) that keeps running between clients (-noreset: a server that resets after its
# last client slows the next start by tens of milliseconds), sets XVFB_PID and exports its
# DISPLAY with Qt on xcb, leaving out Wayland.
TMP=$(mktemp -d)
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT

start_xvfb() {
    local _
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1:-1920x1080x24}" 3>"$TMP/display" \
        2>/dev/null &
    XVFB_PID=$!
    PIDS+=($XVFB_PID)
    for _ in $(seq 200); do [ -s "$TMP/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$TMP/display")" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}
