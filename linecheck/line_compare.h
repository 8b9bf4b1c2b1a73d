// linecheck's main routine: the output against the answer, line by line.
#pragma once

namespace linecheck {

// Compares OutputStream with AnswerStream and ends the run through Finish.
[[noreturn]] void CompareLines();

// Whether vectors wider than the baseline's may be used where the processor
// has them (AVX2 on x86-64); tests clear it to check the baseline code too.
extern bool WideVectorsAllowed;
// Whether the AVX-512 pass over packed lines may be used where the processor
// has it (with WideVectorsAllowed); tests clear it to check the AVX2 code too.
extern bool Avx512Allowed;

}  // namespace linecheck
