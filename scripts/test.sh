#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
# A build folder made here compiles without debugging information and compiles the test sources in
# groups (both much faster from an empty cache, as CI needs).
NUMBRIX_CMAKE_ARGS="-DNUMBRIX_DEBUG_INFO=OFF -DNUMBRIX_UNITY_TESTS=ON ${NUMBRIX_CMAKE_ARGS:-}" "$top/scripts/setup.sh" "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
