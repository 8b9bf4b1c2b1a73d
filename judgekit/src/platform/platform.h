// The one seam between the library and the operating system. Each platform
// implements the raw calls below in files of its own (posix/, windows/: the
// same files with the same jobs), chosen by the build; standard_output.cpp
// is the portable part on top of them. Tests substitute a recording
// implementation of the console and process half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace judgekit::platform {

// ---- files.cpp: files read by the streams, and the report file --------------
struct InputFile {
  std::intptr_t handle;
  bool sized;          // a regular file whose size was measured
  std::uint64_t size;  // valid when sized
};
enum class OpenOutcome : std::uint8_t {
  Opened,
  // Missing, a directory, a bad name, not readable by permission: the
  // caller's own fallback applies. Unknown errors count here too.
  NotFound,
  // The process or the system out of descriptors or memory, or an I/O
  // error: the file may well be there, so no fallback is sound.
  Failed,
};
// Opens an existing file for reading only. With waitForWriter false, a FIFO
// that has no writer opens at once (and reads as empty) instead of blocking
// the open until a writer comes; reads block as usual either way.
OpenOutcome OpenInputFile(const std::string& name, bool waitForWriter, InputFile& file);
// One read of at most capacity bytes at the file's current offset. Returns
// the bytes read, 0 at the end of the data, or -1 when the read failed.
std::ptrdiff_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity);
// Reads exactly length bytes at offset without moving the current offset.
bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer, std::size_t length);
void CloseInputFile(std::intptr_t handle);
// Standard input as an input file of its own (closing it leaves standard
// input open): a pipe or FIFO unsized, a regular file sized and read from
// its start like a named one. A terminal, a device or a closed standard
// input is NotFound: no checker may wait on a keyboard.
OpenOutcome OpenStandardInput(InputFile& file);

// Which file an open handle reaches, whatever name or link led to it.
struct FileIdentity {
  std::uint64_t device;  // device (POSIX) or volume serial number (Windows)
  std::uint64_t index;   // inode (POSIX) or file index (Windows)
  bool operator==(const FileIdentity&) const = default;
};
// For input and report handles alike; false when the system gives the file
// no identity (on Windows anything but a disk file).
bool IdentifyFile(std::intptr_t handle, FileIdentity& identity);
// The identity of the file a name reaches (links followed), without opening
// it for reading, so that a FIFO is not waited on; false when there is none.
bool IdentifyNamedFile(const std::string& name, FileIdentity& identity);
// The identity of the file standard input reads; false when it has none.
bool IdentifyStandardInput(FileIdentity& identity);
// Whether a byte separates directories in a path: '/' everywhere, '\\' too
// on Windows.
bool IsPathSeparator(char byte);

// Opens the report write-only, created if missing, with its contents kept
// (written over from the start, cut by EndReportFile): the caller first makes
// sure it is no file the run reads. Never waits: a FIFO without a reader fails at once. While the handle is open no other run can write the file; one
// that has it open already makes this call fail. Each call returns whether it
// succeeded.
bool OpenReportFile(const std::string& name, std::intptr_t& handle);
// Ends an open report at its write position, once it is written: what an
// earlier run left beyond that is cut. Cut after the writing, not emptied
// before it: emptying a file that is written again costs a file system much
// more (ext4 flushes it at its close). A file without a length (a device, a
// FIFO) is left alone.
bool EndReportFile(std::intptr_t handle);
bool WriteReportFile(std::intptr_t handle, const char* data, std::size_t length);
bool CloseReportFile(std::intptr_t handle);
// Moves an open report's write position to its end, so that what follows is
// appended (a feedback file kept from an earlier pass).
bool MoveReportFileToEnd(std::intptr_t handle);

// ---- solution_pipe.cpp: the stream an interactor writes to the solution ------
enum class WriteOutcome : std::uint8_t {
  Written,
  // The reading end is closed (POSIX EPIPE; Windows ERROR_NO_DATA,
  // ERROR_BROKEN_PIPE or ERROR_PIPE_NOT_CONNECTED): the solution has quit
  // or closed its input. SIGPIPE
  // is ignored (InitProcess), so this is an outcome, not a signal.
  ReaderGone,
  Failed,
};
// Standard output as a raw handle for WriteToPipe, bypassing the buffer of
// standard_output.cpp.
std::intptr_t StandardOutputHandle();
// Opens a FIFO (or file) by name for writing; with a FIFO the open waits
// until the other side opens it for reading. False when it cannot be opened.
bool OpenWriteEnd(const std::string& name, std::intptr_t& handle);
// Hands all length bytes to the handle, waiting while a pipe is full.
WriteOutcome WriteToPipe(std::intptr_t handle, const char* data, std::size_t length);

// ---- locale.cpp ---------------------------------------------------------------
// The decimal separator of the user's numeric locale, when it is one byte;
// '.' otherwise.
char LocaleDecimalSeparator();

// ---- processor.cpp ----------------------------------------------------------------
// Whether the processor, and the system, let the program use AVX2, and
// POPCNT, which the AVX2 instances are compiled for too (false off x86-64). Where the C library keeps what it found at its own start-up,
// read there: asking the processor again (cpuid, a constructor of the
// compiler's run-time) costs microseconds an instruction under
// virtualisation, and a checker's start-up counts.
bool ProcessorHasAvx2();
// Whether it also lets the program use the AVX-512 the *_avx512 instances
// are compiled for: F, BW, VL, VBMI, VBMI2, and BMI2.
bool ProcessorHasAvx512();

// ---- decimal_separator.cpp (portable) -------------------------------------------
// The separator a locale gives as length bytes of text: the byte itself when
// it is exactly one byte and not zero, '.' for anything else.
char SeparatorOrFullStop(const char* text, std::size_t length);

// ---- console.cpp: standard output as raw bytes, attribute, tone -------------
// True when standard output is a terminal or console, which gets each piece
// at once; anything else is buffered by standard_output.cpp.
bool StandardOutputIsInteractive();
// Hands all length bytes to standard output; false when they cannot all go.
bool WriteStandardOutputRaw(const char* data, std::size_t length);
// Hands all length bytes to standard error, unbuffered; false when they
// cannot all go.
bool WriteStandardErrorRaw(const char* data, std::size_t length);
// Console character attribute. Where attributes exist, buffered output must
// go out first (FlushStandardOutput) so each colour covers its own text.
void SetConsoleAttribute(std::uint16_t attribute);
void SoundTone(unsigned frequency, unsigned milliseconds);

// ---- process.cpp ----------------------------------------------------------------
// First thing a checker process does: remembers the arguments and makes the
// standard handles safe to use.
void InitProcess(int argc, char** argv);
// Number of arguments, the program's own name not counted.
int ArgumentCount();
// Argument i, 1 <= i <= ArgumentCount().
std::string Argument(int index);
// Ends the process at once with the exit code; nothing is flushed.
[[noreturn]] void ExitImmediately(int exitCode);

// ---- standard_output.cpp (portable) ---------------------------------------------
// Standard output, as bytes; errors are ignored. Buffered unless interactive.
void WriteStandardOutput(std::string_view bytes);
// Hands everything buffered for standard output to the system.
void FlushStandardOutput();
// Flushes, then tells whether every byte written to standard output so far
// reached the system.
bool StandardOutputDelivered();
// Delivers buffered standard output and ends the process.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace judgekit::platform
