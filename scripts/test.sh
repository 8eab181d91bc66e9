#!/usr/bin/env bash
# Installs the dependencies, builds Velmora and runs every test: the suite, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for a while, and
# builds and checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
fuzz_seconds="${VELMORA_FUZZ_SECONDS:-20}"

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=$werror \
  -DBUILD_TESTING=ON -DVELMORA_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=$werror \
  -DBUILD_TESTING=ON -DVELMORA_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz each target for ${fuzz_seconds}s"
bash scripts/fuzz.sh "$fuzz_seconds"

echo "== Debian package: build, check, install and start"
bash scripts/package.sh
