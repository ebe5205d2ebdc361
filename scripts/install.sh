#!/usr/bin/env bash
# Builds the plug-ins in Release and installs them for the current user:
# ~/.vst3/Quorvane.vst3 and ~/.vst/Quorvane.so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh"

export CCACHE_SLOPPINESS=time_macros
# Paths inside the tree are hashed relative to it, so a fresh clone elsewhere
# reuses what an earlier build compiled.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build "$root/build-release" --target Quorvane_VST3 Quorvane_VST

artefacts="$root/build-release/plugins/Quorvane_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Quorvane.vst3"
cp -r "$artefacts/VST3/Quorvane.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Quorvane.so" "$HOME/.vst/Quorvane.so"
echo "Installed $HOME/.vst3/Quorvane.vst3 and $HOME/.vst/Quorvane.so"
