// The one seam between the library and the operating system. Each platform
// implements it in files of its own, chosen by the build; tests substitute a
// recording implementation of the process and console half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace judgekit::platform {

// ---- Files read by the streams --------------------------------------------
struct InputFile {
  std::intptr_t handle;
  bool sized;          // a regular file whose size was measured
  std::uint64_t size;  // valid when sized
};
// Opens an existing file for reading only. False for a missing file, a
// directory, or anything that cannot be opened or measured.
bool OpenInputFile(const std::string& name, InputFile& file);
// One read of at most capacity bytes at the file's current offset. Returns
// the bytes read; 0 at the end of the file or on any error.
std::size_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity);
// Reads exactly length bytes at offset without moving the current offset.
bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer,
                     std::size_t length);
void CloseInputFile(std::intptr_t handle);

// ---- The report file --------------------------------------------------------
// Created or truncated, write-only; every call reports success.
bool CreateReportFile(const std::string& name, std::intptr_t& handle);
bool WriteReportFile(std::intptr_t handle, const char* data, std::size_t length);
bool CloseReportFile(std::intptr_t handle);

// ---- Process and console ----------------------------------------------------
// First thing a checker process does: remembers the arguments and makes the
// standard handles safe to use.
void InitProcess(int argc, char** argv);
// Number of arguments, the program's own name not counted.
int ArgumentCount();
// Argument i, 1 <= i <= ArgumentCount().
std::string Argument(int index);

// Standard output, as bytes; errors are ignored. May buffer.
void WriteStandardOutput(std::string_view bytes);
// Console character attribute; buffered output goes out before the change.
void SetConsoleAttribute(std::uint16_t attribute);
void SoundTone(unsigned frequency, unsigned milliseconds);
// The decimal separator of the user's numeric locale, when it is one byte;
// '.' otherwise.
char LocaleDecimalSeparator();
// Delivers buffered standard output and ends the process.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace judgekit::platform
