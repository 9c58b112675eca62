#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs them side by side.
#     scripts/fuzz.sh [seconds] [target...]     (default 180 seconds, every target)
# Targets: saved_game (the stored game and its history), stored_values (the player record, the
# energy balance, date texts), asset (styles, shapes, boosters, stages, gameplay configuration) and
# studio_answer (the studio server's answers: version, game data, secret, country, Date header) and
# csv_table (the localization table).
# Findings (crashing or mismatching inputs) are written to build/fuzz/findings/<target>/; each
# corpus grows in build/fuzz/corpus/<target>/ and is reused by the next run; the fuzzers' own
# output goes to build/fuzz/<target>.log.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-180}"
[ $# -gt 0 ] && shift
targets="${*:-saved_game stored_values asset studio_answer csv_table error_log}"
# clang and its fuzzing runtime come from Debian like everything else.
for p in clang-14 libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null
    fi
done
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARA_FUZZ=ON -DTESSARA_BUILD_TESTS=OFF -DTESSARA_BUILD_BENCH=OFF >/dev/null
for t in $targets; do cmake --build build/fuzz --target "${t}_fuzzer"; done

# Seeds: each input starts with the byte that picks its reader.
seed() { mkdir -p "build/fuzz/corpus/$1"; printf '%b%s' "$2" "$3" > "build/fuzz/corpus/$1/seed-$4"; }
seed saved_game '\000' '{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[{"name":"L","baseDifficulty":3,"appearanceRate":1,"baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}],"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":1}],"extraDifficulty":1,"shapeHeight":1,"specialTiles":[{"coord":{"x":1,"y":0},"tileType":1}],"isCompleted":true}],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false}' state
seed saved_game '\001' '{"states":[{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false}]}' undo
# A history whose score stacks grow from one snapshot to the next, as a played game's do.
seed saved_game '\001' '{"states":[{"scoreStack":[60,-4],"currentScore":56},{"scoreStack":[60,-4, 1.0e1],"currentScore":66},{"scoreStack":[60,-4,10,7],"currentScore":73}]}' growing
seed saved_game '\002' '{"boardData":{"Rows":[]},"currentScore":120}' legacy
# Two snapshots in the game's own compact form, sharing a shape, the second score history growing
# from the first.
seed saved_game '\001' '{"states":[{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[{"name":"L","baseDifficulty":3,"appearanceRate":1,"baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}],"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":1}],"extraDifficulty":1,"shapeHeight":1,"specialTiles":[{"coord":{"x":1,"y":0},"tileType":1}],"isCompleted":true}],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false},{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},{"tileList":[0,1]}]}]},"currentShapes":[{"name":"L","baseDifficulty":3,"appearanceRate":1,"baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}],"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":1}],"extraDifficulty":1,"shapeHeight":1,"specialTiles":[{"coord":{"x":1,"y":0},"tileType":1}],"isCompleted":true}],"boosterAmounts":[{"boosterType":0,"amount":1}],"scoreStack":[60,-4],"currentScore":56,"currentStreak":0,"gameOver":false}]}' compact
record='{"highScore":2690,"previousHighScore":2360,"fb_id":"","starterPackEndTime":"2026-12-23 07:15:43","temporaryUnlimitedPlayeEndTime":"","selectedStyleId":"Ocean","lastDailyGiftDate":"2026-12-22 00:00:00","boosterUsed":{"keys":[0,1],"values":["2026-12-23 07:15:43","12/23/2026 7:15:43 PM"]}}'
seed stored_values '\000' "$record" record
seed stored_values '\001' "$record" stored-record
seed stored_values '\002' '120' balance-text
seed stored_values '\003' 'AAAA' balance-float
seed stored_values '\004' 'AAAA' balance-int
seed stored_values '\005' '2026-12-23 07:15:43' date
seed csv_table '\000' "$(head -c 20000 assets/Localization.csv)" localization
seed csv_table '\010' 'Key,ID,Text,English
k,"quoted, with ""quotes""",x,y
k,lines,a\nb,"two
lines"' quoting
for f in assets/Resources/Styles/*.json; do seed asset '\000' "$(cat "$f")" "style-$(basename "$f")"; done
for f in assets/Resources/BaseShapeData/*.json; do seed asset '\001' "$(cat "$f")" "shape-$(basename "$f")"; done
seed asset '\002' "$(cat assets/Resources/BoosterData.json)" boosters
seed asset '\003' "$(cat assets/config/stages.json)" stages
seed asset '\004' "$(cat assets/config/gameplay.json)" gameplay
seed studio_answer '\000' '{"current_version":"1.4.0","min_version":"1.2.0","display_text":"A new version is out!"}' version
seed studio_answer '\001' '{"user_data":"{\"highestScore2\":1200}","styles":"[\"Classic\"]","highscore":1200,"paying_user":0,"overwrite":1}' game-data
seed studio_answer '\002' '{"user_data":"{\"highestScore2\":1200,\"fb_id\":\"fuzz\"}","highscore":"500","paying_user":"0","overwrite":2}' download
seed studio_answer '\002' '[]' empty
seed studio_answer '\003' '{"fb_id":"p1","secret":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}' secret
seed studio_answer '\004' '{"country":{"code":"DE"}}' country
seed studio_answer '\005' 'Wed, 23 Dec 2026 19:30:00 GMT' date

pids=""
for t in $targets; do
    mkdir -p "build/fuzz/findings/$t"
    build/fuzz/tools/fuzz/"${t}_fuzzer" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix="build/fuzz/findings/$t/" "build/fuzz/corpus/$t" > "build/fuzz/$t.log" 2>&1 &
    pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
for t in $targets; do echo "$t: $(grep -E '^(Done|#[0-9]+ *DONE)' "build/fuzz/$t.log" | tail -1)"; done
exit $status
