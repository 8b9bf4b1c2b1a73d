# judgekit_add_checker(<name> <sources...>): a checker's programs, one per
# calling convention, built as the shipped ones are: linked with
# judgekit::judgekit, statically (a checker runs once per test, so start-up
# counts; JUDGEKIT_STATIC_CHECKERS turns it off), with warnings on, and
# optimised even when no build type is chosen.
option(JUDGEKIT_STATIC_CHECKERS "Link checkers made by judgekit_add_checker statically" ON)

function(judgekit_add_checker name)
  if(NOT ARGN)
    message(FATAL_ERROR "judgekit_add_checker(${name}): no sources")
  endif()
  # One program per calling convention: <name> (classic), <name>-package
  # (the problem package format) and <name>-cms.
  foreach(convention IN ITEMS classic package cms)
    set(program ${name}-${convention})
    if(convention STREQUAL "classic")
      set(program ${name})
    endif()
    add_executable(${program} ${ARGN})
    target_link_libraries(${program} PRIVATE judgekit::judgekit)
    if(NOT convention STREQUAL "classic")
      target_link_libraries(${program} PRIVATE judgekit::convention_${convention})
    endif()
    target_compile_options(${program} PRIVATE -Wall -Wextra $<$<CONFIG:>:-O2>)
    # A sanitizer build of judgekit's own tree cannot link statically.
    if(JUDGEKIT_STATIC_CHECKERS AND NOT JUDGEKIT_SANITIZE)
      target_link_options(${program} PRIVATE -static)
    endif()
  endforeach()
endfunction()
