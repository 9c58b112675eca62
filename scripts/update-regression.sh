#!/bin/sh
# Rewrites the stored summaries of the replay regression test after an intended change of game
# behaviour. Usage: scripts/update-regression.sh [build-folder]   (default: build/dev)
# Review the difference (git diff tests/regression/expected) and commit it with the change.
set -eu
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug
fi
cmake --build "$build" --target tessara_tests
TESSARA_UPDATE_REGRESSION=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$build/tests/tessara_tests" --gtest_filter='AutoplayRegression*'
git --no-pager diff --stat -- tests/regression/expected
