// Buffered byte streams over the three files a checker reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#if __cplusplus >= 202002L
#include <span>
#endif
#include <string>
#include <string_view>

#include "judgekit/real80.h"
#include "judgekit/verdicts.h"

namespace judgekit {

// The current byte whenever no data is left; a byte 26 in a file ends its data.
inline constexpr unsigned char EndMarker = 26;

namespace detail {
// Bytes read per platform call, which sizes a stream's buffer. The library's
// tests build it with a tiny block (JUDGEKIT_BLOCK_SIZE) so that every
// boundary case is met on small files.
#ifdef JUDGEKIT_BLOCK_SIZE
inline constexpr std::uint32_t StreamBlockBytes = JUDGEKIT_BLOCK_SIZE;
#else
inline constexpr std::uint32_t StreamBlockBytes = 1048576;
#endif
static_assert(StreamBlockBytes >= 1 && StreamBlockBytes <= (1u << 30));
// Integers parsed ahead at most, and a place after them: windows of 64
// bytes, each holding at most 32 integers that end before its last byte.
inline constexpr std::uint32_t AheadWindows = 4;
inline constexpr std::uint32_t AheadEntries = 32 * AheadWindows + 1;
}  // namespace detail

// A set of byte values, 256 bits, passed by value.
struct CharSet {
  std::uint64_t words[4];
  constexpr bool Contains(unsigned char byte) const { return (words[byte >> 6] >> (byte & 63)) & 1u; }
};

constexpr CharSet MakeCharSet(std::initializer_list<unsigned char> bytes) {
  CharSet set{{0, 0, 0, 0}};
  for (unsigned char byte : bytes) set.words[byte >> 6] |= std::uint64_t{1} << (byte & 63);
  return set;
}

inline constexpr CharSet BlankSet = MakeCharSet({9, 10, 13, 32});
inline constexpr CharSet LineEndSet = MakeCharSet({10, 13, 26});

// The most bytes of a contestant's text a reader's comment quotes.
inline constexpr std::size_t QuoteLength = 32;

enum StreamRole : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

// A plain record: statically allocated, zero-filled before start-up. Its
// fields and the start of its buffer share the record's first page (see
// buffer).
struct alignas(4096) InStream {
  // Set by a checker for a strict format: ReadInteger, ReadWord, ReadReal and
  // ReadBoundedReal then take their token right at the cursor, skipping
  // nothing, and spaces and line ends are the checker's to expect.
  bool strict;

  // Binds the stream to a file and loads its first block (a pipe's at the
  // first look, so that opening never waits for the writer's data). A
  // missing file ends the run through Fault ("File not found") for the
  // output and the answer; the input then reads as empty. A file the system cannot open
  // for want of resources, or for an I/O error, is a FAIL in every role.
  void Open(std::string_view fileName, StreamRole streamRole);

  // The byte under the cursor; EndMarker once no data is left. The next
  // block is loaded here, on the first look past the last one, never sooner:
  // a reader on a pipe must not wait for bytes the other side has not sent.
  unsigned char Current() {
    if (position == filled) Refill();
    return buffer[position];
  }
  // Moves one byte on; stays put at the end.
  void Advance() {
    if (position == filled) Refill();
    if (buffer[position] != EndMarker) ++position;
  }
  // Current, then Advance.
  unsigned char Take() {
    if (position == filled) Refill();
    unsigned char byte = buffer[position];
    if (byte != EndMarker) ++position;
    return byte;
  }
  // Moves past count bytes of the current block that hold no EndMarker;
  // count must not exceed Available().size(). Passing the block's last byte
  // loads nothing: the next look does.
  void Skip(std::uint32_t count) { position += count; }
  // File offset of the current byte.
  std::uint64_t Offset() const { return blockOffset + position; }
  // The bytes of the current block from the current byte to its end, for
  // scanning in place; never empty, and its first byte is Current(). The
  // data ends at the first byte 26 in it, which may be the file's own with
  // more of the block after it; once the file is used up the span is the
  // single EndMarker. Loading the next block overwrites the bytes.
  // (C++20 and later, as std::span is.)
#if __cplusplus >= 202002L
  std::span<const unsigned char> Available() {
    if (position == filled) Refill();
    return {buffer + position, filled - position};
  }
#endif

  // True when no data is left.
  bool AtEnd() { return Current() == EndMarker; }
  // Moves past bytes of set, scanning each block in place; returns how many.
  // The set must not hold EndMarker.
  std::uint64_t SkipWhile(CharSet set);
  // Skips blanks (space, tab, CR, LF); true when nothing but them was left.
  bool AtEndAfterBlanks();
  // Moves past the rest of the current line and its line end (LF, CR or CR LF).
  void SkipLine();
  // Skips bytes of skipSet, then returns the bytes up to the first of
  // stopSet or the end. At the end before a token (EndMarker not in stopSet)
  // the run ends through Fault: "Unexpected end of file".
  std::string ReadToken(CharSet skipSet, CharSet stopSet);
  // The rest of the current line without its line end, which is passed.
  std::string ReadLine();
  // The next blank-delimited token as a real number; a token that is not
  // one ends the run through Fault: Expected real instead of "token".
  Real80 ReadReal();
  // Ends the run blamed on this stream: the verdict given for the output;
  // for the input or the answer a FAIL, with the file's name added to the
  // message.
  [[noreturn]] void Fault(Verdict verdict, std::string_view message);
  // The same, for a fault that begins at an earlier byte of the current
  // line or token (a file offset as Offset gave it): an input validator's
  // message then names that byte's line and column.
  [[noreturn]] void FaultAt(std::uint64_t offset, Verdict verdict, std::string_view message);
  // Releases the file; the stream is not read again until reopened.
  void Close();

  // ---- Readers for custom checkers. Each skips blanks first unless strict,
  // reads its token in place, and ends a run it cannot go on with through
  // Fault, quoting at most QuoteLength bytes of what it found.

  // An integer in canonical decimal form: an optional '-', then 0 or digits
  // without a leading zero ("-0", "+1", "007" are not integers). One that
  // is not, or does not fit in 64 bits, is a presentation error; a value
  // outside minimum..maximum a wrong answer (for the input or the answer,
  // both a FAIL).
  std::int64_t ReadInteger(std::int64_t minimum, std::int64_t maximum) {
    // The usual case here, in the caller, since a validator makes millions
    // of calls: the integer at the cursor was parsed ahead, with the others
    // of its stretch of the block, and is in range. Every other case (none
    // parsed there, a blank first, a fault) is ReadIntegerElsewhere's.
    std::uint32_t next = aheadNext;
    if (aheadAt[next] == position + 1 || (aheadLoose[next] == position + 1 && !strict)) {
      std::int64_t value = aheadValue[next];
      if (value >= minimum && value <= maximum) {
        position = aheadEnd[next];
        aheadNext = next + 1;
        return value;
      }
    }
    return ReadIntegerElsewhere(minimum, maximum);
  }
  // A token (up to a blank or the end) of 1 to maxLength bytes; reads at
  // most maxLength + 1 of its bytes.
  std::string ReadWord(std::size_t maxLength);
  // A real number (ParseReal's syntax) in a token of at most maxLength bytes;
  // unlike ReadReal, which takes a token of any length, it quotes at most
  // QuoteLength bytes of one that is not a number.
  Real80 ReadBoundedReal(std::size_t maxLength);
  // Exactly one space, byte 32.
  void ExpectSpace() {
    // The usual case here, in the caller: a call per space was a tenth of a
    // validator's time.
    if (position < filled && buffer[position] == ' ') ++position;
    else ExpectSpaceElsewhere();
  }
  // The end of a line: LF or CR LF, or the end of the file (a last line
  // without its line end). Unless strict, spaces and tabs before it are
  // passed. A CR alone is not a line end.
  void ExpectLineEnd() {
    // A strict LF in the block here, as ExpectSpace's space.
    if (strict && position < filled && buffer[position] == '\n') ++position;
    else ExpectLineEndElsewhere();
  }
  // A table of integers, each from minimum to maximum: rows lines of
  // columns integers, one space between the integers of a line, each line
  // ended as ExpectLineEnd ends it (so rows of nothing are empty lines).
  // Each value goes to values, in order, when it is not null (it then
  // holds rows * columns of them). It reads what the loop
  //   for each row: for each column: { if (column > 0) ExpectSpace();
  //                                     v = ReadInteger(minimum, maximum); }
  //                 ExpectLineEnd();
  // reads, and ends a run it cannot go on with exactly as that loop would,
  // with the same message. On a strict stream, where the processor has
  // AVX-512, it checks 64 bytes at once, and computes no value where none
  // is kept and the digits alone put each in range: about twice as fast as
  // the loop then. Elsewhere it is the loop.
  void ReadIntegerRows(std::uint64_t rows, std::uint64_t columns, std::int64_t minimum, std::int64_t maximum,
                       std::int64_t* values = nullptr);
  // The end of the file; unless strict, blanks before it are passed.
  void ExpectEnd();
  // The rest of the current line, at most maxLength bytes, without its line
  // end (as ExpectLineEnd), which is passed.
  std::string ReadRestOfLine(std::size_t maxLength);
  // Ends the run as a FAIL naming the file when it could not be opened (the
  // input otherwise reads as empty).
  void RequireFile();

 private:
  // Loads the next block, or EndMarker once the file is used up. A read
  // that fails ends the run as a FAIL naming the file, whatever the role.
  void Refill();
  // ExpectSpace and ExpectLineEnd in every other case: at the block's end,
  // not strict, or a fault.
  void ExpectSpaceElsewhere();
  void ExpectLineEndElsewhere();
  std::int64_t ReadIntegerElsewhere(std::int64_t minimum, std::int64_t maximum);
  // The library's own units and its tests reach the fields through it
  // (streams/stream_internals.h).
  friend struct StreamAccess;

  std::intptr_t file;  // platform handle; valid while opened and not empty
  std::string name;    // exactly as given on the command line
  StreamRole role;
  bool opened;
  bool hasFile;               // false when it fell back to empty data
  bool sized;                 // a regular file: size known, bytes can be read again
  bool standardInput;         // reads standard input; name is only shown in comments
  std::uint64_t delivered;    // bytes read into buffer since Reopen
  std::uint64_t fileSize;     // measured once by Reopen (sized files only)
  std::uint64_t blockOffset;  // file offset of buffer[0]
  std::uint32_t position;     // index of the current byte; filled when the block is passed
  std::uint32_t filled;       // valid bytes; 1 when buffer holds EndMarker alone
  // An input validator's stream (see validator.h): strict, LF-only line
  // ends, a last line end required, and every fault names its line and
  // column. Lines are counted block by block as the blocks are passed.
  bool validated;
  unsigned char lastPassed;     // the last byte of the blocks passed
  std::uint64_t linesPassed;    // LFs in the blocks passed
  std::uint64_t lineStart;      // file offset where the line holding blockOffset starts
  // The LFs of buffer up to linesCountedTo, counted before the block is
  // passed by a reader that knew them, so that passing it counts the rest.
  std::uint32_t linesCountedTo;
  std::uint64_t linesAhead;
  std::uint64_t faultOffset;    // the first offending byte, marked by a reader
  bool faultMarked;
  // ReadInteger's window: 64 bytes of the block from windowStart, classified
  // once by vector, bit i for buffer[windowStart + i]. All bits set in
  // windowNumeric (as after a block is loaded) means none is classified.
  std::uint32_t windowStart;
  std::uint64_t windowNumeric;  // '0' to '9' and '-'
  std::uint64_t windowMinus;    // '-'
  // Integers parsed ahead, in order, from a stretch of the block that ends
  // before aheadLimit (where the processor can parse many at once; nothing
  // is parsed while aheadLimit is 0), aheadNext the one expected next. For
  // each: its first byte's index plus one, or 0 when ReadInteger must take
  // it the long way (not canonical, too long, or no token end after it);
  // the same for the first of the blanks before it that a read not strict
  // passes (the token's own when there are none); the index after it; its
  // value. An entry after the last has 0s and an end past any block. (Plus
  // one, so that a record still zero-filled matches no cursor.)
  std::uint32_t aheadNext;
  std::uint32_t aheadLimit;
  std::uint32_t aheadAt[detail::AheadEntries];
  std::uint32_t aheadLoose[detail::AheadEntries];
  std::uint32_t aheadEnd[detail::AheadEntries];
  std::int64_t aheadValue[detail::AheadEntries];
  // In the record's first page with the fields, so that a small file's
  // bytes (up to 1 KiB) land in the page its stream's start-up touches
  // anyway: three page faults fewer in every run. Reads into it at page
  // offsets from 0 to 3584 were measured equally fast; the alignment keeps
  // copies off odd offsets.
  alignas(1024) unsigned char buffer[detail::StreamBlockBytes];
};

// The three streams of a run, opened before the main routine runs.
extern InStream InputStream;
extern InStream OutputStream;
extern InStream AnswerStream;

}  // namespace judgekit
