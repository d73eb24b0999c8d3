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
line="${line/\/usr\/local\/bin\/tessark-server/$binary}"
line="${line//\$\{STATE_DIRECTORY\}/$state}"
line="${line/127.0.0.1:8480/127.0.0.1:0}"  # a free port, read from the log
# shellcheck disable=SC2086  # the unit's words, as systemd splits them
$line 2>"$state/log" &
pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's|.*serving http://127.0.0.1:\([0-9]*\).*|\1|p' "$state/log")"
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "the server did not start"; cat "$state/log"; exit 1; }
# The probe over bash's own /dev/tcp, so that no HTTP client needs installing.
probe() {
  exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  timeout 5 cat <&3
  exec 3<&-
}
for _ in $(seq 50); do
  probe >"$state/health" 2>/dev/null && grep -q "200 OK" "$state/health" && break
  sleep 0.1
done
grep -q '"ok":true' "$state/health" || { echo "no healthy answer"; cat "$state/log"; exit 1; }
kill -TERM "$pid"
wait "$pid"
grep -q "SIGTERM, stopping" "$state/log" || { echo "no clean stop"; cat "$state/log"; exit 1; }
[ -f "$state/tessark-server.sqlite" ] || { echo "no database in the state folder"; exit 1; }
echo "unit command line serves, is healthy and stops cleanly"
