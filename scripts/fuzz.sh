#!/bin/sh
# Builds the saved-game fuzz target with clang (libFuzzer, ASan, UBSan) and runs it.
#     scripts/fuzz.sh [seconds]      (default 180)
# Findings (crashing or mismatching inputs) are written to build/fuzz/findings/; the corpus grows in
# build/fuzz/corpus/ and is reused by the next run.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-180}"
# clang and its fuzzing runtime come from Debian like everything else.
for p in clang-14 libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null
    fi
done
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARA_FUZZ=ON -DTESSARA_BUILD_TESTS=OFF -DTESSARA_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target saved_game_fuzzer
mkdir -p build/fuzz/corpus build/fuzz/findings
# Seeds: an empty game, a one-move history and an older file, each behind its reader byte.
seed() { printf '%s%s' "$1" "$2" > "build/fuzz/corpus/seed-$3"; }
seed '\000' '{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[{"name":"L","baseDifficulty":3,"appearanceRate":1,"baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}],"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":1}],"extraDifficulty":1,"shapeHeight":1,"specialTiles":[{"coord":{"x":1,"y":0},"tileType":1}],"isCompleted":true}],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false}' state
seed '\001' '{"states":[{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false}]}' undo
# A history whose score stacks grow from one snapshot to the next, as a played game's do.
seed '\001' '{"states":[{"scoreStack":[60,-4],"currentScore":56},{"scoreStack":[60,-4, 1.0e1],"currentScore":66},{"scoreStack":[60,-4,10,7],"currentScore":73}]}' growing
seed '\002' '{"boardData":{"Rows":[]},"currentScore":120}' legacy
build/fuzz/tools/fuzz/saved_game_fuzzer -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus
