#!/usr/bin/env bash
# The portal's parent handle of a window on a compositor that exports top-level windows
# (xdg-foreign): GNOME's compositor, headless, on a private session bus. Weston offers no
# xdg-foreign; test_wayland checks that the handle is empty there.
#   bash test_wayland_foreign.sh path/to/portal_parent_handle path/to/private-bus.conf
set -euo pipefail
if [ -z "${TINTALO_E2E_PRIVATE_BUS:-}" ]; then
    exec env TINTALO_E2E_PRIVATE_BUS=1 dbus-run-session --config-file="${2:?bus configuration}" \
        -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
# Under AddressSanitizer: full stacks, so that Qt's Wayland leaks at exit match their
# suppressions (tests/lsan.supp).
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY
mutter --headless --wayland --no-x11 --wayland-display=tintalo-e2e --virtual-monitor 1024x768 \
    >"$E2E_TMP/mutter.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/tintalo-e2e" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/tintalo-e2e" ] || fail "mutter did not start: $(tail -n3 "$E2E_TMP/mutter.log")"
export WAYLAND_DISPLAY=tintalo-e2e

handle=$(QT_QPA_PLATFORM=wayland timeout 20 "$TINTALO_EXE") || fail "no handle printed"
[[ $handle == wayland:?* ]] || fail "handle '$handle', want wayland:<handle>"
echo "PASS: $handle"
