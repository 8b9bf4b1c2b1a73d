#!/usr/bin/env bash
# Builds the programs (Release) and runs the benchmarks:
#   bench/run.sh [build-dir [run_bench.py options, e.g. --rounds 9 --only CR]]
#   1. linecheck, realcheck and tokencheck (in every convention, beside the
#      method of the package format's usual default output validator) beside
#      cmp and a memcmp pass on every kind of pair they must be fast on, peak
#      RSS; start-up of every shipped program in every convention beside a
#      static floor and cmp -s (run_bench.py).
#      Start-up is measured on the programs as released: linked statically
#      (JUDGEKIT_STATIC_CHECKERS=ON, the default tools/release.sh builds
#      with) and installed stripped, into <build-dir>/shipped;
#   2. reading 10 million integers with ReadInteger, fscanf and a pointer loop;
#   3. reading and printing reals with each Real80 backend, and realcheck built
#      on each, end to end on ordinary numbers;
#   4. an input validator reading 10 million integers in lines, with range
#      checks, by the table reader and by a call per integer, beside a
#      one-file block pass (run_validator.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DJUDGEKIT_STATIC_CHECKERS=ON >/dev/null
cmake --build "$build" -j8 >/dev/null
cmake --install "$build" --component programs --strip --prefix "$build/shipped" >/dev/null
status=0
python3 "$root/bench/run_bench.py" --linecheck "$build/linecheck/linecheck" \
  --realcheck "$build/realcheck/realcheck" --memcmp "$build/bench/bench_memcmp" --measure "$build/bench/bench_measure" \
  --tokencheck "$build/tokencheck" --peer "$build/bench/bench_token_peer" \
  --programs "$build/shipped/bin" --startup-floor "$build/bench/startup_floor" "$@" || status=$?

echo
python3 "$root/bench/run_integers.py" --program "$build/bench/bench_integers" \
  --measure "$build/bench/bench_measure" || status=$?

echo
echo "reals, per Real80 backend:"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '3.14159265358979\n' >"$scratch/answer"
printf '3.1416\n' >"$scratch/output"
: >"$scratch/input"
for backend in x87 software; do
  [ -x "$build/bench/realcheck_$backend" ] || continue
  echo "  $backend:"
  if [ -x "$build/bench/bench_reals_$backend" ]; then
    "$build/bench/bench_reals_$backend" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
      awk '/_median/ {printf "    %-28s %10s %s\n", $1, $2, $3}'
  fi
  read -r micros rss _ < <("$build/bench/bench_measure" 300 "$build/bench/realcheck_$backend" \
    "$scratch/input" "$scratch/output" "$scratch/answer")
  echo "    realcheck end to end (median of 300 runs): $micros us, peak RSS $rss KiB"
done

echo
python3 "$root/bench/run_validator.py" --validator "$build/bench/bench_validator_rows" \
  --calls "$build/bench/bench_validator_integers" \
  --memcmp "$build/bench/bench_memcmp" --integers "$build/bench/bench_integers" \
  --measure "$build/bench/bench_measure" || status=$?
exit $status
