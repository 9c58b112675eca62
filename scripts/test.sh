#!/usr/bin/env bash
# Sets up, builds everything in the debug preset (warnings as errors) and runs every test.
# With "asan" as the first argument it uses the sanitizer preset instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
