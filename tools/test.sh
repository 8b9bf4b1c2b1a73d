#!/usr/bin/env bash
# Builds and runs the whole test suite: tools/test.sh [--sanitize | --windows]
#   --sanitize  a separate build under AddressSanitizer and UndefinedBehaviorSanitizer
#   --windows   the Windows build (mingw-w64), unit and end-to-end tests under wine
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--windows" ]; then
  "$root/tools/deps.sh" g++-mingw-w64-x86-64 wine wine64
  cd "$root"
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$(nproc)"
  ctest --preset windows -j"$(nproc)"
  exit
fi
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
