#!/usr/bin/env bash
# Sets up, builds the optimised game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tessara
exec build/release/tessara "$@"
