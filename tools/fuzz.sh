#!/usr/bin/env bash
# Builds the libFuzzer targets through the fuzz preset (clang, address and
# undefined-behaviour sanitizers on) and runs each for a bounded time:
#   tools/fuzz.sh [seconds] [target...]
# Each target starts from its committed seeds in fuzz/corpus/<target> and keeps
# what it finds in build-fuzz/corpus/<target>; a failing input is written to
# build-fuzz/artifacts/ and ends the script with an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_parse_real fuzz_format_real fuzz_command_line fuzz_streams fuzz_checkers fuzz_line_compare_wide
  fuzz_line_compare_windows fuzz_line_compare_packed fuzz_readers fuzz_readers_wide fuzz_readers_windows fuzz_token_compare
  fuzz_integer_rows fuzz_integer_rows_windows)
"$root/tools/deps.sh" clang-14 libclang-rt-14-dev
# The fuzz preset's binary directory.
build=$root/build-fuzz
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  log=$build/$target.log
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -40 "$log"
    echo "$target: FAILED (input in $build/artifacts/)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "$target: $runs runs in ${seconds} s, $rate per second, no failure"
done
