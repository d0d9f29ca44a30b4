#!/usr/bin/env bash
# Fresh machine to the 64-bit Windows VST3 (Release), cross-compiled with MinGW-w64:
#   scripts/build-windows.sh           the plug-in alone, in build-windows/
#   scripts/build-windows.sh --tests   the test configuration in build-windows-tests/, and its
#                                      tests under Wine (the plug-in's host tests, the platform
#                                      layer's tests, the binary's entry points)
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
build=build-windows
targets=(TuvakPelora_VST3)

if [ "${1:-}" = "--tests" ]; then
    tests=ON
    build=build-windows-tests
    targets+=(TuvakTests TuvakHostTests)
fi

scripts/setup-windows.sh

# A cross build finds no package of the host by itself: Debian's JUCE is named outright.
juce_dir="$(dirname "$(dpkg -L juce-modules-source | grep '/JUCEConfig\.cmake$')")"

# A MinGW Debug link of the whole framework is slow, and hosts load the Release binary.
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/WindowsToolchain.cmake" \
    -DJUCE_DIR="$juce_dir" \
    -DCMAKE_BUILD_TYPE=Release \
    -DTUVAK_TESTS="$tests"
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

if [ "$tests" = ON ]; then
    cd "$build"
    # As in test.sh: a hang fails its test rather than holding the run.
    ctest --output-on-failure --timeout 1200 -j "$(nproc)"
else
    echo "Windows VST3 bundle: $PWD/$build/TuvakPelora_artefacts/Release/VST3/Tuvak Pelora.vst3"
fi
