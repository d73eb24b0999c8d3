#!/usr/bin/env bash
# Builds the fuzz targets (clang libFuzzer with the address and undefined-behaviour sanitizers, in a build
# directory of their own) and runs one target, or each in turn, for the given seconds on its corpus.
#   scripts/fuzz.sh [target|all] [seconds]      targets: plist fnt store geometry notifications cloud feed services clock record
# The seeds are tests/fuzz/<target>/; inputs the fuzzer adds stay in the build directory. A crash, leak or
# undefined behaviour stops the target, keeps the input as <build>/fuzz-findings/<target>/crash-* and makes
# the script fail; add the input to tests/fuzz/<target>/ once it is fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
targets=(plist fnt store geometry notifications cloud feed services clock record)
which="${1:-all}"
seconds="${2:-60}"
if [ "$which" != all ]; then
  case " ${targets[*]} " in *" $which "*) targets=("$which") ;; *)
    echo "fuzz: no target '$which' (one of: ${targets[*]}, or all)" >&2; exit 2 ;;
  esac
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then echo "fuzz: seconds must be a whole number" >&2; exit 2; fi

bash "$root/scripts/sanitize-build.sh" "${targets[@]/#/fuzz_}"
status=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$findings/last-run.log"
  # Seeds first, then what earlier runs found; new inputs go to the build's corpus only.
  if "$build/fuzz/fuzz_$target" "$corpus" "$root/tests/fuzz/$target" -max_total_time="$seconds" \
       -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  echo "fuzz $target: ${runs:-?} executions in ${seconds} s (${rate:-?}/s): $result"
done
exit $status
