// Verdicts, and how a run reports one and ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace judgekit {

// A plain code rather than an enum: any byte may reach Finish, and codes
// outside the five below are themselves reported as a checker fault.
using Verdict = std::uint8_t;
inline constexpr Verdict VerdictOk = 0;
inline constexpr Verdict VerdictWrongAnswer = 1;
inline constexpr Verdict VerdictPresentationError = 2;
inline constexpr Verdict VerdictFail = 3;
inline constexpr Verdict VerdictTrailingData = 4;

// Console character attributes (foreground bits only; background black).
inline constexpr std::uint16_t AttributeGrey = 7;
inline constexpr std::uint16_t AttributeLightGreen = 10;
inline constexpr std::uint16_t AttributeLightCyan = 11;
inline constexpr std::uint16_t AttributeLightRed = 12;

// Ends the run with a verdict and a one-line comment: an accepted output
// with more than blanks left becomes VerdictTrailingData; then the verdict
// word and comment on the console or in the report file, and the exit code
// (console mode: the verdict's code; report mode: 0, or 3 for a FAIL). A
// code above VerdictTrailingData is itself a FAIL; a report that cannot be
// written ends as a console FAIL "Can not write to Result file".
[[noreturn]] void Finish(Verdict verdict, std::string_view comment);

// Ends the run with a score between 0 and 1 (a partial verdict) and a
// comment, as the program's calling convention delivers one: the classic
// one accepts a score of 1 and gives any other as a wrong answer that
// quotes it. No test for trailing data is made: the checker has read what
// it scored. A score outside [0, 1], or not a number, is a FAIL.
[[noreturn]] void FinishWithScore(double score, std::string_view comment);

// The console's character attribute (colours on Windows; nothing elsewhere).
void SetTextColour(std::uint16_t attribute);
// Text on standard output in a colour, then grey again; console mode only.
void PrintColoured(std::uint16_t attribute, std::string_view text);

}  // namespace judgekit
