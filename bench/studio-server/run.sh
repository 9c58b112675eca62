#!/usr/bin/env bash
# Load run of the studio server: SQLite and PostgreSQL side by side, 50 concurrent clients.
#     bench/studio-server/run.sh [build/release]   (extra options go to the benchmark)
set -euo pipefail
build="${1:-build/release}"
shift || true
bench="$build/bench/studio-server/tessara_studio_bench"
if command -v pg_virtualenv >/dev/null; then
    export PGPORT=$((20000 + RANDOM % 30000))
    # pg_virtualenv turns fsync off for speed; the figures are for a durable database. -t: a cluster
    # of its own even as root (see tests/studio-server/run-postgres.sh).
    exec pg_virtualenv -t -o fsync=on -- "$bench" --stores sqlite,sqlite-normal,postgres "$@"
fi
echo "PostgreSQL is not installed (scripts/setup.sh installs it): SQLite only"
exec "$bench" --stores sqlite,sqlite-normal "$@"
