// Stream operations the library, linecheck and the tests use, but a checker
// author has no need of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "judgekit/in_stream.h"
#include "platform/platform.h"

namespace judgekit {

// Opens the stream's file again and loads its first block, or falls back to
// empty data; for the output and the answer a missing file ends the run, and
// a resource or I/O failure ends it for every stream.
void Reopen(InStream& stream);

// Binds the stream to standard input, shown as name in comments, and loads
// its first block; standard input that is no pipe or file ends the run as a
// FAIL, whatever the role.
void OpenStandardInput(InStream& stream, std::string_view name, StreamRole role);

// The identity of the file the stream reads; false when it reads none (not
// opened, or fallen back to empty data) or the file has none.
bool StreamFileIdentity(const InStream& stream, platform::FileIdentity& identity);

// Opens a file the run writes (the report, a feedback file) and empties it,
// unless it is one of the files the streams read (by the same name or
// through a link), which writing it would destroy. Checked on the open file,
// not on its name, so that no link or rename made in between can slip past;
// nothing is cut until it has passed. False, with the file closed, when the
// file cannot be had.
bool OpenWrittenFile(const std::string& name, std::intptr_t& handle);

// Appends length bytes read at a file offset already passed to out, without
// moving the stream; only for sized streams. False when the platform cannot.
bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, std::string& out);
// The same into length bytes at out.
bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, char* out);

}  // namespace judgekit
