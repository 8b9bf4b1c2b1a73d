# Licence files and manual pages for every install, and the Debian packages
# through CPack:
#   judgekit      linecheck, realcheck and tokencheck (with its settings
#                 programs) in every calling convention in /usr/bin (static:
#                 no run-time dependencies), manual pages
#   judgekit-dev  libjudgekit.a, the headers and the CMake package (with the
#                 choice objects of every convention, the interactors' too)
# tools/release.sh configures with -DJUDGEKIT_DEBIAN_LAYOUT=ON and
# CMAKE_INSTALL_PREFIX=/usr, then runs cpack -G DEB.

option(JUDGEKIT_DEBIAN_LAYOUT "Install Debian's copyright, changelog and lintian files instead of LICENSE" OFF)
set(JUDGEKIT_PACKAGE_MAINTAINER "The judgekit developers <maintainers@judgekit.invalid>"
    CACHE STRING "Maintainer field of the Debian packages (the default is a placeholder)")

# A page per checker with a page of its own in man/; every other program
# (the other conventions', tokencheck's settings programs) points to the page
# of the name before its first '-'.
set(judgekit_manual_pages)
foreach(checker IN LISTS JUDGEKIT_SHIPPED_CHECKERS)
  if(EXISTS ${PROJECT_SOURCE_DIR}/man/${checker}.1)
    list(APPEND judgekit_manual_pages ${PROJECT_SOURCE_DIR}/man/${checker}.1)
  endif()
endforeach()
foreach(checker IN LISTS JUDGEKIT_SHIPPED_CHECKERS)
  string(REGEX REPLACE "-.*" "" page ${checker})
  foreach(convention IN LISTS conventions)
    judgekit_program_name(${checker} ${convention} program)
    if(NOT program STREQUAL page)
      file(WRITE ${PROJECT_BINARY_DIR}/man/${program}.1 ".so man1/${page}.1\n")
      list(APPEND judgekit_manual_pages ${PROJECT_BINARY_DIR}/man/${program}.1)
    endif()
  endforeach()
endforeach()

if(NOT JUDGEKIT_DEBIAN_LAYOUT)
  install(FILES ${judgekit_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
  foreach(component IN ITEMS programs development)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/judgekit
            COMPONENT ${component})
  endforeach()
else()
  # Debian's machine-readable copyright file, from LICENSE itself: every line
  # indented by one blank, empty lines as " ." (Debian policy 12.5).
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
  string(REGEX REPLACE "\n$" "" license "${license}")
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " license "${license}")
  set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: judgekit

Files: *
Copyright: 2026 The judgekit developers
License: MIT
 ${license}
")
  file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "${copyright}")

  # A native package carries its changelog as changelog.gz. The date honours
  # SOURCE_DATE_EPOCH (release.sh sets it to the last commit's), and gzip -n
  # leaves out the name and time, so the same tree gives the same bytes.
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog
"judgekit (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${JUDGEKIT_PACKAGE_MAINTAINER}  ${date}
")
  find_program(JUDGEKIT_GZIP gzip REQUIRED)
  execute_process(COMMAND ${JUDGEKIT_GZIP} -9nc ${PROJECT_BINARY_DIR}/debian/changelog
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
  # Debian ships manual pages compressed the same way.
  foreach(page IN LISTS judgekit_manual_pages)
    get_filename_component(name ${page} NAME)
    execute_process(COMMAND ${JUDGEKIT_GZIP} -9nc ${page}
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${PROJECT_BINARY_DIR}/debian/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT programs)
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${judgekit_manual_pages})

  set(components programs development)
  set(packages judgekit judgekit-dev)
  foreach(component package IN ZIP_LISTS components packages)
    install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  endforeach()

  # The checkers are static on purpose: they start fast and run in any judge's
  # sandbox without its libraries.
  set(overrides "# Static on purpose: a checker starts fast and runs in any sandbox.\n")
  foreach(program IN LISTS JUDGEKIT_SHIPPED_PROGRAMS)
    string(APPEND overrides "judgekit: statically-linked-binary [usr/bin/${program}]\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/debian/lintian-overrides "${overrides}")
  install(FILES ${PROJECT_BINARY_DIR}/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME judgekit COMPONENT programs)
endif()

set(CPACK_PACKAGE_NAME judgekit)
set(CPACK_PACKAGE_VENDOR "The judgekit developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description starts with its own synopsis. CPack puts
# CPACK_PACKAGE_DESCRIPTION_SUMMARY before it unless the summary is CPack's
# own default, which is therefore what it is set to.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "${JUDGEKIT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL programs development)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${JUDGEKIT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture of the target, not of the machine that packs (cross builds).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME judgekit)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "answer checkers for programming-contest judges
linecheck compares a contestant's output with the jury's answer line by line,
ignoring spaces at line ends and blank lines at the end; realcheck compares
one real number with an absolute tolerance in exact 80-bit arithmetic;
tokencheck compares token by token, as the problem package format's default
output validator does, with named programs for the usual settings. All take
the judge's usual input, output and answer files, report the verdict on
standard output, in a plain or XML report file and in their exit code, and
are linked statically, so they need no libraries at run time.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME judgekit-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "library for writing answer checkers for programming-contest judges
The static library libjudgekit.a, its C++20 headers and its CMake package
(find_package(judgekit) and the target judgekit::judgekit). A checker reads
the judge's files through its streams, compares reals in exact 80-bit
arithmetic and ends with a verdict that is reported the way the judge
expects. An interactor talks with the solution through the same streams and
is built as a problem package interactive or multi-pass validator and as a
CMS Communication manager (judgekit_add_interactor).")

include(CPack)
