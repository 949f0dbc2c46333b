#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short, bounded time on its
# committed corpus (fuzz/corpus/<target>/). New inputs go to a scratch folder, not the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
cmake --preset fuzz
cmake --build --preset fuzz --target fuzzers
shopt -s nullglob
found=0
for exe in build/fuzz/fuzz/*/fuzz_*; do
  [ -x "$exe" ] || continue
  found=1
  name=$(basename "$exe")
  corpus=fuzz/corpus/$name
  scratch=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$scratch" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 8
  rm -rf "$scratch"
done
[ "$found" = 1 ] || echo "no fuzz targets built"
