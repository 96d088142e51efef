#!/usr/bin/env bash
# Fuzzes the score reader and the whole compile road (structure buffer, score buffer build, first
# page drawing, symbol-to-text map, text view colouring) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, for a given time.
#
#   scripts/fuzz.sh [seconds] [build dir] [-- extra libFuzzer options]
#
# The fuzzing build is its own build directory (default build-fuzz), configured with clang and
# NUMBRIX_FUZZ=ON; it is never part of the normal build or the test command. The corpus grows in
# <build dir>/corpus from the seeds in fuzz/seeds, the test scores (tests/data) and the shipped
# demonstration scores (resources/demo); what crashes, hangs (over 2 s) or trips a sanitizer lands
# in <build dir>/findings. One fuzzing process, two compile jobs.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
build="${2:-$top/build-fuzz}"
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift

# What the fuzzing build needs on Debian 12: its clang (14) with libFuzzer and the sanitizer
# runtimes (libclang-rt-dev brings the version matching clang), and the libraries of the program
# itself. Only what is missing is installed.
packages=(
  clang libclang-rt-dev cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  libzip-dev libgif-dev libfluidsynth-dev librtmidi-dev
  fonts-dejavu-core fonts-noto-cjk
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz.sh: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed" >&2; exit 1; }

# ccache shares its results between checkouts below the same folder as this one.
export CCACHE_BASEDIR="$(dirname "$top")"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DNUMBRIX_FUZZ=ON \
    -DNUMBRIX_BUILD_TESTS=OFF -DNUMBRIX_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
fi
cmake --build "$build" -j2 --target score-text-fuzz

mkdir -p "$build/corpus" "$build/findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:symbolize=1:malloc_context_size=8:quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/fuzz/score-text-fuzz" "$build/corpus" "$top/fuzz/seeds" "$top/tests/data" "$top/resources/demo" \
  -dict="$top/fuzz/score-text.dict" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
  -max_len=16384 -artifact_prefix="$build/findings/" -print_final_stats=1 "$@"
