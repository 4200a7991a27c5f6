# SPDX-License-Identifier: MIT
# Compile test, run as cmake -P by CTest: compiles kept_references.cpp once for each of its
# cases. Case 0, the calls on objects the program keeps, must compile without a warning; every
# other case binds a temporary to an argument that the library keeps, and must fail to compile
# because the overload it would call is deleted (any other failure fails the test, so that a
# broken harness cannot pass).
#
# Settings, given with -D by tests/CMakeLists.txt:
#   SOURCE        kept_references.cpp
#   CXX           the C++ compiler
#   CXX_FLAGS     the project's compiler flags (a standard library choice, sanitizers)
#   INCLUDE_DIRS  the include folders of zellib, a list
#   CASES         the number of cases after case 0
cmake_minimum_required(VERSION 3.25)

separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
set(includes "")
foreach(dir IN LISTS INCLUDE_DIRS)
  list(APPEND includes "-I${dir}")
endforeach()

function(compile_case number result_var output_var)
  execute_process(COMMAND ${CXX} ${flags} -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic
    -Werror ${includes} -DKEPT_REFERENCE_CASE=${number} ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

compile_case(0 result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kept references: case 0 (objects the program keeps) does not compile:\n"
                      "${output}")
endif()

set(failed "")
foreach(number RANGE 1 ${CASES})
  compile_case(${number} result output)
  if(result EQUAL 0)
    list(APPEND failed "case ${number} compiles: a temporary binds to a kept reference")
  elseif(NOT output MATCHES "deleted")
    list(APPEND failed "case ${number} fails, but not on a deleted overload:\n${output}")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "kept references:\n${failed}")
endif()
message(STATUS "kept references: case 0 compiles, cases 1 to ${CASES} are rejected")
