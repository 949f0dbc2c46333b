#!/usr/bin/env bash
# The GL ES pictures of a returning player's autoplayed classic round, drawn every frame
# headless, from another build and from this one: every screenshot the round leaves (one each
# ten seconds, the blast, the round end) must be the same file. For changes to the renderer that
# must not change a pixel.
#
#   scripts/round-pixels-diff.sh OLDER_HUESHOT   (copied beside the new one, to find the assets)
#   ROUND_BUILD=build/ci    the build whose desktop/hueshot is the new one
#   extra arguments go to both runs (e.g. --size hd-phone)
set -euo pipefail
cd "$(dirname "$0")/.."
older=${1:?usage: round-pixels-diff.sh OLDER_HUESHOT [hueshot arguments]}
shift
exe="${ROUND_BUILD:-build/ci}/desktop/hueshot"
[ -x "$exe" ] && [ -x "$older" ] || { echo "round-pixels-diff: no $exe or $older" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --autoplay --mute --seed 1 --store "$work/returning.db" --writable "$work" \
  --screenshot-dir "$work" >/dev/null 2>&1 ||
  { echo "round-pixels-diff: the first autoplay failed" >&2; exit 1; }

# The free gift ready (its last claim "never"): the game-over screen then shows no countdown,
# which would follow the clock, and a faster build reaches it sooner.
gift_ready=plmzkT1=n
shots() {  # executable, folder
  mkdir -p "$2"
  cp "$work/returning.db" "$2/run.db"
  "$1" --headless --mode classic --autoplay --draw-every-frame --seed 1 --mute \
    --store "$2/run.db" --store-value "$gift_ready" --writable "$2" --screenshot-dir "$2" \
    "${@:3}" >"$2/log" 2>&1 ||
    { echo "round-pixels-diff: $1 failed (log: $2/log)" >&2; exit 1; }
}
shots "$older" "$work/older" "$@" &
shots "$exe" "$work/new" "$@" &
wait -n && wait -n || exit 1  # side by side: the same machine load for both
same=0 differ=()
for png in "$work"/older/*.png; do
  name=$(basename "$png")
  if cmp -s "$png" "$work/new/$name"; then same=$((same + 1)); else differ+=("$name"); fi
done
[ "$same" -gt 0 ] || { echo "round-pixels-diff: the older build left no screenshots" >&2; exit 1; }
if [ "${#differ[@]}" -gt 0 ]; then
  echo "round-pixels-diff: $same screenshots the same, ${#differ[@]} differ: ${differ[*]}"
  exit 1
fi
echo "round-pixels-diff: all $same screenshots of the round the same"
