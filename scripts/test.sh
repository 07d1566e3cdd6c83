#!/usr/bin/env bash
# Builds everything and runs every test (offscreen); a failed build or test fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
