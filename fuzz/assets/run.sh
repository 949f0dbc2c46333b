#!/usr/bin/env bash
# Runs the asset-reader fuzz targets for a bounded time each over copies of their committed
# corpora (new inputs stay out of the tree). Usage: fuzz/assets/run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=${1:?fuzz build directory (configured with -DHS_BUILD_FUZZ=ON)}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/../corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in fuzz_assets_plist fuzz_assets_bmfont; do
  mkdir -p "$work/$target"
  cp "$corpus/$target"/* "$work/$target/"
  dict=()
  [ "$target" = fuzz_assets_plist ] && dict=(-dict="$here/plist.dict")
  "$build/fuzz/assets/$target" -max_total_time="$seconds" -max_len=8192 "${dict[@]}" \
    "$work/$target" 2>&1 | tail -n 2
done
