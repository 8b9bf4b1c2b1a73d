// Whether long double is the x87 80-bit extended format, from the compiler's
// own macros: the one test the build's configure check, the x87 backend and
// the single header all make (it is plain preprocessor code, so CMake's check
// and tools/amalgamate.py include it as it is).
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && \
    __LDBL_MAX_EXP__ == 16384
#define JUDGEKIT_X87_LONG_DOUBLE 1
#else
#define JUDGEKIT_X87_LONG_DOUBLE 0
#endif
