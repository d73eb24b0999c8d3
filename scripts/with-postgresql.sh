#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL cluster of Debian's postgresql package: initdb into a fresh
# temporary folder, the server listening only on a Unix socket in that folder (no TCP port), run as the
# unprivileged user nobody when we are root; stopped and removed when the command ends, also on failure.
# The command finds the URI of the cluster's maintenance database in TESSARK_TEST_POSTGRESQL. When the
# cluster cannot start, TESSARK_TEST_POSTGRESQL_UNAVAILABLE says why and the command still runs (its
# PostgreSQL cases then skip with that reason). Exits with the command's status.
set -uo pipefail
case "${1:-}" in
  -h | --help)
    echo "usage: scripts/with-postgresql.sh COMMAND [ARGUMENTS...]"
    echo "Runs COMMAND beside a throw-away PostgreSQL cluster (a Unix socket in a temporary folder, no TCP"
    echo "port), its URI in TESSARK_TEST_POSTGRESQL; removes the cluster afterwards. Exits with COMMAND's status."
    exit 0 ;;
  "") echo "with-postgresql: name the command to run (see --help)" >&2; exit 2 ;;
esac

bin="${TESSARK_POSTGRESQL_BIN:-/usr/lib/postgresql/15/bin}"
owner=""
[ "$(id -u)" -eq 0 ] && owner=nobody
dir=""

as_owner() {
  if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

unavailable() {
  export TESSARK_TEST_POSTGRESQL_UNAVAILABLE="$1"
  unset TESSARK_TEST_POSTGRESQL
  echo "with-postgresql: $1; the PostgreSQL cases will be skipped" >&2
}

cleanup() {
  [ -n "$dir" ] || return 0
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_cluster() {
  if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    unavailable "no PostgreSQL server in $bin (Debian package postgresql; scripts/setup.sh installs it)"
    return
  fi
  if [ -n "$owner" ] && ! id "$owner" >/dev/null 2>&1; then
    unavailable "running as root, but there is no user '$owner' to run PostgreSQL as"
    return
  fi
  # A short path: a Unix socket's path is limited to about 100 bytes.
  if ! dir="$(mktemp -d /tmp/tessark-pg.XXXXXX)"; then
    dir=""
    unavailable "cannot make a temporary folder in /tmp"
    return
  fi
  [ -n "$owner" ] && chown "$owner" "$dir"
  if ! as_owner "$bin/initdb" -D "$dir/data" -U tessark --auth=trust -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$dir/initdb.log" 2>&1; then
    unavailable "initdb failed: $(tail -n 3 "$dir/initdb.log" | tr '\n' ' ')"
    return
  fi
  # Listening on the folder's socket only; durability off for speed unless TESSARK_POSTGRESQL_DURABLE=1.
  local settings="-c listen_addresses='' -k $dir -c max_connections=300"
  if [ "${TESSARK_POSTGRESQL_DURABLE:-0}" != 1 ]; then
    settings+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  fi
  if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "$settings" -w -t 60 start \
    >/dev/null 2>&1; then
    unavailable "the PostgreSQL server did not start: $(tail -n 3 "$dir/server.log" | tr '\n' ' ')"
    return
  fi
  export TESSARK_TEST_POSTGRESQL="postgresql:///postgres?host=$dir&user=tessark"
  unset TESSARK_TEST_POSTGRESQL_UNAVAILABLE
}

if [ $# -eq 0 ]; then
  echo "usage: with-postgresql.sh COMMAND [ARGS...]" >&2
  exit 2
fi
start_cluster
"$@"
