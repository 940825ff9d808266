#!/usr/bin/env bash
# Installs what is missing, builds and runs every test of Korvanet Tintalo.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build "$ROOT_DIR/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTALO_WERROR=ON
ctest --test-dir "$ROOT_DIR/build/test" --output-on-failure -j"$(nproc)"
