#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a short, bounded time on a copy of
# its committed corpus (fuzz/corpus/<target>/); new inputs stay out of the tree. The targets are
# the ones the fuzz build lists in build/fuzz/fuzz/targets.txt, so a new target is picked up
# without touching this script.
#
# Fails when any target reports (crash, sanitizer report, leak, timeout, out of memory); the
# input that did it is kept in build/fuzz/findings/<target>/ and named in the output.
#
#   FUZZ_SECONDS=20   seconds per target (CI); raise it for a long local run
#   FUZZ_ONLY=name    run only the targets whose name contains this text
#   FUZZ_SEED=1       libFuzzer's seed; the fixed default makes a CI run repeat a run made
#                     here (a slower machine explores a prefix of it); 0 picks a new seed
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
only=${FUZZ_ONLY:-}
seed=${FUZZ_SEED:-1}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers
list=build/fuzz/fuzz/targets.txt
[ -s "$list" ] || { echo "fuzz-smoke: no fuzz targets listed in $list" >&2; exit 1; }

findings=$PWD/build/fuzz/findings
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
failed=()
ran=0
while IFS=$'\t' read -r exe corpus dict maxLen; do
  [ -n "$exe" ] || continue
  name=$(basename "$exe")
  [ -z "$only" ] || [[ $name == *"$only"* ]] || continue
  work=$(mktemp -d)
  if [ -d "$corpus" ]; then cp -r "$corpus"/. "$work"/; else echo "  ($name has no seed corpus)"; fi
  mkdir -p "$findings/$name"
  args=(-seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/$name/")
  [ "$dict" != - ] && args+=(-dict="$dict")
  [ "${maxLen:-0}" != 0 ] && args+=(-max_len="$maxLen")
  echo "fuzzing $name for ${seconds}s"
  log=$work.log
  if "$exe" "${args[@]}" "$work" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | tr '\n' ' '
    echo
  else
    echo "fuzz-smoke: $name FAILED; its report:" >&2
    grep -v '^#[0-9]' "$log" | tail -n 40 >&2
    failed+=("$name")
  fi
  ran=$((ran + 1))
  rm -rf "$work" "$log"
done <"$list"

[ "$ran" -gt 0 ] || { echo "fuzz-smoke: no target matched" >&2; exit 1; }
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz-smoke: ${#failed[@]} of $ran targets reported: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
echo "fuzz-smoke: $ran targets clean"
