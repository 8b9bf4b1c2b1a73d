// Stream operations the library, linecheck and the tests use, but a checker
// author has no need of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "judgekit/in_stream.h"

namespace judgekit {

// Opens the stream's file again and loads its first block, or falls back to
// empty data; for the output and the answer a missing file ends the run.
void Reopen(InStream& stream);

// Appends length bytes read at a file offset already passed to out, without
// moving the stream; only for sized streams. False when the platform cannot.
bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, std::string& out);
// The same into length bytes at out.
bool ReadBack(InStream& stream, std::uint64_t offset, std::size_t length, char* out);

}  // namespace judgekit
