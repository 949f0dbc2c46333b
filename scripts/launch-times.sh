#!/bin/sh
# Whole-process launch times, side by side in one hyperfine run: the process alone (--help),
# the first drawn frame with the software renderer and with GL ES, and the title at rest with
# both (bench/app/*.txt say what each stops at). Headless at 1080x1920 on a returning player's
# store; the splash's 1.5 s are simulated, so only the work counts.
#
#   scripts/launch-times.sh [EXE] [BASE_EXE]    # default EXE: build/release/desktop/hueshot
#
# With BASE_EXE (an earlier build), its title at rest and first frames run in the same session.
# HYPERFINE_OPTS replaces the default "--runs 30" (e.g. "--runs 60 --export-json out.json").
set -eu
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
uptime
# shellcheck disable=SC2086
hyperfine -N --warmup 3 ${HYPERFINE_OPTS:---runs 30} "$@"
uptime
