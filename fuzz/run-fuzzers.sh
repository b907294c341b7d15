#!/usr/bin/env bash
# Runs each fuzzer of a build folder for a number of seconds, one after the
# other (they would only share the cores). New inputs that reach new code go
# to <build>/fuzz-corpus/<target>; an input that breaks a check or crashes goes
# to <build>/fuzz-findings/<target>: mend the fault, then keep the input in
# fuzz/regressions/<target>/, which the test suite replays.
#   fuzz/run-fuzzers.sh <build folder> <seconds> [target ...]
set -uo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(header years text snapshot)
source=$(cd "$(dirname "$0")/.." && pwd)
# Real model files, where present, are a good start for the two targets that read models.
models=$source/../shared/corpus/models

failed=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  mkdir -p "$corpus" "$findings"
  inputs=("$corpus" "$source/fuzz/seeds/$target")
  [ -d "$source/fuzz/regressions/$target" ] && inputs+=("$source/fuzz/regressions/$target")
  case $target in header|snapshot) [ -d "$models" ] && inputs+=("$models") ;; esac
  echo "== fuzz_$target for $seconds s"
  # Inputs up to 16 KB cross the line reader's 4 KB chunks; any one input
  # may take 10 s and 2 GB at most, which is also the renderer's own limit.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}"; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings of ${failed[*]} are in $build/fuzz-findings/." >&2
  exit 1
fi
