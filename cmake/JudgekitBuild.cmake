# Shared build settings: warnings, sanitizers, and how the library is assembled
# from its platform-neutral core plus one platform's files.

if(WIN32)
  set(JUDGEKIT_PLATFORM windows)
else()
  set(JUDGEKIT_PLATFORM posix)
endif()

if(JUDGEKIT_BUILD_FUZZERS)
  # Coverage for libFuzzer in everything the targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(JUDGEKIT_SANITIZE)
  add_compile_options(-fsanitize=${JUDGEKIT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${JUDGEKIT_SANITIZE})
endif()

# Our own code only; third-party headers come in as system includes.
function(judgekit_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

set(JUDGEKIT_LIB_DIR ${PROJECT_SOURCE_DIR}/judgekit)

# The Real80 backend: the x87 unit where long double is its format, the
# integer backend everywhere else or when forced.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <cfloat>
  #if !(defined(__i386__) || defined(__x86_64__)) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
  #error no x87 long double
  #endif
  int main() { return 0; }" JUDGEKIT_HAS_X87_LONG_DOUBLE)
set(JUDGEKIT_REAL80_X87_SOURCES ${JUDGEKIT_LIB_DIR}/src/real80_x87.cpp)
set(JUDGEKIT_REAL80_SOFTWARE_SOURCES ${JUDGEKIT_LIB_DIR}/src/real80_software.cpp ${JUDGEKIT_LIB_DIR}/src/softfloat80.cpp)
if(JUDGEKIT_HAS_X87_LONG_DOUBLE AND NOT JUDGEKIT_SOFTWARE_REAL80)
  set(JUDGEKIT_REAL80_BACKEND x87)
else()
  set(JUDGEKIT_REAL80_BACKEND software)
endif()
message(STATUS "judgekit: Real80 backend ${JUDGEKIT_REAL80_BACKEND}")
set(JUDGEKIT_CORE_SOURCES
  ${JUDGEKIT_LIB_DIR}/src/verdicts.cpp
  ${JUDGEKIT_LIB_DIR}/src/in_stream.cpp
  ${JUDGEKIT_LIB_DIR}/src/start_up.cpp
  ${JUDGEKIT_LIB_DIR}/src/command_line.cpp
  ${JUDGEKIT_LIB_DIR}/src/real_reading.cpp
  ${JUDGEKIT_LIB_DIR}/src/real_printing.cpp)
# Per platform, two halves: files, report file and locale, which tests use
# as they are; and console, standard output, arguments and exit, which tests
# replace with a recording platform.
if(JUDGEKIT_PLATFORM STREQUAL "windows")
  set(JUDGEKIT_FILE_SOURCES
    ${JUDGEKIT_LIB_DIR}/src/windows/files.cpp
    ${JUDGEKIT_LIB_DIR}/src/windows/locale.cpp)
  set(JUDGEKIT_PROCESS_SOURCES
    ${JUDGEKIT_LIB_DIR}/src/windows/console.cpp
    ${JUDGEKIT_LIB_DIR}/src/windows/process.cpp)
else()
  set(JUDGEKIT_FILE_SOURCES
    ${JUDGEKIT_LIB_DIR}/src/posix/files.cpp
    ${JUDGEKIT_LIB_DIR}/src/posix/locale.cpp)
  set(JUDGEKIT_PROCESS_SOURCES
    ${JUDGEKIT_LIB_DIR}/src/posix/console.cpp
    ${JUDGEKIT_LIB_DIR}/src/posix/process.cpp)
endif()

# judgekit_add_library(<name> SOURCES <platform files...> [BLOCK_SIZE <bytes>]
#                      [REAL80 x87|software])
function(judgekit_add_library name)
  cmake_parse_arguments(ARG "" "BLOCK_SIZE;REAL80" "SOURCES" ${ARGN})
  if(NOT ARG_REAL80)
    set(ARG_REAL80 ${JUDGEKIT_REAL80_BACKEND})
  endif()
  if(ARG_REAL80 STREQUAL "x87")
    set(real80_sources ${JUDGEKIT_REAL80_X87_SOURCES})
  else()
    set(real80_sources ${JUDGEKIT_REAL80_SOFTWARE_SOURCES})
  endif()
  add_library(${name} STATIC ${JUDGEKIT_CORE_SOURCES} ${real80_sources} ${ARG_SOURCES})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${JUDGEKIT_LIB_DIR}/include> $<INSTALL_INTERFACE:include>
    PRIVATE ${JUDGEKIT_LIB_DIR}/src)
  target_compile_features(${name} PUBLIC cxx_std_20)
  judgekit_set_warnings(${name})
  if(ARG_REAL80 STREQUAL "software")
    target_compile_definitions(${name} PUBLIC JUDGEKIT_REAL80_SOFTWARE=1)
  endif()
  if(ARG_BLOCK_SIZE)
    target_compile_definitions(${name} PUBLIC JUDGEKIT_BLOCK_SIZE=${ARG_BLOCK_SIZE})
  endif()
endfunction()

# A checker program: its own sources on top of the library.
# judgekit_add_program(<name> [LIBRARY <judgekit variant>] <sources...>)
function(judgekit_add_program name)
  cmake_parse_arguments(ARG "" "LIBRARY" "" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY judgekit::judgekit)
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
  judgekit_set_warnings(${name})
  if(JUDGEKIT_STATIC_PROGRAMS AND NOT JUDGEKIT_SANITIZE)
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
