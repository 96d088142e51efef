#!/usr/bin/env bash
# Installs the Debian 12 packages Numbrix needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir]    (default: build)
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libgif-dev qt6-image-formats-plugins
  libfluidsynth-dev librtmidi-dev timgm6mb-soundfont
  libgoogle-perftools-dev
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk fonts-lxgw-wenkai
)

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

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)"
