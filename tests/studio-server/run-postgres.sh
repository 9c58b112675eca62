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
exec pg_virtualenv -- env TESSARA_STUDIO_TEST_STORE=postgres "$tests" "$@"
