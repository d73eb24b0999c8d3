#!/usr/bin/env bash
# The server against a hostile flood and with large leaderboards, on loopback, beside another build's
# server (BASE_BUILD, e.g. a build of today's main; optional): honest p50/p99 of the clock, the top list and a
# save, quiet and under SLOW slow + IDLE idle connections and SIGNINS sign-ins at once (defaults 1000, 1000,
# 64), the server's peak RSS; then the player-centred rank at 10^4, 10^5 and 10^6 scores on SQLite and on a
# throw-away PostgreSQL cluster. Build first (scripts/build.sh).
#
# Usage: [BASE_BUILD=DIR] [SLOW=1000] [IDLE=1000] [SIGNINS=64] [REQUESTS=300] [RANK_SCORES="10000 100000 1000000"]
#        bench/run-flood.sh
# Takes no arguments: what it measures is set in the environment. TESSARK_BUILD_DIR names this build (build).
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; exit 0 ;;
  *) echo "run-flood: takes no arguments; BASE_BUILD, SLOW, IDLE, SIGNINS, REQUESTS and RANK_SCORES are set in the environment (see --help)" >&2
     exit 2 ;;
esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
if [ -z "${TESSARK_TEST_POSTGRESQL:-}" ]; then
  TESSARK_POSTGRESQL_DURABLE=1 exec bash "$root/scripts/with-postgresql.sh" bash "${BASH_SOURCE[0]}" "$@"
fi
ulimit -n "$(ulimit -Hn)"  # both servers get the same descriptor limit
flood="$build/bench/tessark-flood"
query="${TESSARK_TEST_POSTGRESQL#*\?}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
builds=("this:$build")
[ -n "${BASE_BUILD:-}" ] && builds+=("base:$BASE_BUILD")
# The flood signs in many new accounts from one address: a limit of this build's that the base lacks.
flags() { "$1/server/tessark-server" --help | grep -q -- --sign-ups-per-hour &&
  echo "--server-flag --sign-ups-per-hour --server-flag 100000" || true; }

for entry in "${builds[@]}"; do
  name="${entry%%:*}" dir="${entry#*:}"
  echo "## $name ($dir): flood"
  # shellcheck disable=SC2046
  "$flood" --server-binary "$dir/server/tessark-server" --db "sqlite:$scratch/flood-$name.sqlite" $(flags "$dir") \
    --slow "${SLOW:-1000}" --idle "${IDLE:-1000}" --sign-ins "${SIGNINS:-64}" --requests "${REQUESTS:-300}"
  echo
done
for entry in "${builds[@]}"; do
  name="${entry%%:*}" dir="${entry#*:}"
  echo "## $name ($dir): rank (player-centred, limit 10)"
  echo "| store | scores | p50 ms | p99 ms | failed |"
  echo "|---|---|---|---|---|"
  for scores in ${RANK_SCORES:-10000 100000 1000000}; do
    "$flood" --server-binary "$dir/server/tessark-server" --db "sqlite:$scratch/rank-$name-$scores.sqlite" \
      --rank-scores "$scores" --requests 300
    psql -q "$TESSARK_TEST_POSTGRESQL" -c "CREATE DATABASE rank_${name}_$scores"
    "$flood" --server-binary "$dir/server/tessark-server" --db "postgresql:///rank_${name}_$scores?$query" \
      --rank-scores "$scores" --requests 300
  done
  echo
done
