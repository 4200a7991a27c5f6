# SPDX-License-Identifier: MIT
# ABI layout test, run as cmake -P by CTest: compares the shared zellib, types and layouts
# included, with the ABI description of the last release kept in abi/ (abidiff of libabigail).
# A minor release may only add: new functions, variables and types. Any removed or changed
# function or variable, or a changed type reachable from the public headers (a size, a member's
# offset, a virtual table), fails. The description was made from the release's clang
# RelWithDebInfo shared build:
#   abidw --headers-dir framework --headers-dir BUILD/framework/include --drop-private-types \
#     --no-corpus-path --out-file abi/zellib-X.Y.Z.abi BUILD/framework/libzellib.so.X.Y.Z
#
# Settings, given with -D by tests/CMakeLists.txt:
#   LIBRARY      the shared library
#   BASELINE     the kept ABI description
#   HEADER_DIRS  the folders of the public headers (a list)
#   SUPPRESSIONS the changes that are additions too: members appended to the structs that may
#                grow (abi/growing-structs.suppr)
#   ABIDIFF      abidiff
cmake_minimum_required(VERSION 3.25)

set(header_options "")
foreach(dir IN LISTS HEADER_DIRS)
  list(APPEND header_options --headers-dir2 ${dir})
endforeach()
execute_process(COMMAND ${ABIDIFF} --drop-private-types ${header_options}
  --suppressions ${SUPPRESSIONS} ${BASELINE} ${LIBRARY}
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
message("${report}")

# abidiff's status is a set of bits: 1 an error, 2 a usage error, 4 some change, 8 an
# incompatible change. Additions alone set 4, so the summaries decide.
if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "abi layout test: abidiff did not run: ${status} ${errors}")
endif()
math(EXPR failed_to_run "${status} & 3")
math(EXPR incompatible "${status} & 8")
if(failed_to_run)
  message(FATAL_ERROR "abi layout test: abidiff failed (${status}): ${errors}")
endif()
if(incompatible)
  message(FATAL_ERROR "abi layout test: an incompatible change of the ABI (see above)")
endif()
string(REGEX MATCHALL "[0-9]+ (Removed|Changed)" removed_or_changed "${report}")
foreach(count IN LISTS removed_or_changed)
  if(NOT count MATCHES "^0 ")
    message(FATAL_ERROR "abi layout test: a function, variable or type of the last release "
                        "was removed or changed (see above); a minor release may only add")
  endif()
endforeach()
message(STATUS "abi layout test passed: the ABI of the last release is kept")
