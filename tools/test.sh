#!/usr/bin/env bash
# Builds and runs the whole test suite through the CMake preset of the same name:
#   tools/test.sh [--sanitize | --software-real80 | --windows | --aarch64]
#   (none)             native Release build in build/
#   --sanitize         a separate build under AddressSanitizer and UndefinedBehaviorSanitizer
#   --software-real80  a separate build with the integer Real80 backend forced
#   --windows          the Windows build (mingw-w64), unit and end-to-end tests under wine
#   --aarch64          the 64-bit ARM Linux build, tests under qemu-user
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=()
case "${1:-}" in
  "") preset=native ;;
  --sanitize) preset=sanitize ;;
  --software-real80) preset=software-real80 ;;
  --windows) preset=windows packages=(g++-mingw-w64-x86-64 wine wine64) ;;
  --aarch64) preset=aarch64 packages=(g++-aarch64-linux-gnu qemu-user) ;;
  *) echo "usage: tools/test.sh [--sanitize | --software-real80 | --windows | --aarch64]" >&2; exit 2 ;;
esac
"$root/tools/deps.sh" "${packages[@]}"
cd "$root"
# Presets cannot ask for the machine's core count, so -j is given here.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
