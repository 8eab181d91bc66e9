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

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd -P)}"

echo "== build and test"
# The Release tree of the package: the tests run on what is shipped, and the package is made
# from this tree without compiling the programs again.
mapfile -t release_flags < <(bash scripts/release-flags.sh)
cmake -S . -B build -G Ninja "${release_flags[@]}" -DBUILD_TESTING=ON -DVELMORA_BENCH=ON \
  -DVELMORA_WERROR=$werror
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
VELMORA_PACKAGE_BUILD=build bash scripts/package.sh
