#!/usr/bin/env bash
# Installs the Debian 12 packages Numbrix needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir [target...]]   (default: build, every target)
#        NUMBRIX_CMAKE_ARGS="-D..." scripts/setup.sh ...  (further settings for the build folder, applied
#                                                          whenever its cache holds other values)
#        scripts/setup.sh --list                     (the package names, one a line)
# On a machine that has every package, apt is not called at all.
set -euo pipefail

# Real package names only (a name that another package merely provides is never found installed,
# and would send every run to apt again): scripts/check-packages.sh checks each one.
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libgif-dev qt6-image-formats-plugins
  libfluidsynth-dev librtmidi-dev timgm6mb-soundfont
  libgoogle-perftools-dev
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk fonts-lxgw-wenkai
  xvfb xauth openbox xdotool x11-utils
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done

# The settings given hold on every run, not only on a build folder's first configure: a folder whose
# cache holds other values for them is configured again.
settings_hold() {
  [ -f "$build/build.ninja" ] && [ -f "$build/CMakeCache.txt" ] || return 1
  local arg name value
  # shellcheck disable=SC2086
  for arg in ${NUMBRIX_CMAKE_ARGS:-}; do
    case "$arg" in
      -D*=*) name="${arg#-D}"; value="${name#*=}"; name="${name%%=*}"; name="${name%%:*}"
             grep -qx "$name:[A-Z]*=$value" "$build/CMakeCache.txt" || return 1 ;;
      *) return 1 ;;
    esac
  done
}
if ! settings_hold; then
  # shellcheck disable=SC2086
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${NUMBRIX_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
