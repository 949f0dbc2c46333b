#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/format-check.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
