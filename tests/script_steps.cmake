# SPDX-License-Identifier: MIT
# Steps shared by the tests that run as CMake scripts (package_test.cmake,
# subproject_test.cmake). TEST_NAME names the test in its messages; failures collects what went
# wrong, for the script to report at its end.

# Runs a command that must succeed; stops the test with its output otherwise.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_NAME}: ${what} failed (${status}):\n${out}")
  endif()
endfunction()

# Runs program with the arguments after ARGS in folder and records a failure unless it exits
# with status and prints exactly expected on standard output and, on standard error, exactly
# the text after ERRORS (nothing when there is none). With OUTPUT_FILE, standard output goes to
# that file (/dev/full: a device that takes nothing) and expected must be empty.
function(expect_run label folder program status expected)
  cmake_parse_arguments(PARSE_ARGV 5 run "" "ERRORS;OUTPUT_FILE" "ARGS")
  set(actual "")
  set(output OUTPUT_VARIABLE actual)
  if(run_OUTPUT_FILE)
    set(output OUTPUT_FILE ${run_OUTPUT_FILE})
  endif()
  execute_process(COMMAND ${program} ${run_ARGS} WORKING_DIRECTORY ${folder}
    RESULT_VARIABLE actual_status ${output} ERROR_VARIABLE errors)
  if(NOT actual_status STREQUAL status OR NOT actual STREQUAL expected
     OR NOT errors STREQUAL "${run_ERRORS}")
    string(APPEND failures "\n${label}: exit ${actual_status}, expected ${status}\n"
      "--- expected output\n${expected}--- actual output\n${actual}--- standard error\n${errors}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()
