#!/usr/bin/env bash
# Builds and runs the whole test suite:
#   tools/test.sh [--sanitize | --software-real80 | --windows | --aarch64]
#   --sanitize         a separate build under AddressSanitizer and UndefinedBehaviorSanitizer
#   --software-real80  a separate build with the integer Real80 backend forced
#   --windows          the Windows build (mingw-w64), unit and end-to-end tests under wine
#   --aarch64          the 64-bit ARM Linux build, tests under qemu-user
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cross() {  # cross(preset, packages...)
  local preset=$1
  shift
  "$root/tools/deps.sh" "$@"
  cd "$root"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)"
}
case "${1:-}" in
  --windows) cross windows g++-mingw-w64-x86-64 wine wine64; exit ;;
  --aarch64) cross aarch64 g++-aarch64-linux-gnu qemu-user; exit ;;
esac
"$root/tools/deps.sh"
build=$root/build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build=$root/build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUDGEKIT_SANITIZE=address,undefined)
elif [ "${1:-}" = "--software-real80" ]; then
  build=$root/build-software-real80
  options=(-DCMAKE_BUILD_TYPE=Release -DJUDGEKIT_SOFTWARE_REAL80=ON)
fi
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
