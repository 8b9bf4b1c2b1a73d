#!/usr/bin/env bash
# Builds the programs (Release) and runs the benchmark: bench/run.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target linecheck bench_memcmp bench_measure -j"$(nproc)" >/dev/null
exec python3 "$root/bench/run_bench.py" --linecheck "$build/linecheck/linecheck" \
  --memcmp "$build/bench/bench_memcmp" --measure "$build/bench/bench_measure"
