#!/usr/bin/env bash
# Starts the server with the systemd unit's own command line (its paths replaced by a temporary folder, as
# systemd would fill ${STATE_DIRECTORY}), checks the health probe, the database in the state folder and a clean
# stop on SIGTERM. Usage: check-unit.sh UNIT SERVER_BINARY
set -euo pipefail
unit="$1"
binary="$2"
state="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$state"' EXIT
line="$(sed -n 's/^ExecStart=//p' "$unit")"
[ -n "$line" ] || { echo "no ExecStart in $unit"; exit 1; }
port=$((20000 + RANDOM % 20000))
line="${line/\/usr\/local\/bin\/tessark-server/$binary}"
line="${line//\$\{STATE_DIRECTORY\}/$state}"
line="${line/127.0.0.1:8480/127.0.0.1:$port}"
# shellcheck disable=SC2086  # the unit's words, as systemd splits them
$line 2>"$state/log" &
pid=$!
for _ in $(seq 50); do
  curl -fsS "http://127.0.0.1:$port/healthz" >"$state/health" 2>/dev/null && break
  sleep 0.1
done
grep -q '"ok":true' "$state/health" || { echo "no healthy answer"; cat "$state/log"; exit 1; }
kill -TERM "$pid"
wait "$pid"
grep -q "SIGTERM, stopping" "$state/log" || { echo "no clean stop"; cat "$state/log"; exit 1; }
[ -f "$state/tessark-server.sqlite" ] || { echo "no database in the state folder"; exit 1; }
echo "unit command line serves, is healthy and stops cleanly"
