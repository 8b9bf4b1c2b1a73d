// Input streams: opening, block loading, and the readers built on the cursor.
#include "judgekit/in_stream.h"

#include <cstring>
#include <string>
#include <vector>

#include "judgekit/interaction.h"
#include "run/run_state.h"
#include "streams/byte_vectors.h"
#include "streams/line_feeds_avx2.h"
#include "streams/long_runs_avx2.h"
#include "platform/platform.h"
#include "streams/stream_internals.h"
#include "run/run_state.h"

namespace judgekit {

InStream InputStream;
InStream OutputStream;
InStream AnswerStream;

namespace {

// Every byte but the line ends (and so never EndMarker).
constexpr CharSet LineContentSet{
    {~LineEndSet.words[0], ~LineEndSet.words[1], ~LineEndSet.words[2], ~LineEndSet.words[3]}};

}  // namespace

void StreamAccess::BecomeEmpty(InStream& stream) {
  stream.buffer[0] = EndMarker;
  stream.linesCountedTo = 0;
  stream.linesAhead = 0;
  stream.windowNumeric = ~std::uint64_t{0};
  ForgetAhead(stream);
  stream.filled = 1;
  stream.position = 0;
  stream.blockOffset = stream.delivered;
}

void InStream::Open(std::string_view fileName, StreamRole streamRole) {
  opened = false;
  validated = false;
  name.assign(fileName);
  role = streamRole;
  standardInput = false;
  Reopen(*this);
}

void StreamAccess::OpenStandardInput(InStream& stream, std::string_view name, StreamRole role) {
  stream.opened = false;
  stream.validated = false;
  stream.name.assign(name);
  stream.role = role;
  stream.standardInput = true;
  Reopen(stream);
}

void StreamAccess::MakeValidated(InStream& stream) {
  stream.validated = true;
  stream.strict = true;
}

void StreamAccess::Reopen(InStream& stream) {
  if (stream.opened) stream.Close();
  ForgetAhead(stream);
  stream.filled = 0;
  stream.blockOffset = 0;
  stream.lastPassed = 0;
  stream.linesPassed = 0;
  stream.lineStart = 0;
  stream.linesCountedTo = 0;
  stream.linesAhead = 0;
  stream.faultMarked = false;
  stream.delivered = 0;
  stream.hasFile = false;
  stream.sized = false;
  platform::InputFile opening{};
  // No checker reads the input, so a FIFO there without a writer must not
  // hold up the run. The output and the answer wait for theirs: a solution
  // or a jury program may start writing only after the checker has started.
  platform::OpenOutcome outcome =
      stream.standardInput ? platform::OpenStandardInput(opening)
                           : platform::OpenInputFile(stream.name, stream.role != RoleInput, opening);
  // A terminal or a closed standard input is the set-up's fault, never the
  // contestant's, and must not hang the run.
  if (stream.standardInput && outcome == platform::OpenOutcome::NotFound)
    Finish(VerdictFail, "Standard input is not a pipe or a file");
  if (outcome == platform::OpenOutcome::Failed) {
    // Whether the file exists is unknown: no fallback, not even the input's.
    std::string message = "Can not open \"";
    message += stream.name;
    message += "\": out of resources or I/O error";
    stream.Fault(VerdictFail, message);
  }
  if (outcome == platform::OpenOutcome::NotFound) {
    // The jury's answer missing is a broken set-up, not an empty answer.
    if (stream.role == RoleOutput || stream.role == RoleAnswer) {
      std::string message = "File not found: \"";
      message += stream.name;
      message += '"';
      // Judged once the other files are known: see StartUp.
      if (stream.role == RoleOutput && ThisRun().openingStreams) ThisRun().missingOutput = message;
      else stream.Fault(VerdictPresentationError, message);
    }
    BecomeEmpty(stream);
  } else {
    stream.file = opening.handle;
    stream.hasFile = true;
    stream.sized = opening.sized;
    stream.fileSize = opening.size;
    if (stream.sized) {
      // A file's read never waits, and a failing one is found at once.
      stream.Refill();
    } else {
      // A pipe's first block too is loaded at the first look: an interactor
      // sends its first message before the solution has anything to say.
      stream.position = stream.filled = 0;
      stream.blockOffset = 0;
    }
  }
  stream.opened = true;
}

void InStream::Refill() {
  // A validator's place in the file is counted as each block is left behind.
  if (validated && blockOffset < delivered) StreamAccess::PassBlock(*this);
  linesCountedTo = 0;
  linesAhead = 0;
  // ReadInteger's window is of the bytes about to be overwritten.
  windowNumeric = ~std::uint64_t{0};
  StreamAccess::ForgetAhead(*this);
  position = 0;
  blockOffset = delivered;
  if (!hasFile || (sized && delivered == fileSize)) {
    StreamAccess::BecomeEmpty(*this);
    return;
  }
  // Whatever an interactor has written may be what the solution waits for.
  if (role == RoleOutput && ThisRun().hasSolution) ToSolution.Flush();
  std::size_t capacity = BlockSize;
  // Never beyond the size measured at open: a file that grows is read as it was.
  if (sized && fileSize - delivered < capacity) capacity = static_cast<std::size_t>(fileSize - delivered);
  std::ptrdiff_t got = platform::ReadInputFile(file, buffer, capacity);
  if (got < 0) {
    // The data is cut at an unknown place, so no verdict on it can stand;
    // and whichever file it is, that is never the contestant's fault.
    std::string message = "Can not read file \"";
    message += name;
    message += '"';
    Finish(VerdictFail, message);
  }
  if (got == 0) {
    // The end of a pipe, or a file shorter than it claimed: the data ends here.
    if (sized) fileSize = delivered;
    StreamAccess::BecomeEmpty(*this);
    return;
  }
  filled = static_cast<std::uint32_t>(got);
  delivered += static_cast<std::uint64_t>(got);
}

namespace {

// How SkipWhile scans for a set: by vector when the set, or every byte
// outside it, is at most four values (blanks, spaces, line content).
struct SetScan {
  bool byVector;
  bool until;  // scan for the first of `bytes` rather than past them
  int count;
  unsigned char bytes[4];
};

SetScan PlanScan(CharSet set) {
  unsigned members = 0;
  for (std::uint64_t word : set.words) members += vectors::BitCount(word);
  SetScan plan{false, members > 128, 0, {0, 0, 0, 0}};
  unsigned wanted = plan.until ? 256 - members : members;
  if (wanted == 0 || wanted > 4) return plan;
  for (unsigned byte = 0; byte < 256; ++byte)
    if (set.Contains(static_cast<unsigned char>(byte)) != plan.until)
      plan.bytes[plan.count++] = static_cast<unsigned char>(byte);
  plan.byVector = true;
  return plan;
}

std::size_t PortableRun(const unsigned char* from, std::size_t n, const SetScan& plan,
                        const vectors::ByteChoice& choice) {
  return plan.until ? vectors::Run<true>(from, n, choice) : vectors::Run<false>(from, n, choice);
}

std::size_t PlannedRun(const unsigned char* from, std::size_t n, const SetScan& plan,
                       const vectors::ByteChoice& choice) {
#if JUDGEKIT_AVX2_INSTANCES
  static const bool HasAvx2 = platform::ProcessorHasAvx2();
  // Most runs end in their first vectors: those portable, a long rest by AVX2.
  constexpr std::size_t Head = 64;
  if (HasAvx2 && WideRunsAllowed && n > 4 * Head) {
    std::size_t run = PortableRun(from, Head, plan, choice);
    if (run < Head) return run;
    return Head + LongRunAvx2(from + Head, n - Head, plan.bytes, plan.count, plan.until);
  }
#endif
  return PortableRun(from, n, plan, choice);
}

}  // namespace

bool WideRunsAllowed = true;

std::uint64_t InStream::SkipWhile(CharSet set) {
  // Most calls stop at once; only a run pays for setting up the scan.
  if (!set.Contains(Current())) return 0;
  const SetScan plan = PlanScan(set);
  const vectors::ByteChoice choice(plan.bytes, plan.count);
  std::uint64_t count = 0;
  for (;;) {
    if (position == filled) Refill();
    const unsigned char* from = buffer + position;
    std::size_t n = filled - position, run = 0;
    if (!plan.byVector) {
      while (run < n && set.Contains(from[run])) ++run;
    } else {
      run = PlannedRun(from, n, plan, choice);
    }
    count += run;
    if (run < n) {
      position += static_cast<std::uint32_t>(run);
      return count;
    }
    // The next block is loaded at the top, only if the scan goes on.
    Skip(static_cast<std::uint32_t>(n));
  }
}

bool InStream::AtEndAfterBlanks() {
  SkipWhile(BlankSet);
  return AtEnd();
}

void InStream::SkipLine() {
  SkipWhile(LineContentSet);
  if (Current() == 13) Advance();
  if (Current() == 10) Advance();
}

std::string InStream::ReadToken(CharSet skipSet, CharSet stopSet) {
  SkipWhile(skipSet);
  if (Current() == EndMarker && !stopSet.Contains(EndMarker))
    Fault(VerdictPresentationError, "Unexpected end of file");
  std::string token;
  // Whole spans of the block are appended at once; a token may cross blocks.
  for (;;) {
    if (position == filled) Refill();
    std::uint32_t at = position;
    while (at < filled) {
      unsigned char byte = buffer[at];
      if (byte == EndMarker || stopSet.Contains(byte)) break;
      ++at;
    }
    token.append(reinterpret_cast<const char*>(buffer + position), at - position);
    if (at < filled) {
      position = at;
      return token;
    }
    Skip(at - position);
  }
}

std::string InStream::ReadLine() {
  std::string line = ReadToken(CharSet{{0, 0, 0, 0}}, LineEndSet);
  SkipLine();
  return line;
}

bool StreamAccess::FileIdentity(const InStream& stream, platform::FileIdentity& identity) {
  return stream.opened && stream.hasFile && platform::IdentifyFile(stream.file, identity);
}

namespace {

// Opens a written file, unless it is one of the files the run reads: the
// streams opened so far, and every file named for reading, opened or not,
// since the run may end before its stream is. Found before the written file
// is opened (and perhaps created).
bool OpenUnlessRead(const std::string& name, std::intptr_t& handle, bool append) {
  std::vector<platform::FileIdentity> read;
  platform::FileIdentity identity;
  for (const InStream* stream : {&InputStream, &OutputStream, &AnswerStream})
    if (StreamFileIdentity(*stream, identity)) read.push_back(identity);
  for (const std::string& readName : ThisRun().namesRead)
    if (platform::IdentifyNamedFile(readName, identity)) read.push_back(identity);
  if (ThisRun().readsStandardInput && platform::IdentifyStandardInput(identity)) read.push_back(identity);

  if (!platform::OpenReportFile(name, handle)) return false;
  platform::FileIdentity written;
  bool isRead = false;
  if (platform::IdentifyFile(handle, written))
    for (const platform::FileIdentity& each : read)
      if (each == written) isRead = true;
  if (isRead || (append && !platform::MoveReportFileToEnd(handle))) {
    platform::CloseReportFile(handle);
    return false;
  }
  return true;
}

}  // namespace

bool OpenWrittenFile(const std::string& name, std::intptr_t& handle) {
  return OpenUnlessRead(name, handle, false);
}

bool OpenAppendedFile(const std::string& name, std::intptr_t& handle) {
  return OpenUnlessRead(name, handle, true);
}

bool CloseWrittenFile(std::intptr_t handle) {
  bool ended = platform::EndReportFile(handle);
  return platform::CloseReportFile(handle) && ended;
}

void StreamAccess::OpenEmpty(InStream& stream, std::string_view name, StreamRole role) {
  if (stream.opened) stream.Close();
  stream.name.assign(name);
  stream.role = role;
  stream.standardInput = false;
  stream.delivered = 0;
  stream.hasFile = false;
  stream.sized = false;
  BecomeEmpty(stream);
  stream.opened = true;
}

bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, std::string& out) {
  if (!StreamAccess::HasFile(stream) || !StreamAccess::Sized(stream)) return false;
  std::size_t start = out.size();
  out.resize(start + length);
  return ReadBack(stream, offset, length, out.data() + start);
}

bool StreamAccess::ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, char* out) {
  if (!stream.hasFile || !stream.sized) return false;
  return platform::ReadInputFileAt(stream.file, offset, reinterpret_cast<unsigned char*>(out), length);
}

namespace {

// The LFs of count bytes: in lane counters, without a branch per line end
// (a call per line end, memchr, was a tenth of a validator's time on short
// lines), 128 bytes a step on AVX2 where the processor has it, else sixteen.
std::uint64_t CountLineFeeds(const unsigned char* bytes, std::size_t count) {
  std::size_t at = 0;
  std::uint64_t lines = 0;
#if JUDGEKIT_AVX2_INSTANCES
  static const bool HasAvx2 = platform::ProcessorHasAvx2();
  if (HasAvx2 && WideRunsAllowed) return CountLineFeedsAvx2(bytes, count);
#endif
  const vectors::Bytes lineFeed = vectors::Splat('\n');
  while (count - at >= vectors::Width) {
    // At most 255 steps, so that no lane counter wraps.
    std::size_t steps = (count - at) / vectors::Width;
    if (steps > 255) steps = 255;
    vectors::Bytes counters = vectors::Zero();
    for (std::size_t step = 0; step < steps; ++step, at += vectors::Width)
      counters = vectors::Subtract(counters, vectors::Equal(vectors::Load(bytes + at), lineFeed));
    lines += vectors::SumLanes(counters);
  }
  for (; at < count; ++at) lines += bytes[at] == '\n';
  return lines;
}

}  // namespace

void StreamAccess::CountLinesAhead(InStream& stream, std::uint32_t from, std::uint32_t to,
                                   std::uint64_t lines) {
  if (!stream.validated) return;
  stream.linesAhead +=
      CountLineFeeds(stream.buffer + stream.linesCountedTo, from - stream.linesCountedTo) + lines;
  stream.linesCountedTo = to;
}

void StreamAccess::PassBlock(InStream& stream) {
  const unsigned char* bytes = stream.buffer;
  std::size_t filled = stream.filled;
  std::uint64_t lines =
      stream.linesAhead + CountLineFeeds(bytes + stream.linesCountedTo, filled - stream.linesCountedTo);
  if (lines != 0) {
    std::size_t afterLast = filled;
    while (bytes[afterLast - 1] != '\n') --afterLast;
    stream.linesPassed += lines;
    stream.lineStart = stream.blockOffset + afterLast;
  }
  stream.lastPassed = stream.buffer[stream.filled - 1];
}

StreamPlace StreamAccess::Place(const InStream& stream, std::uint64_t offset) {
  StreamPlace place{stream.linesPassed + 1, stream.lineStart};
  // An offset before the block is a token's start: no line end lies between.
  if (offset > stream.blockOffset) {
    std::uint64_t end = offset - stream.blockOffset;
    if (end > stream.filled) end = stream.filled;
    for (std::uint64_t at = 0; at < end; ++at)
      if (stream.buffer[at] == '\n') {
        ++place.line;
        place.column = stream.blockOffset + at + 1;
      }
  }
  place.column = offset >= place.column ? offset - place.column + 1 : 1;
  return place;
}

void InStream::Fault(Verdict verdict, std::string_view message) {
  if (validated) {
    StreamPlace place = StreamAccess::Place(*this, faultMarked ? faultOffset : Offset());
    faultMarked = false;
    std::string comment = "Line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": ";
    comment += message;
    Finish(verdict, comment);
  }
  if (role == RoleOutput) Finish(verdict, message);
  std::string comment(message);
  comment += " (";
  comment += name;
  comment += ')';
  Finish(VerdictFail, comment);
}

void InStream::FaultAt(std::uint64_t offset, Verdict verdict, std::string_view message) {
  StreamAccess::MarkFault(*this, offset);
  Fault(verdict, message);
}

void InStream::Close() {
  if (opened && hasFile) platform::CloseInputFile(file);
  hasFile = false;
  opened = false;
}

}  // namespace judgekit
