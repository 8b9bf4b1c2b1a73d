// ReadIntegerRows against the loop it stands for: the same table read by
// the table reader (its window pass allowed) and by the one-at-a-time loop
// (nothing parsed ahead) must end the same way, with the same exit code,
// the same recorded text, the same values and the same place in the file.
// Inputs are mostly tables of the parameters' shape, long and valid, then
// spoilt at a few places, read from a file or from a pipe fed in chunks.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "conventions/convention.h"
#include "fuzz_support.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "streams/integers_ahead.h"
#include "streams/stream_internals.h"

using namespace judgekit;

namespace {

constexpr std::uint64_t Columns[] = {1, 2, 3, 63, 64, 65, 100, 4, 5, 7, 8, 16, 31, 32, 33, 127, 128, 129, 0, 6};
constexpr std::int64_t Ranges[][2] = {
    {INT64_MIN, INT64_MAX},
    {-1000000000, 1000000000},
    {1, 200000},
    {0, 99},
    {-5, 1000000000},
    {2, 20},
    {5, 1},  // empty
    {0, -1},  // empty
    {-9999999999999999, 9999999999999999},
    {0, 9999999999999999},
    {1, 99999999999999999},
    {-99999999, 999999999},
    {0, 9},
    {-9, 0},
    {INT64_MIN, -1},
    {1, INT64_MAX},
};

// The fuzzer's bytes first, then a generator seeded by them: a short input
// still makes a long table.
struct Source {
  const std::uint8_t* data;
  std::size_t size, at = 0;
  std::uint64_t state;
  Source(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {
    state = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < count; ++i) state = (state ^ bytes[i]) * 0x100000001B3ULL;
  }
  std::uint64_t Random() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  unsigned Byte() { return at < size ? data[at++] : static_cast<unsigned>(Random() & 0xFF); }
  bool Left() const { return at < size; }
};

// A value for a table of the range, mostly in it: near its ends, short, of
// 9 to 17 digits, 0, or anything.
// A table's style: 0 any of those, 1 short ones from the range's lower
// end (where no value need be computed), 2 those of 9 to 17 digits.
std::int64_t MakeValue(Source& source, std::int64_t minimum, std::int64_t maximum, unsigned style) {
  std::uint64_t span = static_cast<std::uint64_t>(maximum) - static_cast<std::uint64_t>(minimum);
  bool empty = minimum > maximum;
  std::uint64_t r = source.Random();
  std::int64_t value;
  switch (style == 1 ? 8 : style == 2 ? 2 : r % 8) {
    case 8: {
      std::uint64_t offset = (r >> 8) % (r & 0x80 ? 10 : 100);
      if (!empty && span != ~std::uint64_t{0}) offset %= span + 1;
      value = static_cast<std::int64_t>(static_cast<std::uint64_t>(minimum < -99 ? -99 : minimum) + offset);
      break;
    }
    case 0:
    case 1: {
      std::uint64_t offset = (r >> 8) % 1000;
      if (!empty && span != ~std::uint64_t{0}) offset %= span + 1;
      value = (r >> 20) & 1 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(minimum) + offset)
                            : static_cast<std::int64_t>(static_cast<std::uint64_t>(maximum) - offset);
      break;
    }
    case 2: {
      // 9 to 17 digits.
      int digits = 9 + static_cast<int>((r >> 8) % 9);
      std::int64_t magnitude = 1 + static_cast<std::int64_t>((r >> 12) % 9);
      for (int i = 1; i < digits; ++i) magnitude = magnitude * 10 + static_cast<std::int64_t>(source.Random() % 10);
      value = (r >> 40) & 1 ? -magnitude : magnitude;
      break;
    }
    case 3: value = 0; break;
    case 4: value = static_cast<std::int64_t>((r >> 8) % 21) - 10; break;
    case 5: value = static_cast<std::int64_t>(source.Random()); break;
    default: {
      std::uint64_t offset = source.Random();
      if (!empty && span != ~std::uint64_t{0}) offset %= span + 1;
      value = static_cast<std::int64_t>(static_cast<std::uint64_t>(minimum) + offset);
      break;
    }
  }
  // Mostly in range, so that tables are valid but where spoilt.
  if (!empty && (value < minimum || value > maximum) && r % 64 != 0) {
    std::uint64_t offset = span == ~std::uint64_t{0} ? source.Random() : source.Random() % (span + 1);
    value = static_cast<std::int64_t>(static_cast<std::uint64_t>(minimum) + offset);
  }
  return value;
}

const char* const Spoils[] = {" ", "\n", "\r", "\r\n", "\x1a", "-", "0", "x", "\t", "9", "  ", "\n\n",
                              "99999999999999999", "-0", "00", "12345678901234567890", "-9223372036854775808",
                              "9223372036854775807", "1 ", "1\n", "+1", "\xff", "-6", "-123456789012", "1000000001",
                              // more digits than a window holds
                              "77777777777777777777777777777777777777777777777777777777777777777777777777777777"};

struct Plan {
  int kind;  // 0 validator, 1 strict output, 2 strict answer, 3 loose output
  bool pipe;
  bool keepValues;
  std::uint64_t rows, columns;
  std::int64_t minimum, maximum;
  std::size_t prefix;  // bytes of a first line read before the table
  std::string text;
  std::vector<std::size_t> chunks;  // a pipe's writes
};

struct Ended {
  int code;
  std::string standardOutput, standardError;
  bool returned;
  std::uint64_t offset;
  std::vector<std::int64_t> values;
};

// Feeds a pipe one chunk at a time, each once the reader has taken the last
// whole, so that every read returns one chunk.
struct PipeFeeder {
  int readEnd = -1, writeEnd = -1;
  std::atomic<bool> stop{false};
  std::thread thread;

  void Start(const std::string& text, const std::vector<std::size_t>& chunks) {
    int fds[2];
    FUZZ_CHECK(::pipe(fds) == 0);
    readEnd = fds[0];
    writeEnd = fds[1];
    FUZZ_CHECK(::dup2(readEnd, 0) == 0);
    thread = std::thread([this, &text, &chunks] {
      std::size_t at = 0, chunk = 0;
      while (at < text.size() && !stop) {
        int waiting = 0;
        if (::ioctl(readEnd, FIONREAD, &waiting) == 0 && waiting > 0) {
          std::this_thread::yield();
          continue;
        }
        std::size_t n = chunks.empty() ? 4096 : chunks[chunk++ % chunks.size()];
        if (n > text.size() - at) n = text.size() - at;
        ssize_t wrote = ::write(writeEnd, text.data() + at, n);
        if (wrote <= 0) break;
        at += static_cast<std::size_t>(wrote);
      }
      ::close(writeEnd);
    });
  }
  void End() {
    stop = true;
    thread.join();
    int null = ::open("/dev/null", O_RDONLY);
    FUZZ_CHECK(null >= 0 && ::dup2(null, 0) == 0);
    ::close(null);
    ::close(readEnd);
  }
};

Ended Run(const Plan& plan, bool byTable) {
  static const std::string path = fuzzing::ScratchPath("rows");
  testing::ResetLibrary();
  ParsingAheadAllowed = byTable;
  PipeFeeder feeder;
  if (plan.pipe) feeder.Start(plan.text, plan.chunks);
  else fuzzing::WriteWhole(path, plan.text);
  InStream& in = plan.kind == 0 ? InputStream : plan.kind == 2 ? AnswerStream : OutputStream;
  StreamRole role = plan.kind == 0 ? RoleInput : plan.kind == 2 ? RoleAnswer : RoleOutput;
  ThisRun().convention = plan.kind == 0 ? &ValidatorCommonConvention : &ClassicConvention;
  if (plan.pipe) StreamAccess::OpenStandardInput(in, "table", role);
  else in.Open(path, role);
  if (plan.kind == 0) StreamAccess::MakeValidated(in);
  in.strict = plan.kind != 3;

  const std::uint64_t count = plan.keepValues ? plan.rows * plan.columns : 0;
  // Guards on both sides of the caller's array, to see any store outside it.
  constexpr std::size_t Guard = 16;
  constexpr std::int64_t GuardValue = 0x5A5A5A5A5A5A5A5A;
  std::unique_ptr<std::int64_t[]> storage(new std::int64_t[count + 2 * Guard]);
  for (std::size_t i = 0; i < count + 2 * Guard; ++i) storage[i] = GuardValue;
  std::int64_t* values = storage.get() + Guard;
  Ended ended{0, {}, {}, false, 0, {}};
  ended.code = testing::RunToExit([&] {
    if (plan.prefix > 0) in.ReadRestOfLine(1000);
    if (byTable) {
      in.ReadIntegerRows(plan.rows, plan.columns, plan.minimum, plan.maximum, plan.keepValues ? values : nullptr);
    } else {
      std::int64_t* next = values;
      for (std::uint64_t row = 0; row < plan.rows; ++row) {
        for (std::uint64_t column = 0; column < plan.columns; ++column) {
          if (column > 0) in.ExpectSpace();
          std::int64_t value = in.ReadInteger(plan.minimum, plan.maximum);
          if (plan.keepValues) *next++ = value;
        }
        in.ExpectLineEnd();
      }
    }
    ended.returned = true;
    ended.offset = in.Offset();
    ended.values.assign(values, values + count);
    in.ExpectEnd();
    Finish(VerdictOk, "fine");
  });
  for (std::size_t i = 0; i < Guard; ++i) {
    FUZZ_CHECK(storage[i] == GuardValue, "a store before the values, at %zu", i);
    FUZZ_CHECK(storage[Guard + count + i] == GuardValue, "a store past the %llu values, at %zu",
               static_cast<unsigned long long>(count), i);
  }
  ended.standardOutput = testing::Recorded.standardOutput;
  ended.standardError = testing::Recorded.standardError;
  testing::ResetLibrary();
  if (plan.pipe) feeder.End();
  ParsingAheadAllowed = true;
  ThisRun().convention = &ClassicConvention;
  return ended;
}

std::string Shown(const std::string& text) { return text.size() > 300 ? text.substr(0, 300) + "..." : text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  Source source(data, size);
  Plan plan;
  unsigned control = source.Byte();
  plan.kind = static_cast<int>(control & 3);
  plan.pipe = (control >> 2) & 1;
  plan.keepValues = (control >> 3) & 1;
  unsigned mode = (control >> 4) & 3;  // 0: the bytes as they are; else a table made
  bool withPrefix = (control >> 6) & 1;
  unsigned columnChoice = source.Byte();
  plan.columns = columnChoice < 200 ? Columns[columnChoice % std::size(Columns)] : columnChoice - 199;
  unsigned rangeChoice = source.Byte();
  plan.minimum = Ranges[rangeChoice % std::size(Ranges)][0];
  plan.maximum = Ranges[rangeChoice % std::size(Ranges)][1];
  unsigned rowChoice = source.Byte();
  unsigned prefixChoice = source.Byte();
  plan.prefix = withPrefix ? prefixChoice % 200 : 0;
  if (plan.prefix > 0) plan.text = std::string(plan.prefix, 'a') + "\n";
  unsigned chunkChoice = source.Byte();
  if (plan.pipe) {
    // Sizes of the pipe's writes: odd ones, a window's, a block's.
    const std::size_t sizes[] = {1, 7, 63, 64, 65, 255, 256, 257, 1000, 4095, 4096};
    for (unsigned i = 0; i < 1 + chunkChoice % 5; ++i)
      plan.chunks.push_back(sizes[source.Random() % std::size(sizes)] + (chunkChoice & 32 ? source.Random() % 50 : 0));
  }

  if (mode == 0) {
    plan.rows = rowChoice % 64;
    plan.text.append(reinterpret_cast<const char*>(data) + source.at, size - source.at);
  } else {
    // A table of about the size chosen, then a few places spoilt.
    std::size_t target = 1 + (rowChoice & 63) * 200;
    std::uint64_t rows = 0;
    std::string table;
    while (table.size() < target && rows < 100000) {
      for (std::uint64_t column = 0; column < plan.columns; ++column) {
        if (column > 0) table += ' ';
        table += std::to_string(MakeValue(source, plan.minimum, plan.maximum, (chunkChoice >> 6) % 3));
      }
      table += '\n';
      ++rows;
      if (plan.columns == 0 && source.Random() % 4 == 0) break;
    }
    switch (rowChoice >> 6) {
      case 0:
      case 1: plan.rows = rows; break;
      case 2: plan.rows = rows + 1; break;
      default: plan.rows = rows > 0 ? rows - 1 : 0; break;
    }
    // Rows whose count of integers does not fit in 64 bits, now and then.
    if ((rowChoice >> 6) == 3 && (prefixChoice & 0x80) && plan.columns >= 2) plan.rows = (std::uint64_t{1} << 63) + 5;
    while (source.Left()) {
      unsigned how = source.Byte();
      unsigned high = source.Byte(), low = source.Byte();
      // Half of the places a byte or two from a window's boundary, counted
      // from the table's start, where a token crosses from one to the next.
      std::size_t at = high & 0x80 ? ((high & 0x7F) + 1) * 64 + low % 4 - 2 : (high << 8 | low);
      at %= table.size() + 1;
      if (how % 8 == 7 && (how & 8)) {
        table.resize(at);  // the end of the file early
        continue;
      }
      const char* spoil = Spoils[(how >> 4) % std::size(Spoils)];
      if (how % 8 == 3 && (how & 8)) {
        // The token that starts there or next put in place of another: a
        // "0" or "-6" alone, where its range leaves it out, at a window's
        // last byte, say.
        while (at < table.size() && at > 0 && table[at - 1] != ' ' && table[at - 1] != '\n') ++at;
        std::size_t end = table.find_first_of(" \n", at);
        if (end == std::string::npos) end = table.size();
        table.replace(at, end - at, (how >> 4) % 3 == 0 ? "0" : spoil);
        continue;
      }
      switch (how % 4) {
        case 0: table.insert(at, spoil); break;
        case 1:
          if (at < table.size()) table.replace(at, 1, spoil);
          break;
        case 2:
          if (at < table.size()) table.erase(at, 1);
          break;
        default: {
          // An LF there or after it turned into CR LF, or the next space into two.
          std::size_t lineEnd = table.find(how & 16 ? ' ' : '\n', at);
          if (lineEnd != std::string::npos) table.insert(lineEnd, how & 16 ? " " : "\r");
          break;
        }
      }
    }
    plan.text += table;
    if (mode == 3 && !table.empty() && (prefixChoice & 1)) plan.text += "\x1a" "1 2\n";
  }
  if (plan.keepValues && plan.rows * plan.columns > 2000000) plan.keepValues = false;
  if (plan.keepValues && plan.rows != 0 && plan.columns != 0 && plan.rows > ~std::uint64_t{0} / plan.columns)
    plan.keepValues = false;

  Ended byTable = Run(plan, true);
  Ended byLoop = Run(plan, false);
  const unsigned long long rowsShown = plan.rows, columnsShown = plan.columns;
  const long long minimumShown = plan.minimum, maximumShown = plan.maximum;
#define ABOUT                                                                                                   \
  "rows %llu columns %llu range %lld..%lld kind %d pipe %d values %d\ntable %s\nloop %s\ntext %s", rowsShown,    \
      columnsShown, minimumShown, maximumShown, plan.kind, plan.pipe, plan.keepValues,                          \
      (byTable.standardOutput + byTable.standardError).c_str(), (byLoop.standardOutput + byLoop.standardError).c_str(), \
      Shown(plan.text).c_str()
  FUZZ_CHECK(byTable.code == byLoop.code, ABOUT);
  FUZZ_CHECK(byTable.standardOutput == byLoop.standardOutput, ABOUT);
  FUZZ_CHECK(byTable.standardError == byLoop.standardError, ABOUT);
  FUZZ_CHECK(byTable.returned == byLoop.returned, ABOUT);
  if (byTable.returned) {
    FUZZ_CHECK(byTable.offset == byLoop.offset, ABOUT);
    FUZZ_CHECK(byTable.values == byLoop.values, ABOUT);
  }
#undef ABOUT
  return 0;
}
