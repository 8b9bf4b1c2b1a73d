// Reading and printing reals (Google Benchmark); built once per Real80 backend.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "judgekit/real_printing.h"
#include "judgekit/real_reading.h"

namespace {

using namespace judgekit;

// The comma expression runs SetRealMode during static initialization, before main and so before a
// benchmark parses or formats a real.
const bool ModeSet = (SetRealMode(), true);

void ParseOrdinary(benchmark::State& state) {
  const char* texts[] = {"3.14159265358979", "2.5", "-1000000.001", "1.1e-4", "123456789"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseReal(texts[i++ % 5]));
}
BENCHMARK(ParseOrdinary);

void ParseMillionDigits(benchmark::State& state) {
  // The fixed seed gives the same digits on every run, so timings of different builds compare.
  std::mt19937 random(1);
  // The two characters here plus a million digits make the 1000002 at which the loop stops.
  std::string text = "0.";
  while (text.size() < 1000002) text += static_cast<char>('0' + random() % 10);
  for (auto _ : state) benchmark::DoNotOptimize(ParseReal(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseMillionDigits)->Unit(benchmark::kMillisecond);

void FormatOrdinary(benchmark::State& state) {
  // Parsed ahead of the timed loop, so that only FormatReal is measured.
  Real80 values[] = {ParseReal("3.14159265358979").value, ParseReal("1.5e-300").value,
                     ParseReal("1000000.001").value, ParseReal("0.00011").value};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatReal(values[i++ % 4]));
}
BENCHMARK(FormatOrdinary);

}  // namespace
