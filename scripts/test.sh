#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, the plug-ins loaded in
# JUCE's own VST3/VST2 hosting under Xvfb, the core tests under ASan/UBSan,
# and the unit and host tests of the Windows x64 cross-build under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/deps.sh"

export CCACHE_SLOPPINESS=time_macros
# Paths inside the tree are hashed relative to it, so a fresh clone elsewhere
# reuses what an earlier build compiled.
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=ON
cmake --build "$root/build" -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQV_SANITIZE=ON -DQV_BUILD_PLUGINS=OFF -DQV_BUILD_BENCH=OFF -DQV_WERROR=ON
cmake --build "$root/build-asan" -j "$jobs"

status=0
(cd "$root/build" && xvfb-run -a ctest --output-on-failure -j "$jobs") || status=1
# No display for the sanitizer run: X's cursor library, loaded on demand when
# a control sets the mouse cursor, keeps memory that the leak checker reports.
# An empty DISPLAY is not enough: JUCE then tries ":0", and any X server that
# happens to run there would be used. "none" is no display name at all, so no
# server is ever reached.
(cd "$root/build-asan" && env DISPLAY=none ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs") || status=1
"$root/scripts/build-windows.sh" --test || status=1
exit $status
