#!/usr/bin/env bash
# Builds both checkers and runs each on its bundled example; prints the verdicts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
cd "$root"
cmake --preset native >/dev/null
cmake --build --preset native --target linecheck realcheck -j"$(nproc)" >/dev/null
for checker in linecheck realcheck; do
  cd "$root/examples/$checker"
  for output in output.txt output-wrong.txt; do
    echo "\$ $checker input.txt $output answer.txt"
    status=0
    "$root/build/$checker/$checker" input.txt "$output" answer.txt || status=$?
    echo "(exit code $status)"
  done
done
