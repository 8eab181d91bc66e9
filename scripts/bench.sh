#!/usr/bin/env bash
# Builds a Release tree and runs the benchmark of a large directory; arguments go to
# BenchRun (--files N, default 100000; --dir PARENT, default /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VELMORA_BENCH_BUILD:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$build" --target BenchRun
exec "$build/bench/BenchRun" "$@"
