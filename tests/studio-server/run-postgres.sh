#!/usr/bin/env bash
# Runs the studio server's tests against a throw-away PostgreSQL cluster (Debian's pg_virtualenv
# creates it, exports PGHOST/PGPORT/PGUSER/PGPASSWORD/PGDATABASE and drops it afterwards; it works
# as root too). Skips, with exit code 77, only when PostgreSQL is not installed.
set -euo pipefail
tests="$1"
shift
if ! command -v pg_virtualenv >/dev/null || ! ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
    echo "SKIPPED: PostgreSQL is not installed (scripts/setup.sh installs postgresql and postgresql-common)"
    exit 77
fi
# -t keeps the cluster in a temporary folder even as root, and a port drawn at random keeps clusters
# started side by side (several test entries, several checkouts) apart; a port already taken is
# drawn again.
for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
done
exec pg_virtualenv -t -c "-p $port" -- env TESSARA_STUDIO_TEST_STORE=postgres "$tests" "$@"
