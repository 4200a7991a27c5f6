# SPDX-License-Identifier: MIT
# ABI test, run as cmake -P by CTest: lists the dynamic symbols that the shared zellib defines,
# demangled and sorted, each with its version node (@@ZELLIB_1), and compares them with the list
# kept in abi/zellib.symbols. Any change of the exported interface then fails until that list is
# updated with it, in the same change:
#   cmake -DLIBRARY=... -DEXPECTED=abi/zellib.symbols -DNM=llvm-nm -DCXXFILT=llvm-cxxfilt \
#     -DUPDATE=ON -P tests/abi_test.cmake
#
# Settings, given with -D by tests/CMakeLists.txt:
#   LIBRARY    the shared library
#   EXPECTED   the kept list
#   NM         nm of the toolchain
#   CXXFILT    the demangler of the toolchain; it keeps the version after a demangled name,
#              which nm's own demangling does not read
#   UPDATE     when ON, write the list instead of comparing
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${LIBRARY}
  COMMAND ${CXXFILT}
  RESULTS_VARIABLE statuses OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT statuses STREQUAL "0;0")
  message(FATAL_ERROR "abi test: nm or the demangler failed (${statuses}): ${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" symbols "${listing}")
list(REMOVE_ITEM symbols "")
# The version node's own definition is listed by llvm-nm as ZELLIB_1@@ZELLIB_1 and by GNU nm as
# ZELLIB_1; every symbol names its node anyway, so it is left out.
list(FILTER symbols EXCLUDE REGEX "^ZELLIB_[0-9.]+(@@ZELLIB_[0-9.]+)?$")
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)
list(JOIN symbols "\n" actual)
string(APPEND actual "\n")

if(UPDATE)
  file(WRITE ${EXPECTED} "${actual}")
  message(STATUS "abi test: wrote ${EXPECTED}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${EXPECTED}.actual "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${EXPECTED}.actual OUTPUT_VARIABLE difference)
  file(REMOVE ${EXPECTED}.actual)
  message(FATAL_ERROR "abi test: the exported symbols differ from ${EXPECTED}:\n${difference}")
endif()
list(LENGTH symbols count)
message(STATUS "abi test: the ${count} exported symbols are the kept ones")
