#!/usr/bin/env bash
# A returning player's autoplayed classic round, drawn every frame headless, with GL ES and with
# the software renderer in turn (side by side, so both see the same machine load): the median
# frame time of each, their ratio and the CPU time each run used.
#
#   ROUND_BUILD=build/release   the build whose desktop/hueshot runs (built already)
#   ROUND_FRAMES=900            frames per run
#   ROUND_RUNS=2                runs of each renderer, alternating
#   ROUND_BEFORE=path           another hueshot (an older build, copied beside the new one so it
#                               finds the assets) whose GL ES round runs in turn with them
#   extra arguments go to every run (e.g. --size hd-phone)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ROUND_BUILD:-build/release}
frames=${ROUND_FRAMES:-900}
runs=${ROUND_RUNS:-2}
exe="$build/desktop/hueshot"
[ -x "$exe" ] || { echo "round-draw-bench: no $exe (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The returning player: one full autoplay from a fresh store (tutorial, first round, game over).
"$exe" --headless --autoplay --mute --seed 1 --store "$work/returning.db" --writable "$work" \
  --screenshot-dir "$work" >/dev/null 2>&1 ||
  { echo "round-draw-bench: the first autoplay failed" >&2; exit 1; }

run() {  # executable, renderer flag (or none) -> "median-ms cpu-s"
  local exe=$1
  shift
  cp "$work/returning.db" "$work/run.db"
  local log="$work/run.log"
  /usr/bin/time -f "cpu %U %S" -o "$work/time" "$exe" --headless --mode classic --autoplay \
    --draw-every-frame --frames "$frames" --seed 1 --mute --store "$work/run.db" \
    --writable "$work" --screenshot-dir "$work" "$@" >"$log" 2>&1
  local median cpu
  median=$(sed -n 's/.*frame times median \([0-9.]*\) ms.*/\1/p' "$log")
  cpu=$(awk '/^cpu/ {print $2 + $3}' "$work/time")
  [ -n "$median" ] || { echo "round-draw-bench: no frame times in the run's log" >&2; exit 1; }
  echo "$median $cpu"
}

before=${ROUND_BEFORE:-}
gles=() soft=() older=()
for ((i = 1; i <= runs; ++i)); do
  if [ -n "$before" ]; then
    read -r bm bc < <(run "$before" "$@")
    printf 'run %d: before: gles median %s ms (cpu %s s)\n' "$i" "$bm" "$bc"
    older+=("$bm")
  fi
  read -r gm gc < <(run "$exe" "$@")
  read -r sm sc < <(run "$exe" --software "$@")
  printf 'run %d: gles median %s ms (cpu %s s), software median %s ms (cpu %s s)\n' \
    "$i" "$gm" "$gc" "$sm" "$sc"
  gles+=("$gm") soft+=("$sm")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
best() { printf '%s\n' "$@" | sort -g | head -n1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
# The best run is the one the machine's other work disturbed least.
g=$(median "${gles[@]}") s=$(median "${soft[@]}") gb=$(best "${gles[@]}") sb=$(best "${soft[@]}")
printf 'round drawn every frame, %s frames: gles %s ms, software %s ms per frame (medians of the runs), %sx; best runs %s and %s ms, %sx; load %s\n' \
  "$frames" "$g" "$s" "$(ratio "$s" "$g")" "$gb" "$sb" "$(ratio "$sb" "$gb")" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$before" ]; then
  b=$(median "${older[@]}") bb=$(best "${older[@]}")
  printf 'before: gles %s ms per frame, %sx; best run %s ms, %sx\n' "$b" "$(ratio "$s" "$b")" \
    "$bb" "$(ratio "$sb" "$bb")"
fi
