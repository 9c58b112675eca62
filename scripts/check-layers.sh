#!/usr/bin/env bash
# Fails when an #include "folder/..." points upward against the layer order, naming the file and line.
#
# The order, top to bottom (a folder may include itself and any folder below it, never one above):
#
#   app → scenes → bot → ui → core → monetisation → online → progression → persistence
#       → core/data → core/model → infra → services → engine
#
# A file belongs to the longest folder of the list its path starts with, so core/data/ and core/model/
# are layers of their own under the game folders. tests/, bench/ and tools/ are not checked: they may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

layers="app scenes bot ui core monetisation online progression persistence core/data core/model infra services engine"

dirs=()
for layer in $layers; do
    top=${layer%%/*}
    [ -d "$top" ] && [[ " ${dirs[*]-} " != *" $top "* ]] && dirs+=("$top")
done
[ ${#dirs[@]} -eq 0 ] && exit 0

find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
    sort -z |
    xargs -0 awk -v layers="$layers" '
        BEGIN {
            n = split(layers, order, " ")
            for (i = 1; i <= n; ++i) rank[order[i]] = i
            bad = 0
        }
        # The layer of a path: the longest listed folder that is a prefix of it ("" when none is).
        function layer_of(path,    i, best) {
            best = ""
            for (i = 1; i <= n; ++i)
                if (index(path, order[i] "/") == 1 && length(order[i]) > length(best)) best = order[i]
            return best
        }
        FNR == 1 { from = layer_of(FILENAME) }
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            target = $0
            sub(/^[^"]*"/, "", target)
            sub(/".*$/, "", target)
            to = layer_of(target)
            if (from == "" || to == "") next
            if (rank[to] < rank[from]) {
                printf "%s:%d: %s/ may not include \"%s\" (%s/ is above it in the layer order)\n",
                    FILENAME, FNR, from, target, to
                bad = 1
            }
        }
        END { exit bad }
    ' || { echo "check-layers: includes against the layer order (see scripts/check-layers.sh)" >&2; exit 1; }
