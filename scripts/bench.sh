#!/usr/bin/env bash
# Builds a Release tree and prints the benchmark table (bench/BenchTable): Velmora against
# the renameat2 floor with journals, Debian's perl rename and mmv, the window offscreen,
# ComposeName alone, and a tree of 1,000 folders (-r against a floor that goes folder by
# folder, and against find with perl rename); then bench/BenchMeta: names from the date photos
# were taken against the exiv2 program and exiftool, films, and what <country> adds. Arguments go to BenchTable (--files N,N... --repeat R --dir PARENT
# --cases ...). Debian's rename, mmv, exiv2 and exiftool are installed first when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x /usr/bin/file-rename ] || [ ! -x /usr/bin/mmv ] || [ ! -x /usr/bin/exiv2 ] ||
   [ ! -x /usr/bin/exiftool ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq rename mmv exiv2 \
      libimage-exiftool-perl >/dev/null
  else
    sudo apt-get install -y rename mmv exiv2 libimage-exiftool-perl
  fi
fi
build="${VELMORA_BENCH_BUILD:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BENCH=ON \
  >/dev/null
cmake --build "$build" --target velmora-cli BenchFloor BenchSpawn BenchTable BenchWindow BenchRun \
  BenchMeta
"$build/bench/BenchTable" --bin "$build" "$@"
# Names from the date a photo was taken, against exiv2 and exiftool (VELMORA_BENCH_PHOTOS files).
"$build/bench/BenchMeta" --bin "$build" --files "${VELMORA_BENCH_PHOTOS:-10000}"
