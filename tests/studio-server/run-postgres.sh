#!/usr/bin/env bash
# Runs the studio server's tests against a throw-away PostgreSQL cluster (Debian's pg_virtualenv
# creates it, exports PGHOST/PGPORT/PGUSER/PGPASSWORD/PGDATABASE and drops it afterwards; it works
# as root too). -t keeps the cluster in a temporary folder even as root: without it, root gets the one
# system-wide cluster "regress", and two test runs at once on a machine refuse each other.
# Skips, with exit code 77, only when PostgreSQL is not installed.
set -euo pipefail
tests="$1"
shift
if ! command -v pg_virtualenv >/dev/null || ! ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
    echo "SKIPPED: PostgreSQL is not installed (scripts/setup.sh installs postgresql and postgresql-common)"
    exit 77
fi
# Two clusters starting at the same moment would both take the first free port (5432): pick a random
# port that nothing listens on (pg_virtualenv creates the cluster on $PGPORT when it is set).
for _ in $(seq 50); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && [ ! -e "/var/run/postgresql/.s.PGSQL.$port" ]; then
        export PGPORT=$port
        break
    fi
done
exec pg_virtualenv -t -- env TESSARA_STUDIO_TEST_STORE=postgres "$tests" "$@"
