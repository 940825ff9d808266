#!/usr/bin/env bash
# Installs what is missing, builds and runs every test of Korvanet Tintalo:
# once in a normal build, once cross-built for Windows (its tests under wine) and once built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

build test
ctest --test-dir "$ROOT_DIR/build/test" --output-on-failure -j"$(nproc)"

build windows
ctest --test-dir "$ROOT_DIR/build/windows" --output-on-failure -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT_DIR/tests/lsan.supp:print_suppressions=0"
build asan
ctest --test-dir "$ROOT_DIR/build/asan" --output-on-failure -j"$(nproc)"

# The fuzz targets, for a bounded time each.
"$ROOT_DIR/scripts/fuzz.sh"
