#!/usr/bin/env bash
# Fresh machine to every test: packages, the test build (framework assertions logged and
# failing), then all tests under a virtual display; then the Windows plug-in, cross-compiled, and
# its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUVAK_TESTS=ON
cmake --build build-tests -j "$(nproc)"

(
    cd build-tests
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)"
)

windows_start=$SECONDS
scripts/build-windows.sh --tests
echo "Windows build and tests: $((SECONDS - windows_start)) s"
