#!/usr/bin/env bash
# Builds and runs the whole test suite: tools/test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build=$root/build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build=$root/build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUDGEKIT_SANITIZE=address,undefined)
fi
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
