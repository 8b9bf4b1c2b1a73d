# judgekit_add_checker(<name> <sources...>): a checker program built as the
# shipped ones are: linked with judgekit::judgekit, statically (a checker
# runs once per test, so start-up counts; JUDGEKIT_STATIC_CHECKERS turns it
# off), with warnings on, and optimised even when no build type is chosen.
option(JUDGEKIT_STATIC_CHECKERS "Link checkers made by judgekit_add_checker statically" ON)

function(judgekit_add_checker name)
  if(NOT ARGN)
    message(FATAL_ERROR "judgekit_add_checker(${name}): no sources")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE judgekit::judgekit)
  target_compile_options(${name} PRIVATE -Wall -Wextra $<$<CONFIG:>:-O2>)
  # A sanitizer build of judgekit's own tree cannot link statically.
  if(JUDGEKIT_STATIC_CHECKERS AND NOT JUDGEKIT_SANITIZE)
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
