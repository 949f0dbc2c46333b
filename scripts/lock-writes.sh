#!/bin/sh
# Where game code outside the kit (game/ui) writes a one-press-at-a-time lock itself: a layer's
# or a button set's arm/disarm/rearm, or an assignment to one of the lock flags (their
# declarations included). Prints the count per folder and the total; with -v, every line.
# Openings the kit times (ButtonSet::rearmAfter, ButtonSet::holdFor) are counted apart: they
# are the kit's, not a write.
cd "$(dirname "$0")/.." || exit 1
pattern='(\.|->)(arm|disarm|rearm)\(\)|\b(touchArmed|touchEnabled|gameoverTouchEnabled)[[:space:]]*=[^=]'
hits=$(grep -rnE "$pattern" game --include='*.cpp' --include='*.h' | grep -v '^game/ui/')
[ "$1" = "-v" ] && [ -n "$hits" ] && printf '%s\n' "$hits"
for dir in game/*/; do
    dir=${dir%/}
    [ "$dir" = game/ui ] && continue
    n=$(printf '%s\n' "$hits" | grep -c "^$dir/")
    [ "$n" -gt 0 ] && echo "$dir $n"
done
echo "total $(printf '%s\n' "$hits" | grep -c .)"
timed=$(grep -rnE '(\.|->)(rearmAfter|holdFor)\(' game --include='*.cpp' --include='*.h' | grep -v '^game/ui/')
echo "timed by the kit (rearmAfter, holdFor): $(printf '%s\n' "$timed" | grep -c .)"
