// Stream operations the library, linecheck and the tests use, but a checker
// author has no need of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "judgekit/in_stream.h"
#include "platform/platform.h"

namespace judgekit {

// Bytes read per platform call.
inline constexpr std::uint32_t BlockSize = detail::StreamBlockBytes;

// Whether a long run skipped by the streams, and a validator's line ends,
// may take the AVX2 loops where the processor has them; tests clear it to
// run the portable ones.
extern bool WideRunsAllowed;

// A byte's place for a validator's messages, both counted from 1; the
// column counts bytes.
struct StreamPlace {
  std::uint64_t line;
  std::uint64_t column;
};

// The one way into an InStream's fields from outside its own operations: the
// operations below, linecheck's queries and the tests.
struct StreamAccess {
  static bool Opened(const InStream& stream) { return stream.opened; }
  // False when the stream fell back to empty data, or was closed.
  static bool HasFile(const InStream& stream) { return stream.hasFile; }
  // A regular file: its size is known and its bytes can be read again.
  static bool Sized(const InStream& stream) { return stream.sized; }
  static StreamRole Role(const InStream& stream) { return stream.role; }
  static const std::string& Name(const InStream& stream) { return stream.name; }
  // Bytes read into the buffer since the stream was last opened.
  static std::uint64_t Delivered(const InStream& stream) { return stream.delivered; }
  // The platform handle, for tests that put another in its place.
  static std::intptr_t& File(InStream& stream) { return stream.file; }
  // Frees the name's memory (ShutDown).
  static void ReleaseName(InStream& stream) { std::string().swap(stream.name); }

  // The bodies of Reopen, OpenStandardInput, StreamFileIdentity and ReadBack.
  static void Reopen(InStream& stream);
  static void OpenStandardInput(InStream& stream, std::string_view name, StreamRole role);
  static bool FileIdentity(const InStream& stream, platform::FileIdentity& identity);
  static bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, char* out);
  // Binds the stream to no file at all: empty data, shown as name (a
  // convention that has no such file, as CMS's managers have no answer).
  static void OpenEmpty(InStream& stream, std::string_view name, StreamRole role);
  // Empty data from where the stream is on: EndMarker alone.
  static void BecomeEmpty(InStream& stream);

  // Makes a stream just opened an input validator's: strict, its places
  // counted (before its first block is left behind).
  static void MakeValidated(InStream& stream);
  static bool Validated(const InStream& stream) { return stream.validated; }
  // True once the file is used up, not merely at a byte 26 of its own.
  static bool Exhausted(const InStream& stream) { return stream.blockOffset == stream.delivered; }
  // The last byte before the cursor, once the file is used up (0 for an empty file).
  static unsigned char LastPassed(const InStream& stream) { return stream.lastPassed; }
  // The first offending byte of the fault about to be raised; a fault with
  // none marked is placed at the cursor.
  static void MarkFault(InStream& stream, std::uint64_t offset) {
    stream.faultOffset = offset;
    stream.faultMarked = true;
  }
  // Classifies ReadInteger's window of 64 bytes from the cursor, which the
  // block must hold, with sixteen before it.
  static void ClassifyWindow(InStream& stream);
  // Nothing parsed ahead: the block's bytes are about to change.
  static void ForgetAhead(InStream& stream);
  // Counts the line ends of the block about to be left behind.
  static void PassBlock(InStream& stream);
  // A validator's stream: of the block's bytes from what PassBlock would
  // count next up to to, those up to from hold LFs to count, and the rest
  // lines LFs, known to the caller; PassBlock counts after to. Nothing for
  // any other stream, which no block's passing counts.
  static void CountLinesAhead(InStream& stream, std::uint32_t from, std::uint32_t to, std::uint64_t lines);
  // The line and column of a byte at or before the cursor, in its block or
  // in the token reaching into it.
  static StreamPlace Place(const InStream& stream, std::uint64_t offset);
};

// Opens the stream's file again and loads its first block, or falls back to
// empty data; for the output and the answer a missing file ends the run, and
// a resource or I/O failure ends it for every stream.
inline void Reopen(InStream& stream) { StreamAccess::Reopen(stream); }

// Binds the stream to standard input, shown as name in comments, and loads
// its first block; standard input that is no pipe or file ends the run as a
// FAIL, whatever the role.
inline void OpenStandardInput(InStream& stream, std::string_view name, StreamRole role) {
  StreamAccess::OpenStandardInput(stream, name, role);
}

// The identity of the file the stream reads; false when it reads none (not
// opened, or fallen back to empty data) or the file has none.
inline bool StreamFileIdentity(const InStream& stream, platform::FileIdentity& identity) {
  return StreamAccess::FileIdentity(stream, identity);
}

// Opens a file the run writes (the report, a feedback file), to be written
// from its start and closed with CloseWrittenFile, unless it is one of the
// files the streams read or the command line names for reading
// (ThisRun().namesRead, standard input), opened yet or not, by the same name
// or through a link: writing it would destroy it. Checked on the open file,
// not on its name, so that no link or rename made in between can slip past;
// nothing is written or cut until it has passed. False, with the file
// closed, when the file cannot be had.
bool OpenWrittenFile(const std::string& name, std::intptr_t& handle);

// The same, but nothing is cut: what is written goes after what the file
// holds (a feedback file kept from an earlier pass).
bool OpenAppendedFile(const std::string& name, std::intptr_t& handle);

// Cuts what a written file held beyond the bytes written now (an earlier
// run's longer text) and closes it. False when either fails.
bool CloseWrittenFile(std::intptr_t handle);

// Appends length bytes read at a file offset already passed to out, without
// moving the stream; only for sized streams. False when the platform cannot.
bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, std::string& out);
// The same into length bytes at out.
inline bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, char* out) {
  return StreamAccess::ReadBack(stream, offset, length, out);
}

}  // namespace judgekit
