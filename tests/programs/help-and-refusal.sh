#!/usr/bin/env bash
# Every program and script the README names answers --help with its usage on standard output (exit 0) and
# refuses each bad argument of its row with a message on standard error (exit 2), quickly and without doing
# its work. Scripts whose other arguments go on to another program that refuses them itself (the game,
# cmake) have --help only here.
# Usage: help-and-refusal.sh SOURCE_DIR BUILD_DIR [BENCH_BUILT (1)]
set -uo pipefail
src=$1 build=$2 bench=${3:-1}

# PROGRAM | bad arguments, one set after another, separated by ";" ("-" for no arguments at all)
table="
{build}/desktop/tessark           | --no-such-flag ; --seed x ; --windowed 600 ; --data-dir
{build}/server/tessark-server     | --no-such-flag ; --listen nowhere ; --db mysql:x ; --data
{build}/bench/tessark_killtest    | 0 ; x ; 1 2 3 ; --no-such-flag
{build}/bench/tessark_soak        | 5 ; x ; --no-such-flag
{build}/bench/tessark_twocopies   | 0 ; -1 ; 1 2
{build}/bench/tessark_startup     | - ; --runs 0 x ; --runs ; --no-such-flag
{build}/bench/tessark_hostile     | - ; --seconds 0 x ; --seconds ; --seconds x x ; --no-such-flag ; /no/such/program
{build}/bench/tessark_padtour     | --language xx ; --language ; --no-such-flag ; a b
{build}/bench/tessark-flood       | - ; --db x ; --server-binary x --db y --slow 5001 ; --requests ; extra
{build}/bench/tessark-load        | - ; --server-binary x ; --server-binary x --db y --servers 0 ; --label
{src}/scripts/run-game.sh         |
{src}/scripts/run-tests.sh        | --no-such-flag ; -Z
{src}/scripts/build.sh            |
{src}/scripts/setup.sh            | extra
{src}/scripts/fetch-sqlite3mc.sh  | --no-such-flag
{src}/scripts/with-postgresql.sh  | -
{src}/scripts/sanitize-build.sh   |
{src}/scripts/fuzz.sh             | no-such-target ; plist x ; plist 1 extra
{src}/scripts/measure-memory.sh   | --no-such-flag ; --seconds ; --seconds x ; --lang xx ; --renderer xx
{src}/bench/window-cpu.sh         | - ; --no-such-flag ; --seconds x build ; --display 99 build ; --renderers x build
{src}/bench/run-load.sh           | extra
{src}/bench/run-flood.sh          | extra ; --no-such-flag
{src}/bench/padtour.sh            | --no-such-flag ; --language xx ; --language ; --display 99 ; a b ; /no/such/build
"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
while IFS='|' read -r program bad; do
  program=$(echo "$program" | xargs)
  [ -n "$program" ] || continue
  program=${program//\{src\}/$src}
  program=${program//\{build\}/$build}
  if [[ "$program" == */bench/tessark[_-]* ]] && [ "$bench" != 1 ]; then
    echo "skipped (benchmarks not built): $program"
    continue
  fi
  [ -e "$program" ] || { fail "$program is missing"; continue; }
  run() { if [[ "$program" == *.sh ]]; then timeout 60 bash "$program" "$@"; else timeout 60 "$program" "$@"; fi; }

  out=$(run --help 2>/dev/null)
  status=$?
  [ $status -eq 0 ] || fail "$program --help exits $status"
  grep -qi "usage" <<<"$out" || fail "$program --help prints no usage"

  IFS=';' read -ra sets <<<"$bad"
  for set in "${sets[@]}"; do
    set=$(echo "$set" | xargs)
    [ -n "$set" ] || continue
    args=()
    [ "$set" = - ] || read -ra args <<<"$set"
    said=$(run "${args[@]}" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$program ${args[*]:-(no arguments)} exits $status, not 2"
    [ -n "$said" ] || fail "$program ${args[*]:-(no arguments)} says nothing on standard error"
  done
  echo "ok: $program"
done <<<"$table"
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every program and script answers --help and refuses a bad argument"
