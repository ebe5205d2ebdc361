#!/usr/bin/env bash
# Cross-builds the Windows x64 plug-ins with mingw-w64 (run as root):
#   build-win/plugins/Quorvane_artefacts/Release/VST3/Quorvane.vst3
#   build-win/plugins/Quorvane_artefacts/Release/VST/Quorvane.dll
# With --test it also builds the Windows test binaries and runs them under
# Wine: the unit tests, the galleries and the plug-in host test (editor under
# Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-win"
jobs="$(nproc)"

run_tests=0
case "${1:-}" in
    --test) run_tests=1 ;;
    "") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

"$root/scripts/windows-deps.sh"

export CCACHE_SLOPPINESS=time_macros
# Paths inside the tree are hashed relative to it, so a fresh clone elsewhere
# reuses what an earlier build compiled.
export CCACHE_BASEDIR="$root"
export WINEPREFIX="$root/.wine"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine's first start creates the prefix, slowly: do it once, up front.
# A crashing test must print its backtrace and end, not wait for someone to
# close Wine's crash dialog on the virtual display.
wine_ready() { [ -f "$WINEPREFIX/.quorvane-ready" ]; }
if ! wine_ready; then
    for attempt in 1 2; do
        rm -rf "$WINEPREFIX"
        if wineboot -i > "$root/.deps/wineboot.log" 2>&1 &&
           wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
               >> "$root/.deps/wineboot.log" 2>&1; then
            timeout 300 wineserver -w || wineserver -k || true
            [ -f "$WINEPREFIX/system.reg" ] && touch "$WINEPREFIX/.quorvane-ready" && break
        fi
        timeout 60 wineserver -w || wineserver -k || true
        echo "build-windows: creating the Wine prefix failed (attempt $attempt), see .deps/wineboot.log" >&2
    done
    wine_ready || exit 1
fi

juce_dir="$(dirname "$(ls /usr/lib/*/cmake/JUCE-7.0.5/JUCEConfig.cmake | head -n 1)")"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DJUCE_DIR="$juce_dir" \
      -DQV_BUILD_TESTS="$([ $run_tests = 1 ] && echo ON || echo OFF)" \
      -DQV_WERROR="$([ $run_tests = 1 ] && echo ON || echo OFF)" \
      -DQV_BUILD_BENCH=OFF

if [ $run_tests = 0 ]; then
    cmake --build "$build" -j "$jobs" --target Quorvane_VST3 Quorvane_VST
    echo "Windows plug-ins: $build/plugins/Quorvane_artefacts/Release/VST3/Quorvane.vst3"
    echo "                  $build/plugins/Quorvane_artefacts/Release/VST/Quorvane.dll"
    exit 0
fi

cmake --build "$build" -j "$jobs"

# Wine picks its display driver when its desktop process starts; let any
# display-less Wine session end, so the tests start it on Xvfb.
stop_wine() { timeout 60 wineserver -w || wineserver -k || true; }
stop_wine
status=0
(cd "$build" && xvfb-run -a ctest --output-on-failure -j "$jobs") || status=1
stop_wine
exit $status
