#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (with the score files named as arguments).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
"$top/scripts/setup.sh" "$build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): the editor needs a desktop. Without one, run it under a virtual display: xvfb-run -a $build/src/app/numbrix [score.nbxabc]" >&2
  exit 2
fi
exec "$build/src/app/numbrix" "$@"
