#!/usr/bin/env bash
# Builds the release artefacts (tools/release.sh) and checks each one, not only
# that it was built:
#   .deb         dpkg-deb --info/--contents, fields, lintian without errors or
#                warnings; unpacked, its programs run on examples/ (arm64 under
#                qemu-user); the dev package serves a CMake 3.16 consumer
#   .zip         only system DLLs imported; the programs run under wine
#   .tar.gz      the programs are static (no dynamic section, no interpreter)
#                and run on examples/
#   single/      linecheck and realcheck compiled from judgekit.hpp alone with
#                GCC, Clang, mingw-w64 (and for aarch64) pass their case tables
# and that a plain configure without GoogleTest or Python skips the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
"$root/tools/deps.sh" lintian dpkg-dev file binutils-aarch64-linux-gnu binutils-mingw-w64-x86-64 \
  unzip clang g++-mingw-w64-x86-64 g++-aarch64-linux-gnu qemu-user wine wine64
"$root/tools/release.sh"
version=$(sed -n 's/^project(judgekit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/judgekit-check-release.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The case tables run some programs as another user, who must reach them.
chmod 755 "$scratch"
# The calling conventions and their programs' suffixes, as the build reads
# them: each shipped checker is built in every checker convention; the
# conventions with interaction are an interactor's.
declare -A suffix_of
conventions=()
interactions=()
while read -r kind convention suffix; do
  case "$kind" in
    checker) conventions+=("$convention") ;;
    interactor) interactions+=("$convention") ;;
    *) continue ;;
  esac
  suffix_of[$convention]=$suffix
done <"$root/cmake/conventions.txt"
shipped=
for checker in linecheck realcheck tokencheck tokencheck-exact tokencheck-1e-4 tokencheck-1e-6 tokencheck-1e-9; do
  for convention in "${conventions[@]}"; do shipped="$shipped $checker${suffix_of[$convention]}"; done
done
shipped=${shipped# }
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# run_examples(label, runner...): each checker on both bundled examples; the
# runner is the command before the program (empty, qemu or wine) and the
# program is found as $dir/<checker>$suffix.
run_examples() {
  local label=$1 dir=$2 suffix=$3
  shift 3
  local checker output expected status actual
  while IFS='|' read -r checker output expected status; do
    actual=$(cd "$root/examples/$checker" &&
             "$@" "$dir/$checker$suffix" input.txt "$output" answer.txt | od -An -c | tr -s ' \n' ' ';
             echo "exit ${PIPESTATUS[0]}")
    local wanted
    wanted=$(printf '%s\r\n' "$expected" | od -An -c | tr -s ' \n' ' '; echo "exit $status")
    if [ "$actual" = "$wanted" ]; then
      pass "$label: $checker on $output"
    else
      fail "$label: $checker on $output gave [$actual], expected [$wanted]"
    fi
  done <<'EOF'
linecheck|output.txt|ok Ok|0
linecheck|output-wrong.txt|wrong answer Line 2 - expected: "1 2", found: "1 3"|1
realcheck|output.txt|ok 3.14159265358979|0
realcheck|output-wrong.txt|wrong answer Expected: 3.14159265358979, found: 3.1418|1
EOF
  # The same checkers as a problem package's validator: the output on
  # standard input, 42 accepted, 43 rejected, the verdict in judgemessage.txt.
  local feedback=$scratch/feedback seen
  while IFS='|' read -r checker output status; do
    rm -rf "$feedback" && mkdir -p "$feedback"
    seen=0
    (cd "$root/examples/$checker" &&
     "$@" "$dir/$checker${suffix_of[package]}$suffix" input.txt answer.txt "$feedback/" <"$output") || seen=$?
    if [ "$seen" = "$status" ] && [ -s "$feedback/judgemessage.txt" ]; then
      pass "$label: $checker${suffix_of[package]} on $output: exit $status"
    else
      fail "$label: $checker${suffix_of[package]} on $output gave exit $seen, expected $status with a judgemessage.txt"
    fi
  done <<'EOF'
linecheck|output.txt|42
linecheck|output-wrong.txt|43
realcheck|output.txt|42
realcheck|output-wrong.txt|43
EOF
}

is_static() {  # is_static(label, elf): no program interpreter, no dynamic section
  if readelf -lW "$2" | grep -q 'Requesting program interpreter' || readelf -d "$2" | grep -q 'Dynamic section'; then
    fail "$1: $(basename "$2") is not static"
  elif ! file "$2" | grep -q 'statically linked.*stripped' || file "$2" | grep -q 'not stripped'; then
    fail "$1: $(basename "$2") is not a stripped static executable: $(file -b "$2")"
  else
    pass "$1: $(basename "$2") static and stripped ($(readelf -d "$2" 2>&1 | head -1))"
  fi
}

# ---- Debian packages -------------------------------------------------------------------
for arch in amd64 arm64; do
  programs=$dist/judgekit_${version}_$arch.deb
  development=$dist/judgekit-dev_${version}_$arch.deb
  triplet=$([ $arch = amd64 ] && echo x86_64-linux-gnu || echo aarch64-linux-gnu)
  for deb in "$programs" "$development"; do
    echo "== $(basename "$deb")"
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$(basename "$deb"): architecture"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$(basename "$deb"): version"
    # Static programs, a self-contained static library: nothing to depend on.
    [ -z "$(dpkg-deb -f "$deb" Depends Pre-Depends)" ] || fail "$(basename "$deb"): has dependencies"
    package=$(dpkg-deb -f "$deb" Package)
    copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright")
    grep -q '^License: MIT$' <<<"$copyright" && grep -q 'Permission is hereby granted' <<<"$copyright" ||
      fail "$(basename "$deb"): no MIT licence in /usr/share/doc/$package/copyright"
    lintian_log=$scratch/lintian-$package-$arch.log
    lintian --fail-on error,warning "$deb" >"$lintian_log" 2>&1 || true
    cat "$lintian_log"
    if grep -q '^[EW]:' "$lintian_log"; then
      fail "$(basename "$deb"): lintian errors or warnings"
    else
      pass "$(basename "$deb"): lintian clean of errors and warnings"
    fi
  done
  listing=$(dpkg-deb --contents "$programs"; dpkg-deb --contents "$development")
  for path in ./usr/bin/linecheck ./usr/bin/realcheck ./usr/bin/tokencheck ./usr/bin/tokencheck-1e-6-package \
              ./usr/share/man/man1/linecheck.1.gz ./usr/share/man/man1/realcheck.1.gz \
              ./usr/share/man/man1/tokencheck.1.gz ./usr/share/man/man1/tokencheck-exact-cms.1.gz \
              ./usr/include/judgekit/judgekit.h ./usr/include/judgekit/validator.h \
              ./usr/include/judgekit/interaction.h \
              ./usr/include/judgekit/version.h "./usr/lib/$triplet/libjudgekit.a" \
              "./usr/lib/$triplet/cmake/judgekit/judgekitConfig.cmake" \
              "./usr/lib/$triplet/cmake/judgekit/judgekitConfigVersion.cmake"; do
    grep -q " $path\$" <<<"$listing" || fail "$arch packages: no $path"
  done
  # Every convention's choice object, the interactors' too, for judgekit_add_checker
  # and judgekit_add_interactor in a consumer's build.
  for convention in "${conventions[@]}" "${interactions[@]}"; do
    [ "$convention" = classic ] && continue
    grep -q "/choose_$convention\.cpp\.o\$" <<<"$listing" || fail "$arch packages: no choice object for $convention"
  done

  rootfs=$scratch/root-$arch
  dpkg-deb -x "$programs" "$rootfs"
  dpkg-deb -x "$development" "$rootfs"
  for program in $shipped; do is_static "judgekit_$arch" "$rootfs/usr/bin/$program"; done
  if [ $arch = amd64 ]; then
    run_examples "judgekit_$arch" "$rootfs/usr/bin" ""
  else
    run_examples "judgekit_$arch" "$rootfs/usr/bin" "" qemu-aarch64
  fi
done

# The CMake package as a consumer meets it: from the unpacked amd64 root, with
# a project that asks for no more than CMake 3.16. The targets file CMake
# wrote must not ask for more either.
rootfs=$scratch/root-amd64
cmakedir=$rootfs/usr/lib/x86_64-linux-gnu/cmake/judgekit
floor=$(sed -n 's/^cmake_policy(VERSION \([0-9.]*\)\.\.\..*/\1/p' "$cmakedir/judgekitTargets.cmake")
if [ -n "$floor" ] && [ "$(printf '%s\n3.16\n' "$floor" | sort -V | head -1)" = "$floor" ]; then
  pass "judgekitTargets.cmake sets policies from CMake $floor on"
else
  fail "judgekitTargets.cmake: policy floor '$floor' is above 3.16"
fi
consumer=$scratch/consumer
mkdir -p "$consumer"
cat >"$consumer/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(consumer LANGUAGES CXX)
find_package(judgekit ${WANTED} REQUIRED)
add_executable(tolerant tolerant.cpp)
target_link_libraries(tolerant PRIVATE judgekit::judgekit)
target_compile_definitions(tolerant PRIVATE
  PACKAGE_MAJOR=${judgekit_VERSION_MAJOR} PACKAGE_MINOR=${judgekit_VERSION_MINOR}
  PACKAGE_PATCH=${judgekit_VERSION_PATCH} PACKAGE_VERSION="${judgekit_VERSION}")
target_link_options(tolerant PRIVATE -static)
EOF
cat >"$consumer/tolerant.cpp" <<'EOF'
// The README's example checker: a real within 1e-6.
#include <string_view>

#include "judgekit/judgekit.h"

using namespace judgekit;

static_assert(JUDGEKIT_VERSION_MAJOR == PACKAGE_MAJOR && JUDGEKIT_VERSION_MINOR == PACKAGE_MINOR &&
              JUDGEKIT_VERSION_PATCH == PACKAGE_PATCH);
static_assert(std::string_view(JUDGEKIT_VERSION_STRING) == PACKAGE_VERSION);

void Check() {
  Real80 expected = AnswerStream.ReadReal();
  Real80 found = OutputStream.ReadReal();
  if (LessOrEqual(Abs(Subtract(expected, found)), ParseReal("1e-6").value)) Finish(VerdictOk, "");
  Finish(VerdictWrongAnswer, "Expected: " + FormatReal(expected) + ", found: " + FormatReal(found));
}

int main(int argc, char** argv) { RunChecker(argc, argv, Check); }
EOF
short_version=${version%.*}
if cmake -S "$consumer" -B "$consumer/build" -DWANTED="$short_version" -DCMAKE_PREFIX_PATH="$rootfs/usr" >"$scratch/consumer.log" 2>&1 &&
   cmake --build "$consumer/build" >>"$scratch/consumer.log" 2>&1; then
  status=0
  result=$(cd "$root/examples/realcheck" && "$consumer/build/tolerant" input.txt output-wrong.txt answer.txt) || status=$?
  if [ $status -eq 1 ] && [ "$result" = $'wrong answer Expected: 3.14159265358979, found: 3.1418\r' ]; then
    pass "judgekit-dev: find_package(judgekit $short_version) from a CMake 3.16 project builds a checker that runs"
  else
    fail "judgekit-dev: the consumer's checker gave '$result', exit $status"
  fi
else
  cat "$scratch/consumer.log"
  fail "judgekit-dev: find_package(judgekit $short_version) consumer does not build"
fi
# The example interactor from the same package, with judgekit_add_interactor,
# played against its solutions in each convention with interaction.
if cmake -S "$root/examples/guess" -B "$scratch/guess" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$rootfs/usr" \
     >"$scratch/guess.log" 2>&1 && cmake --build "$scratch/guess" >>"$scratch/guess.log" 2>&1 &&
   python3 "$root/tests/interact/run_interact.py" --programs "$scratch/guess" >>"$scratch/guess.log" 2>&1; then
  pass "judgekit-dev: the guess interactor builds from the package and passes its interaction cases"
else
  cat "$scratch/guess.log"
  fail "judgekit-dev: the guess interactor from the package"
fi
# Before 1.0 a minor release breaks: 0.(minor+1) and 1.0 must not be found.
next_minor=$(echo "$version" | awk -F. '{print $1 "." $2 + 1}')
for wanted in "$next_minor" 1.0; do
  if cmake -S "$consumer" -B "$consumer/build-$wanted" -DWANTED="$wanted" -DCMAKE_PREFIX_PATH="$rootfs/usr" >/dev/null 2>&1; then
    fail "judgekit-dev: find_package(judgekit $wanted) accepted version $version"
  else
    pass "judgekit-dev: find_package(judgekit $wanted) refuses version $version"
  fi
done

# ---- Windows zip ------------------------------------------------------------------------
zip=$dist/judgekit-$version-windows-x86_64.zip
echo "== $(basename "$zip")"
unzip -l "$zip"
unzip -q "$zip" -d "$scratch/windows"
windows=$scratch/windows/judgekit-$version-windows-x86_64
for file in $(printf '%s.exe ' $shipped) README.md LICENSE.txt; do
  [ -f "$windows/$file" ] || fail "$(basename "$zip"): no $file"
done
# Every page the README links to ships beside it.
for page in "$root"/docs/*.md; do
  [ -f "$windows/docs/${page##*/}" ] || fail "$(basename "$zip"): no docs/${page##*/}"
done
for program in $shipped; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$windows/$program.exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')
  # What every Windows has: the kernel and the system's C run-time.
  unexpected=$(tr ' ' '\n' <<<"$dlls" | grep -v -i -x -e '' -e KERNEL32.dll -e msvcrt.dll || true)
  if [ -z "$unexpected" ]; then
    pass "$program.exe imports only $dlls"
  else
    fail "$program.exe imports $unexpected"
  fi
done
run_examples "windows zip" "$windows" .exe "$root/tools/wine-run"

# ---- Static tarballs --------------------------------------------------------------------
for arch in x86_64 aarch64; do
  tarball=$dist/judgekit-$version-linux-$arch.tar.gz
  echo "== $(basename "$tarball")"
  tar -tvzf "$tarball"
  tar -xzf "$tarball" -C "$scratch"
  tree=$scratch/judgekit-$version-linux-$arch
  for file in README.md LICENSE; do [ -f "$tree/$file" ] || fail "$(basename "$tarball"): no $file"; done
  for page in "$root"/docs/*.md; do
    [ -f "$tree/docs/${page##*/}" ] || fail "$(basename "$tarball"): no docs/${page##*/}"
  done
  for program in $shipped; do
    file "$tree/$program"
    is_static "$(basename "$tarball")" "$tree/$program"
  done
  if [ $arch = x86_64 ]; then
    run_examples "$(basename "$tarball")" "$tree" ""
  else
    run_examples "$(basename "$tarball")" "$tree" "" qemu-aarch64
  fi
done

# ---- Single-file form -------------------------------------------------------------------
# Each compile sees nothing but judgekit.hpp and the checker's one source.
single=$scratch/single
mkdir -p "$single"
cp "$dist/single/judgekit.hpp" "$dist/single/linecheck.cpp" "$dist/single/realcheck.cpp" \
   "$dist/single/tokencheck.cpp" "$single/"
# The example validator on the header alone: the common form (exit 0 valid).
sed 's|#include "judgekit/judgekit.h"|#define JUDGEKIT_IMPLEMENTATION\n#include "judgekit.hpp"|' \
  "$root/examples/validators/simple_graph.cpp" >"$single/simple_graph.cpp"
flags=(-std=c++20 -O2 -Wall -Wextra -Werror)
while IFS='|' read -r label compiler extra platform emulator; do
  for checker in linecheck realcheck tokencheck simple_graph; do
    program=$single/$checker-$label
    [ "$platform" = windows ] && program=$program.exe
    # shellcheck disable=SC2086
    if ! (cd "$single" && $compiler "${flags[@]}" $extra "$checker.cpp" -o "$program") 2>"$scratch/compile.log"; then
      cat "$scratch/compile.log"
      fail "single header: $checker with $label does not compile"
      continue
    fi
    options=(--platform "$platform")
    [ -n "$emulator" ] && options+=(--emulator "$emulator" --skip-tag memlimit)
    # A dynamic loader or an emulator opens files before the program does: no
    # descriptor limit that leaves nothing to spare.
    [ -n "$emulator" ] || [ "$extra" != "-static" ] && options+=(--skip-tag fdlimit)
    runner=(python3 "$root/tests/e2e/run_cases.py" --program "$program" --cases "$checker" "${options[@]}")
    if [ "$checker" = simple_graph ]; then
      runner=(python3 "$root/tests/e2e/run_validator_cases.py" --program "$program" --cases "$checker" --common-only)
      [ -n "$emulator" ] && runner+=(--emulator "$emulator")
    fi
    if "${runner[@]}" >"$scratch/e2e.log" 2>&1; then
      pass "single header: $checker with $label: $(tail -1 "$scratch/e2e.log")"
    else
      cat "$scratch/e2e.log"
      fail "single header: $checker with $label fails its case table"
    fi
  done
done <<EOF
gcc|g++|-static|posix|
clang|clang++||posix|
gcc-software-real80|g++|-DJUDGEKIT_REAL80_SOFTWARE=1|posix|
mingw|x86_64-w64-mingw32-g++-posix|-static|windows|$root/tools/wine-run
aarch64|aarch64-linux-gnu-g++|-static|posix|qemu-aarch64
EOF

# The header in a checker of two units: one compiles the library in, the
# other sees only the API; they must link without a duplicate or a gap.
cat >"$single/check.cpp" <<'EOF'
#include "judgekit.hpp"
void Check() {
  judgekit::Real80 answer = judgekit::AnswerStream.ReadReal();
  judgekit::Real80 output = judgekit::OutputStream.ReadReal();
  if (judgekit::LessOrEqual(judgekit::Abs(judgekit::Subtract(answer, output)), judgekit::ParseReal("0.01").value))
    judgekit::Finish(judgekit::VerdictOk, JUDGEKIT_VERSION_STRING);
  judgekit::Finish(judgekit::VerdictWrongAnswer, "off by more than 0.01");
}
EOF
cat >"$single/main.cpp" <<'EOF'
#define JUDGEKIT_IMPLEMENTATION
#include "judgekit.hpp"
void Check();
int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Check); }
EOF
if (cd "$single" && g++ "${flags[@]}" check.cpp main.cpp -o two-units) 2>"$scratch/compile.log"; then
  result=$(cd "$root/examples/realcheck" && "$single/two-units" input.txt output.txt answer.txt || true)
  if [ "$result" = $'ok '"$version"$'\r' ]; then
    pass "single header: a checker of two units links and runs"
  else
    fail "single header: two-unit checker gave '$result'"
  fi
else
  cat "$scratch/compile.log"
  fail "single header: a checker of two units does not build"
fi

# ---- From source, without GoogleTest or Python -------------------------------------------
if cmake -S "$root" -B "$scratch/no-test-tools" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
     -DJUDGEKIT_GTEST_SOURCE_DIR="$scratch/none" -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
     >"$scratch/configure.log" 2>&1 && grep -q '^-- judgekit: tests skipped' "$scratch/configure.log"; then
  pass "configure without GoogleTest and Python: $(grep '^-- judgekit: tests skipped' "$scratch/configure.log")"
else
  cat "$scratch/configure.log"
  fail "configure without GoogleTest and Python"
fi

echo
(cd "$dist" && find . -type f | LC_ALL=C sort | xargs ls -l | awk '{print $5 "\t" $9}')
if [ $failures -gt 0 ]; then
  echo "check-release: $failures check(s) FAILED" >&2
  exit 1
fi
echo "check-release: every artefact checked"
