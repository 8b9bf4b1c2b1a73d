#!/usr/bin/env bash
# Builds linecheck and runs it on the bundled example; prints its verdict.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target linecheck -j"$(nproc)" >/dev/null
cd "$root/examples/linecheck"
for output in output.txt output-wrong.txt; do
  echo "\$ linecheck input.txt $output answer.txt"
  status=0
  "$root/build/linecheck/linecheck" input.txt "$output" answer.txt || status=$?
  echo "(exit code $status)"
done
