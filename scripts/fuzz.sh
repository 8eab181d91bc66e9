#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (first argument,
# default 60) on a copy of its seed corpus in fuzz/corpus/<Target>/; the committed corpus is
# never changed. Fails when a target finds a crash, a leak or a slow input; what it found is
# kept in build-fuzz/findings/<Target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
targets=(FuzzExpression FuzzHtmlTitle FuzzTrueType FuzzContentText FuzzMovieHeader FuzzImageMetadata
  FuzzAudioTags FuzzPdfInfo FuzzOfficeMeta FuzzMatroska FuzzEpub FuzzPlaceCache)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "${targets[@]}"; do
  corpus="$work/$target/corpus"
  artifacts="$work/$target/artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  echo "== $target: ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" \
      >"$work/$target/log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$target/log" || true
  else
    status=1
    echo "FAILED: $target"
    tail -n 80 "$work/$target/log"
    mkdir -p "$build/findings/$target"
    cp "$artifacts"/* "$build/findings/$target"/ 2>/dev/null || true
    echo "inputs kept in $build/findings/$target"
  fi
done
exit "$status"
