# SPDX-License-Identifier: MIT
# Subproject test, run as cmake -P by CTest: builds examples/hello with zellib taken in from its
# sources, once through add_subdirectory and once through FetchContent from the local
# repository, with GoogleTest and Google Benchmark made unfindable. zellib must then build the
# library alone, leave the parent's cache alone (no BUILD_SHARED_LIBS of its own) and follow
# the parent's BUILD_SHARED_LIBS; each hello runs on its shipped configuration. Then
# examples/settings, the example that needs the newest release, is built as a new user builds
# it: FetchContent from the repository as it is, at the release the example pins.
#
# Settings, given with -D by tests/CMakeLists.txt:
#   ZELLIB_SOURCE_DIR   the project (a git clone of main with its history; FetchContent takes
#                       its HEAD commit, and the release commit that settings pins)
#   WORK_DIR            scratch folder, emptied first
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER, CXX_FLAGS, EXE_LINKER_FLAGS  of the main build
cmake_minimum_required(VERSION 3.25)

set(hello_source ${ZELLIB_SOURCE_DIR}/examples/hello)
set(failures "")
set(TEST_NAME "subproject test")
include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(fail message)
  string(APPEND failures "\n${message}\n")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

find_package(Git REQUIRED)
execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD WORKING_DIRECTORY ${ZELLIB_SOURCE_DIR}
  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(common_options
  -G ${GENERATOR}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} -Wall -Wextra -Wpedantic -Werror"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
)
if(MAKE_PROGRAM)
  list(APPEND common_options -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()

# add_subdirectory, the parent saying nothing of BUILD_SHARED_LIBS: a static library. clang,
# where there is one, since its debug information is what must stay out of a Release build.
find_program(CLANG_COMPILER clang++)
set(source_compiler ${CXX_COMPILER})
if(CLANG_COMPILER AND NOT CXX_FLAGS)
  set(source_compiler ${CLANG_COMPILER})
endif()
set(source_build ${WORK_DIR}/add_subdirectory)
run_step("configure (add_subdirectory)" ${CMAKE_COMMAND} -S ${hello_source} -B ${source_build}
  ${common_options} -DCMAKE_CXX_COMPILER=${source_compiler}
  -DHELLO_ZELLIB_SOURCE_DIR=${ZELLIB_SOURCE_DIR} -DZELLIB_INSTALL=ON)
run_step("build (add_subdirectory)" ${CMAKE_COMMAND} --build ${source_build})
file(GLOB_RECURSE static_library ${source_build}/libzellib.a)
if(NOT static_library)
  fail("add_subdirectory: no static libzellib.a was built")
endif()

# FetchContent, the parent asking for shared libraries: a shared library.
set(fetch_build ${WORK_DIR}/fetchcontent)
run_step("configure (FetchContent)" ${CMAKE_COMMAND} -S ${hello_source} -B ${fetch_build}
  ${common_options} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DBUILD_SHARED_LIBS=ON
  -DHELLO_ZELLIB_GIT_REPOSITORY=${ZELLIB_SOURCE_DIR} -DHELLO_ZELLIB_GIT_TAG=${head})
run_step("build (FetchContent)" ${CMAKE_COMMAND} --build ${fetch_build})
file(GLOB_RECURSE shared_library ${fetch_build}/libzellib.so ${fetch_build}/libzellib.dylib)
if(NOT shared_library)
  fail("FetchContent: no shared libzellib was built for BUILD_SHARED_LIBS=ON")
endif()

# Installed with zellib's install rules on, zellib's licence goes to zellib's doc folder, never
# into the parent's.
set(sub_prefix ${WORK_DIR}/add_subdirectory-install)
run_step("install (add_subdirectory)" ${CMAKE_COMMAND} --install ${source_build} --prefix ${sub_prefix})
if(NOT EXISTS ${sub_prefix}/share/doc/zellib/LICENSE)
  fail("add_subdirectory: the licence is not in share/doc/zellib")
endif()
if(EXISTS ${sub_prefix}/share/doc/hello)
  fail("add_subdirectory: zellib installed into the parent's doc folder share/doc/hello")
endif()
if(NOT EXISTS ${sub_prefix}/bin/hello)
  fail("add_subdirectory: hello was not installed")
endif()

foreach(build IN ITEMS ${source_build} ${fetch_build})
  get_filename_component(how ${build} NAME)
  file(GLOB_RECURSE program_files ${build}/testappl ${build}/*testappl_core*)
  if(program_files)
    fail("${how}: the test program was built: ${program_files}")
  endif()
  file(GLOB_RECURSE test_files ${build}/*_test ${build}/bench)
  if(test_files)
    fail("${how}: tests or benchmarks were built: ${test_files}")
  endif()
  file(STRINGS ${build}/CMakeCache.txt cached REGEX "^BUILD_SHARED_LIBS:")
  if(how STREQUAL "add_subdirectory" AND cached)
    fail("${how}: zellib wrote into the parent's cache: ${cached}")
  endif()

  expect_run("${how}: hello" ${hello_source} ${build}/hello 0 [=[
  Hello 1.0.0 2025 - 2026
INFO: Hello   Hello started.
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Temperature: 21.5 degrees
INFO: Hello   Hello finished.
]=] ARGS hello.config)
endforeach()

# settings at the release it pins by default: nothing but the repository is given.
set(settings_source ${ZELLIB_SOURCE_DIR}/examples/settings)
set(pinned_build ${WORK_DIR}/settings-pinned)
run_step("configure (settings at its pinned release)" ${CMAKE_COMMAND} -S ${settings_source}
  -B ${pinned_build} ${common_options} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DSETTINGS_ZELLIB_GIT_REPOSITORY=${ZELLIB_SOURCE_DIR})
run_step("build (settings at its pinned release)" ${CMAKE_COMMAND} --build ${pinned_build})
expect_run("settings at its pinned release" ${settings_source} ${pinned_build}/settings 0 [=[
Title = "Nightly backup" (project.config:2)
Destination = "/srv/backup/my files" (project.config:3)
Jobs = 4 (user.config:2)
Timeout = 2.5 (project.config:4)
Mirror is not set
]=] ARGS --explain --user user.config project.config)
# The example flushes standard output itself, so that a release whose WriteConfig does not
# flush still fails the run when the configuration cannot be written.
if(EXISTS /dev/full)
  expect_run("settings at its pinned release: configuration printed to a full device"
    ${settings_source} ${pinned_build}/settings 2 "" OUTPUT_FILE /dev/full
    ERRORS "standard output: cannot write: No space left on device\n"
    ARGS --print-config project.config)
endif()

# A Release build carries no debug information.
find_program(READELF readelf)
if(READELF)
  execute_process(COMMAND ${READELF} -S ${static_library} OUTPUT_VARIABLE sections)
  if(sections MATCHES "debug_info")
    fail("a Release libzellib.a carries debug information")
  endif()
endif()

if(failures)
  message("${failures}")
  message(FATAL_ERROR "subproject test failed")
endif()
message(STATUS "subproject test passed: add_subdirectory and FetchContent built and ran hello; "
  "settings ran at its pinned release")
