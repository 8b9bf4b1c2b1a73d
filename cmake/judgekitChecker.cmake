# judgekit_add_checker(<name> [LIBRARY <judgekit variant>] <sources or targets...>
#                      [CONVENTIONS <conventions...>])
# A checker's programs, one per calling convention: <name> (classic),
# <name>-package (the problem package format) and <name>-cms; the list and
# the names come from cmake/conventions.txt, carried by the judgekit target
# so that an installed judgekit knows them too. The sources are compiled
# once, into the object library <name>_objects, and linked into every
# program beside the convention's choice object. Targets among the arguments
# (a checker's comparison unit) are compiled into those objects with it.
# CONVENTIONS keeps only some programs (a benchmark needs the classic one).
# Every program is linked with judgekit::judgekit (or LIBRARY), statically (a
# checker runs once per test, so start-up counts; JUDGEKIT_STATIC_CHECKERS
# turns it off), with warnings on, and optimised even when no build type is
# chosen.
option(JUDGEKIT_STATIC_CHECKERS "Link the checker programs statically (faster start-up)" ON)

# judgekit_conventions(<variable> [INTERACTIONS]): the calling conventions, in
# order; with INTERACTIONS, those with interaction (cmake/conventions.txt's
# interactor lines).
function(judgekit_conventions variable)
  if(ARGV1 STREQUAL "INTERACTIONS")
    get_target_property(entries judgekit::judgekit JUDGEKIT_INTERACTIONS)
  else()
    get_target_property(entries judgekit::judgekit JUDGEKIT_CONVENTIONS)
  endif()
  set(conventions)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE " .*" "" convention "${entry}")
    list(APPEND conventions ${convention})
  endforeach()
  set(${variable} ${conventions} PARENT_SCOPE)
endfunction()

# judgekit_program_name(<checker> <convention> <variable>): the name of the
# checker's program in the convention.
function(judgekit_program_name checker convention variable)
  get_target_property(entries judgekit::judgekit JUDGEKIT_CONVENTIONS)
  get_target_property(interactions judgekit::judgekit JUDGEKIT_INTERACTIONS)
  foreach(entry IN LISTS entries interactions)
    if(entry MATCHES "^([^ ]+) *([^ ]*)$" AND CMAKE_MATCH_1 STREQUAL convention)
      set(${variable} ${checker}${CMAKE_MATCH_2} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "judgekit: unknown calling convention '${convention}'")
endfunction()

function(judgekit_add_checker name)
  cmake_parse_arguments(ARG "INTERACTOR" "LIBRARY" "CONVENTIONS" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "judgekit_add_checker(${name}): no sources")
  endif()
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY judgekit::judgekit)
  endif()
  if(NOT ARG_CONVENTIONS AND ARG_INTERACTOR)
    judgekit_conventions(ARG_CONVENTIONS INTERACTIONS)
  elseif(NOT ARG_CONVENTIONS)
    judgekit_conventions(ARG_CONVENTIONS)
  endif()
  set(sources)
  set(units)
  foreach(item IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(TARGET ${item})
      list(APPEND units ${item})
    else()
      list(APPEND sources ${item})
    endif()
  endforeach()
  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PRIVATE ${units} ${ARG_LIBRARY})
  target_compile_options(${name}_objects PRIVATE -Wall -Wextra $<$<BOOL:${JUDGEKIT_WERROR}>:-Werror>
                         $<$<CONFIG:>:-O2>)
  # The library's placing of large zeroed buffers, for the checker's own
  # (judgekit/CMakeLists.txt); only where judgekit is built in the same tree,
  # and only for C++, the language it was found to work for.
  get_target_property(layout judgekit::judgekit JUDGEKIT_DATA_LAYOUT)
  if(layout)
    target_compile_options(${name}_objects PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${layout}>")
  endif()
  foreach(convention IN LISTS ARG_CONVENTIONS)
    judgekit_program_name(${name} ${convention} program)
    add_executable(${program} $<TARGET_OBJECTS:${name}_objects>)
    set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
    # The classic convention is the library's default and needs no object.
    if(NOT convention STREQUAL "classic")
      target_link_libraries(${program} PRIVATE judgekit::convention_${convention})
    endif()
    target_link_libraries(${program} PRIVATE ${ARG_LIBRARY})
    # A sanitizer build of judgekit's own tree cannot link statically.
    if(JUDGEKIT_STATIC_CHECKERS AND NOT JUDGEKIT_SANITIZE)
      target_link_options(${program} PRIVATE -static)
    endif()
  endforeach()
endfunction()

# judgekit_add_interactor(<name> [LIBRARY <judgekit variant>] <sources or targets...>)
# An interactor's programs, one per convention with interaction: <name>-package
# (the problem package format's interactive and multi-pass validator) and
# <name>-cms (a CMS Communication manager); the list and the names come from
# cmake/conventions.txt. Otherwise as judgekit_add_checker.
function(judgekit_add_interactor name)
  judgekit_add_checker(${name} INTERACTOR ${ARGN})
endfunction()

# judgekit_add_validator(<name> [LIBRARY <judgekit variant>] <sources or targets...>)
# An input validator's programs (see judgekit/validator.h), made as a
# checker's are, in the conventions cmake/conventions.txt lists for
# validators: <name> (the common form: exit 0 valid) and <name>-package (the
# problem package format: exit 42 valid, 43 invalid).
function(judgekit_add_validator name)
  get_target_property(conventions judgekit::judgekit JUDGEKIT_VALIDATOR_CONVENTIONS)
  judgekit_add_checker(${name} ${ARGN} CONVENTIONS ${conventions})
endfunction()
