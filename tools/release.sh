#!/usr/bin/env bash
# Builds every release artefact into dist/ (tools/check-release.sh checks them):
#   judgekit_<v>_amd64.deb, judgekit-dev_<v>_amd64.deb   (and the same for arm64)
#   judgekit-<v>-windows-x86_64.zip                      the static .exe checkers
#   judgekit-<v>-linux-x86_64.tar.gz, -linux-aarch64     the static checkers
#   (both with README.md, docs/ and the licence)
#   single/judgekit.hpp, single/linecheck.cpp, single/realcheck.cpp, single/tokencheck.cpp
# Each target gets its own Release build in build-release-<target>/, without
# tests. JUDGEKIT_JOBS sets the build's parallelism (default: nproc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
jobs=${JUDGEKIT_JOBS:-$(nproc)}
"$root/tools/deps.sh" g++-mingw-w64-x86-64 g++-aarch64-linux-gnu binutils-aarch64-linux-gnu zip

# The same tree gives the same packages: dates come from the last commit.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

build() {  # build(target, cmake options...): configures and builds build-release-<target>
  local target=$1
  shift
  cmake -S "$root" -B "$root/build-release-$target" -DCMAKE_BUILD_TYPE=Release \
    -DJUDGEKIT_BUILD_TESTS=OFF -DJUDGEKIT_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
  cmake --build "$root/build-release-$target" -j"$jobs" >/dev/null
}

archive() {  # archive(directory, file): a tar.gz or zip of directory, owned by root, dated
  local parent name
  parent=$(dirname "$1")
  name=$(basename "$1")
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  case "$2" in
    *.zip) (cd "$parent" && rm -f "$2" && find "$name" | LC_ALL=C sort | zip -X -q "$2" -@) ;;
    *) tar -C "$parent" --sort=name --owner=0 --group=0 --numeric-owner -czf "$2" "$name" ;;
  esac
}

version=$(sed -n 's/^project(judgekit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
rm -rf "$dist"
mkdir -p "$dist/single"
stage=$root/build-release-stage
rm -rf "$stage"

# Debian packages and static tarballs, one build per architecture.
for arch in x86_64 aarch64; do
  options=(-DJUDGEKIT_DEBIAN_LAYOUT=ON)
  # GNUInstallDirs picks Debian's multiarch directory only for native builds.
  [ "$arch" = aarch64 ] && options+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake"
                                     -DCMAKE_INSTALL_LIBDIR=lib/aarch64-linux-gnu)
  build "linux-$arch" "${options[@]}"
  (cd "$root/build-release-linux-$arch" && rm -rf packages && cpack -G DEB >/dev/null)
  cp "$root/build-release-linux-$arch"/packages/*.deb "$dist/"
  tree=$stage/judgekit-$version-linux-$arch
  DESTDIR=$stage/root-$arch cmake --install "$root/build-release-linux-$arch" --component programs --strip >/dev/null
  mkdir -p "$tree"
  cp "$stage/root-$arch"/usr/bin/* "$tree/"
  cp "$root/README.md" "$root/LICENSE" "$tree/"
  # The pages the README links to; an operator reads the judges page beside the programs.
  cp -r "$root/docs" "$tree/docs"
  archive "$tree" "$dist/judgekit-$version-linux-$arch.tar.gz"
done

# Windows: the static .exe programs with README, docs and LICENSE, in a zip.
build windows-x86_64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
tree=$stage/judgekit-$version-windows-x86_64
DESTDIR=$stage/root-windows cmake --install "$root/build-release-windows-x86_64" --component programs --strip >/dev/null
mkdir -p "$tree"
cp "$stage/root-windows"/usr/bin/*.exe "$tree/"
cp "$root/README.md" "$tree/README.md"
cp -r "$root/docs" "$tree/docs"
cp "$root/LICENSE" "$tree/LICENSE.txt"
archive "$tree" "$dist/judgekit-$version-windows-x86_64.zip"

# The single-file form, generated against the configured version header.
python3 "$root/tools/amalgamate.py" header \
  --generated-include "$root/build-release-linux-x86_64/generated/include" --out "$dist/single/judgekit.hpp"
for checker in linecheck realcheck tokencheck; do
  python3 "$root/tools/amalgamate.py" checker --name "$checker" --out "$dist/single/$checker.cpp"
done

(cd "$dist" && find . -type f | LC_ALL=C sort | xargs ls -l | awk '{print $5 "\t" $9}')
