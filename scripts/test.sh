#!/usr/bin/env bash
# Fresh machine to every test: packages, the test build (framework assertions logged and
# failing), all tests under a virtual display (among them pictures of the editor, kept in
# build-tests/tests/editor-renders), then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer and the thread tests under ThreadSanitizer; then
# the fuzzer; then the Windows plug-in, cross-compiled, and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs="$(nproc)"
# A test process that hangs prints its threads' stacks and fails after 600 s (the tests' own
# watchdog); ctest ends anything else that outlives this, so that a hang cannot hold the run.
timeout=1200

run_suite() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DTUVAK_TESTS=ON "$@"
    cmake --build "$dir" -j "$jobs"
    # No reset when the last client leaves: a test process that connects just then would have its
    # interned atoms wiped by the reset and its windows fail on a missing atom.
    (cd "$dir" && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure --timeout "$timeout" -j "$jobs")
}

run_suite build-tests -DCMAKE_BUILD_TYPE=Release

if [ "${TUVAK_SKIP_SANITIZERS:-}" != "1" ]; then
    # Leaks fail the suite; the test support keeps the display library loaded, so its caches
    # stay reachable at exit.
    ASAN_OPTIONS=detect_leaks=1 run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUVAK_SANITIZE=ON

    # ThreadSanitizer needs only the thread tests: that binary alone, run by its label.
    cmake -S . -B build-tsan -G Ninja -DTUVAK_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUVAK_TSAN=ON
    cmake --build build-tsan --target TuvakThreadTests -j "$jobs"
    (cd build-tsan && ctest --output-on-failure --timeout "$timeout" -L threads -j "$jobs")
fi

if [ "${TUVAK_SKIP_FUZZ:-}" != "1" ]; then
    scripts/fuzz.sh
fi

if [ "${TUVAK_SKIP_WINDOWS:-}" != "1" ]; then
    windows_start=$SECONDS
    scripts/build-windows.sh --tests
    echo "Windows build and tests: $((SECONDS - windows_start)) s"
fi
