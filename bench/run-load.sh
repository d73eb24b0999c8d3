#!/usr/bin/env bash
# The server under load, on loopback: PLAYERS simulated players (default 32, ROUNDS rounds each, default 10)
# against 1 and then 3 tessark-server processes over one throw-away PostgreSQL cluster, and against one
# process over SQLite; each set-up on a fresh database. Prints one table per set-up; fails when any request
# failed or a rank disagrees with the database's count. The players all come from loopback, so loopback is
# made a trusted proxy (no per-address bounds on connections) and the limit of accounts per address is
# lifted. Build first (scripts/build.sh).
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help)
    echo "usage: [PLAYERS=32] [ROUNDS=10] bench/run-load.sh"
    echo "Runs the server load test on loopback (1 and 3 servers over PostgreSQL, one over SQLite)."
    exit 0 ;;
  *) echo "run-load: takes no arguments; PLAYERS and ROUNDS are set in the environment (see --help)" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
players="${PLAYERS:-32}"
rounds="${ROUNDS:-10}"

if [ -z "${TESSARK_TEST_POSTGRESQL:-}" ]; then
  # A durable cluster, as a deployment runs it: the tests' one turns fsync off.
  TESSARK_POSTGRESQL_DURABLE=1 exec bash "$root/scripts/with-postgresql.sh" bash "${BASH_SOURCE[0]}"
fi
load() {
  "$build/bench/tessark-load" --server-binary "$build/server/tessark-server" --players "$players" \
    --rounds "$rounds" --seconds 300 --server-flag --sign-ups-per-hour --server-flag 100000 \
    --server-flag --trusted-proxy --server-flag 127.0.0.1 "$@"
}
query="${TESSARK_TEST_POSTGRESQL#*\?}"
failed=0
for servers in 1 3; do
  psql -q "$TESSARK_TEST_POSTGRESQL" -c "CREATE DATABASE load_$servers"
  load --label "PostgreSQL" --servers "$servers" --db "postgresql:///load_$servers?$query" || failed=1
  echo
done
sqlite="$(mktemp -d)"
trap 'rm -rf "$sqlite"' EXIT
load --label "SQLite" --servers 1 --db "sqlite:$sqlite/load.sqlite" || failed=1
exit "$failed"
