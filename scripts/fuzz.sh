#!/usr/bin/env bash
# Fuzzes the state restore for a bounded time (FUZZ_SECONDS, default 60) with libFuzzer, after
# replaying the committed regression inputs. New crashers land in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz
regressions=tests/fuzz/regressions

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTUVAK_FUZZ=ON
cmake --build "$build" --target StateFuzzer -j "$(nproc)"

fuzzer="$build/tests/fuzz/StateFuzzer"
mkdir -p "$build/corpus" "$build/seeds" "$build/artifacts"

# Writes the seed corpus, then replays the regression inputs: any crash fails here.
TUVAK_SEED_DIR="$build/seeds" "$fuzzer" -runs=0 "$regressions"

"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" "$build/corpus" "$build/seeds" "$regressions"
echo "fuzzing: no crash in ${seconds}s"
