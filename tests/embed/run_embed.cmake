# Configures and builds the parent project in this folder, which embeds
# judgekit, then runs its checker on the bundled linecheck example:
#   cmake -DJUDGEKIT_ROOT=<judgekit tree> -DWORK_DIR=<fresh build dir>
#         [-DBUILD_TYPE=<type>] [-DGENERATOR=<generator>] [-DCXX_COMPILER=<c++>]
#         -P run_embed.cmake
# Without BUILD_TYPE the parent is configured with no build type at all.
cmake_minimum_required(VERSION 3.25)
foreach(required JUDGEKIT_ROOT WORK_DIR)
  if(NOT ${required})
    message(FATAL_ERROR "run_embed.cmake needs -D${required}=...")
  endif()
endforeach()

function(run_step description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${description} failed (${status}):\n${output}")
  endif()
endfunction()

# A default from the environment would hide what the parent was given.
unset(ENV{CMAKE_BUILD_TYPE})
file(REMOVE_RECURSE ${WORK_DIR})
set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}
    -DJUDGEKIT_ROOT=${JUDGEKIT_ROOT} "-DEXPECTED_BUILD_TYPE=${BUILD_TYPE}")
if(BUILD_TYPE)
  list(APPEND configure -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(GENERATOR)
  list(APPEND configure -G ${GENERATOR})
endif()
if(CXX_COMPILER)
  list(APPEND configure -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
run_step("configuring the parent project" ${configure})
run_step("building the parent project" ${CMAKE_COMMAND} --build ${WORK_DIR} --parallel 2)

# The token checker on the linecheck example: the same tokens are accepted
# (exit code 0), a changed one is a wrong answer (exit code 1).
set(example ${JUDGEKIT_ROOT}/examples/linecheck)
foreach(case "output.txt;0;ok " "output-wrong.txt;1;wrong answer ")
  list(GET case 0 output)
  list(GET case 1 expected_code)
  list(GET case 2 expected_word)
  execute_process(COMMAND ${WORK_DIR}/token_checker ${example}/input.txt ${example}/${output} ${example}/answer.txt
                  RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  string(FIND "${stdout}" "${expected_word}" at)
  if(NOT code STREQUAL expected_code OR NOT at EQUAL 0)
    message(FATAL_ERROR "token_checker on ${output}: exit code ${code}, expected ${expected_code}; "
                        "output '${stdout}' should start with '${expected_word}'; errors '${stderr}'")
  endif()
  string(STRIP "${stdout}" stdout)
  message(STATUS "token_checker on ${output}: exit code ${code}, ${stdout}")
endforeach()
