#!/usr/bin/env bash
# Fresh machine to a running product: packages, Release build, the VST3 bundle in ~/.vst3, and
# the standalone app.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target TuvakPelora_VST3 TuvakPelora_Standalone -j "$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tuvak Pelora.vst3"
cp -r "build/TuvakPelora_artefacts/Release/VST3/Tuvak Pelora.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Tuvak Pelora.vst3"

exec "build/TuvakPelora_artefacts/Release/Standalone/Tuvak Pelora"
