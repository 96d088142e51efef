#!/usr/bin/env bash
# Starts the editor (with the score files named as arguments): first checks for a display, then
# installs what is missing and builds the editor alone (the tests are built by scripts/test.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The editor's own build folder, with debugging information; scripts/test.sh builds in build/.
build="$top/build-editor"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): the editor needs a desktop. Without one, run it under a virtual display: xvfb-run -a $build/src/app/numbrix [score.nbxabc]" >&2
  exit 2
fi
NUMBRIX_CMAKE_ARGS="-DNUMBRIX_DEBUG_INFO=ON ${NUMBRIX_CMAKE_ARGS:-}" "$top/scripts/setup.sh" "$build" numbrix
exec "$build/src/app/numbrix" "$@"
