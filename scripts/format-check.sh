#!/usr/bin/env bash
# Fails when a C or C++ file under version control differs from what clang-format (the repo's
# .clang-format) makes of it. Generated files are never committed, so they are not checked.
# Fix with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -oE '^[^:]+\.(h|hpp|c|cpp)' "$report" | sort -u | sed 's/^/not formatted: /' >&2
  echo "Run clang-format -i on the files above." >&2
  exit 1
fi
