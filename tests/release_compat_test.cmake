# SPDX-License-Identifier: MIT
# Release compatibility test, run as cmake -P by CTest: programs and libraries of different
# releases meet as they do on a user's machine.
#  1. The library of release 1.2.0 is built from its commit in the history of this clone (git
#     archive) and installed into a scratch prefix.
#  2. A program compiled against the installed 1.2.0 headers and library, with AddressSanitizer
#     and UndefinedBehaviorSanitizer, runs on this tree's library built shared with both
#     sanitizers: it must print exactly what it prints on 1.2.0 itself, without a sanitizer
#     report (a library that read a 1.2.0 program's options past their end would make one).
#  3. The same program built against this tree's library runs on it alike, and the dynamic
#     loader refuses to start it on the 1.2.0 library, naming the version node of the release
#     it needs (its reader takes the options through a constructor that 1.3 added).
#
# Settings, given with -D by tests/CMakeLists.txt:
#   SOURCE_DIR     this source tree, a git clone whose history holds the releases
#   WORK_DIR       a scratch folder, emptied first
#   LIBRARY        this tree's shared library, as the suite's build made it
#   INCLUDE_DIRS   this tree's public header folders (a list)
#   GIT            git
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER   as the suite's build uses them
cmake_minimum_required(VERSION 3.25)
set(TEST_NAME "release compatibility test")
include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)
set(programs ${CMAKE_CURRENT_LIST_DIR}/release_compat)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# The commit of release 1.2.0, which set and closed it.
set(commit_1.2.0 3fe9dc3d82761f0f1075eed5a5089f412ce21291)

# Configures, builds and installs the library alone from a source folder into prefix. Without
# optimisation: only the interface matters here, and it builds fastest.
function(build_library what source build prefix)
  run_step("configuring ${what}" ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON -DZELLIB_BUILD_PROGRAM=OFF
    -DZELLIB_BUILD_TESTS=OFF -DZELLIB_INSTALL=ON -DCMAKE_INSTALL_PREFIX=${prefix}
    -DCMAKE_INSTALL_LIBDIR=lib ${ARGN})
  run_step("building ${what}" ${CMAKE_COMMAND} --build ${build} --target zellib -j 2)
  run_step("installing ${what}" ${CMAKE_COMMAND} --install ${build} --component zellib)
endfunction()

foreach(release 1.2.0)
  set(source ${WORK_DIR}/source-${release})
  file(MAKE_DIRECTORY ${source})
  run_step("taking release ${release} from the history (a clone with its full history is needed)"
    ${GIT} -C ${SOURCE_DIR} archive --format=tar ${commit_${release}}
    COMMAND tar -x -C ${source})
  build_library("release ${release}" ${source} ${WORK_DIR}/build-${release}
    ${WORK_DIR}/prefix-${release})
endforeach()

# This tree's library with the sanitizers, which then check its reads of a program's data.
build_library("this tree with sanitizers" ${SOURCE_DIR} ${WORK_DIR}/build-sanitized
  ${WORK_DIR}/prefix-sanitized -DZELLIB_SANITIZE=ON)

set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
set(old_program ${WORK_DIR}/options_program)
run_step("compiling a program against the 1.2.0 headers" ${CXX_COMPILER} -std=c++17
  ${sanitize_flags} -I${WORK_DIR}/prefix-1.2.0/include/zellib ${programs}/options_program.cpp
  -L${WORK_DIR}/prefix-1.2.0/lib -lzellib -o ${old_program})
file(COPY ${programs}/good.cfg ${programs}/bad.cfg DESTINATION ${WORK_DIR})
set(expected_options_run
  "good: 0 8 2.5 [Nightly backup]\n"
  "ERROR: ZELModuleConfigReader Wrong parameter value: File bad.cfg, line 2. "
  "Parameter name `Jobs` Value `4x` is not integer.\n"
  "bad: 5 line 2 options 1110\n")
string(CONCAT expected_options_run ${expected_options_run})
set(failures "")
foreach(library_dir ${WORK_DIR}/prefix-1.2.0/lib ${WORK_DIR}/prefix-sanitized/lib)
  expect_run("the 1.2.0 program on ${library_dir}" ${WORK_DIR}
    ${CMAKE_COMMAND} 0 "${expected_options_run}"
    ARGS -E env LD_LIBRARY_PATH=${library_dir} ${old_program} good.cfg bad.cfg)
endforeach()

# The same program built against this tree.
set(include_options "")
foreach(dir IN LISTS INCLUDE_DIRS)
  list(APPEND include_options -I${dir})
endforeach()
get_filename_component(library_dir ${LIBRARY} DIRECTORY)
set(new_program ${WORK_DIR}/options_program_new)
run_step("compiling the program against this tree" ${CXX_COMPILER} -std=c++17 ${include_options}
  ${programs}/options_program.cpp -L${library_dir} -lzellib -o ${new_program})
expect_run("the program built against this tree, on its library" ${WORK_DIR} ${CMAKE_COMMAND} 0
  "${expected_options_run}"
  ARGS -E env LD_LIBRARY_PATH=${library_dir} ${new_program} good.cfg bad.cfg)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${WORK_DIR}/prefix-1.2.0/lib
  ${new_program} good.cfg bad.cfg WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT out STREQUAL "" OR NOT errors MATCHES "version `ZELLIB_1\\.3' not found")
  string(APPEND failures "\nthe program built against this tree, on the 1.2.0 library: exit "
    "${status}, output \"${out}\"; expected the loader to refuse it at start-up, naming "
    "ZELLIB_1.3. Standard error:\n${errors}")
endif()

if(failures)
  message(FATAL_ERROR "${TEST_NAME}:${failures}")
endif()
message(STATUS "${TEST_NAME} passed")
