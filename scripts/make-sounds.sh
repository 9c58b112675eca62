#!/bin/sh
# Rebuilds every sound of the game from synthesis into assets/audio/ (the same files on every run).
#     scripts/make-sounds.sh
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tessara_soundgen
mkdir -p assets/audio
build/release/tools/soundgen/tessara_soundgen assets/audio
