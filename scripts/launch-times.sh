#!/bin/sh
# Whole-process launch times, side by side in one hyperfine run: the process alone (--help),
# the first drawn frame with the software renderer and with GL ES, and the title at rest with
# both (bench/app/*.txt say what each stops at). Headless at 1080x1920 on a returning player's
# store; the splash's 1.5 s are simulated, so only the work counts.
#
#   scripts/launch-times.sh [EXE] [BASE_EXE]    # default EXE: build/release/desktop/hueshot
#
# With BASE_EXE (an earlier build), its title at rest and first frames run in the same session.
# ROUNDS (default 10) and HYPERFINE_OPTS (default "--runs 3", the runs of each command per
# round) set how many runs are taken.
set -eu
command -v hyperfine >/dev/null || { echo "launch-times: needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/release/desktop/hueshot}
base=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common="--headless --size 1080x1920 --seed 1 --writable $work/ --screenshot-dir $work"

set --
for e in "$exe" ${base:+"$base"}; do
    tag=""
    [ "$e" = "$exe" ] || tag=" (base)"
    # A returning player's store, made once by a full launch to the title.
    store="$work/store${tag:+-base}.db"
    "$e" $common --store "$store" --script "$root/bench/app/title-at-rest.txt" >/dev/null 2>&1
    run="$e $common --store $store --script $root/bench/app"
    set -- "$@" \
        -n "process alone$tag" "$e --help" \
        -n "software first frame$tag" "$run/first-frame.txt --software" \
        -n "gles first frame$tag" "$run/first-frame.txt" \
        -n "software title at rest$tag" "$run/title-at-rest.txt --software" \
        -n "gles title at rest$tag" "$run/title-at-rest.txt"
done
# The machine is shared and its load drifts: the commands run in rounds (each a short
# hyperfine run of every command), so that every command sees the same spread of load, and the
# medians over all rounds are compared.
rounds=${ROUNDS:-10}
uptime
i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    # shellcheck disable=SC2086
    hyperfine -N --warmup 1 ${HYPERFINE_OPTS:---runs 3} --export-json "$work/round$i.json" \
        "$@" >/dev/null
done
uptime
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for i in range(1, rounds + 1):
    for r in json.load(open(f"{work}/round{i}.json"))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
median = {name: statistics.median(t) * 1000 for name, t in times.items()}
for name, t in times.items():
    print(f"{name:32s} median {median[name]:7.1f} ms  (min {min(t) * 1000:6.1f}, "
          f"{len(t)} runs)")
for tag in ("", " (base)"):
    if f"software first frame{tag}" in median:
        ratio = median[f"gles title at rest{tag}"] / median[f"software first frame{tag}"]
        print(f"gles title at rest / software first frame{tag}: {ratio:.2f}")
PY
