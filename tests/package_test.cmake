# SPDX-License-Identifier: MIT
# Package test, run as cmake -P by CTest: installs the built project into a scratch prefix,
# checks what was installed, runs the installed testappl, then builds examples/hello out of
# tree against the prefix twice, through the CMake package (find_package) and through
# pkg-config, and runs each build on a table of cases, comparing standard output byte for byte
# and the exit status; then builds examples/settings through the CMake package and runs it
# alike, its standard error compared too.
#
# Settings, given with -D by tests/CMakeLists.txt:
#   ZELLIB_SOURCE_DIR, ZELLIB_BUILD_DIR  the project and its build tree
#   WORK_DIR                             scratch folder, emptied first
#   BUILD_CONFIG                         configuration to install (may be empty)
#   LIBRARY_TYPE                         STATIC_LIBRARY or SHARED_LIBRARY
#   INSTALL_BINDIR, INSTALL_LIBDIR, INSTALL_INCLUDEDIR, INSTALL_MANDIR, INSTALL_DOCDIR
#                                        relative install folders
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER, CXX_FLAGS, EXE_LINKER_FLAGS  of the main build
#   PKG_CONFIG                           the pkg-config program
#   READ_FAULT_LIBRARY                   the read fault interposer (read_fault.h)
cmake_minimum_required(VERSION 3.25)

foreach(setting IN ITEMS ZELLIB_SOURCE_DIR ZELLIB_BUILD_DIR WORK_DIR LIBRARY_TYPE
                         INSTALL_BINDIR INSTALL_LIBDIR INSTALL_INCLUDEDIR INSTALL_MANDIR
                         INSTALL_DOCDIR GENERATOR CXX_COMPILER READ_FAULT_LIBRARY)
  if("${${setting}}" STREQUAL "")
    message(FATAL_ERROR "package test: ${setting} is not set")
  endif()
endforeach()
if(NOT PKG_CONFIG OR NOT EXISTS "${PKG_CONFIG}")
  message(FATAL_ERROR "package test: pkg-config is needed (Debian package pkgconf)")
endif()

# The release this tree makes; the library file, the version header, the manual page and the
# package version file all name it.
set(version 1.5.0)

set(prefix ${WORK_DIR}/prefix)
set(hello_source ${ZELLIB_SOURCE_DIR}/examples/hello)
set(failures "")
set(TEST_NAME "package test")
include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
unset(ENV{DESTDIR})

function(expect_file path)
  if(NOT EXISTS ${prefix}/${path})
    string(APPEND failures "\nnot installed: ${path}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Records a failure unless the installed file path holds text.
function(expect_text path text)
  set(content "")
  if(EXISTS ${prefix}/${path})
    file(READ ${prefix}/${path} content)
  endif()
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n${path} does not hold: ${text}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

function(expect_no_file pattern)
  file(GLOB_RECURSE found RELATIVE ${prefix} ${prefix}/${pattern})
  if(found)
    string(APPEND failures "\ninstalled but must not be: ${found}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# --- Install ------------------------------------------------------------------------------
set(install_config "")
if(BUILD_CONFIG)
  set(install_config --config ${BUILD_CONFIG})
endif()
run_step("install" ${CMAKE_COMMAND} --install ${ZELLIB_BUILD_DIR} --prefix ${prefix}
  ${install_config})

# Exactly the public headers go to include/zellib: those of the framework classes and the
# generated export and version headers; the store's internal headers stay out.
set(framework_headers zelabsmodule.h zelconfig.h zelconfiglayer.h zeldeclarationlist.h
  zeldeclaredparameter.h zelfile.h zelifile.h zelistrfile.h zellayeredconfig.h zellib_export.h
  zelmainmodule.h zelmodule.h zelmodulecfgreader.h zelreadcfg.h zelreadfailure.h
  zelreadoptions.h zelreadsource.h zelsettings.h zelsubmodule.h zelversion.h)
# The message sinks.
list(APPEND framework_headers zelmessage.h zelmessagesink.h zeldefaultsink.h zelsplitsink.h
  zelstreamsink.h zelforwardsink.h zelfilesink.h zeltimestampsink.h)
file(GLOB installed_headers RELATIVE ${prefix}/${INSTALL_INCLUDEDIR}/zellib
  ${prefix}/${INSTALL_INCLUDEDIR}/zellib/*)
list(SORT framework_headers)
list(SORT installed_headers)
if(NOT framework_headers STREQUAL installed_headers)
  string(APPEND failures "\ninstalled headers: ${installed_headers}\n"
    "framework headers: ${framework_headers}\n")
endif()

if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  expect_file(${INSTALL_LIBDIR}/libzellib.so)
  expect_file(${INSTALL_LIBDIR}/libzellib.so.1)
  expect_file(${INSTALL_LIBDIR}/libzellib.so.${version})
  expect_no_file(*.a)
else()
  expect_file(${INSTALL_LIBDIR}/libzellib.a)
  expect_no_file(*.so*)
endif()
expect_file(${INSTALL_BINDIR}/testappl)
expect_file(${INSTALL_MANDIR}/man1/testappl.1)
expect_file(${INSTALL_BINDIR}/zelcheck)
expect_file(${INSTALL_MANDIR}/man1/zelcheck.1)
expect_file(${INSTALL_DOCDIR}/LICENSE)
expect_file(${INSTALL_LIBDIR}/cmake/zellib/zellibConfig.cmake)
expect_file(${INSTALL_LIBDIR}/cmake/zellib/zellibConfigVersion.cmake)
expect_file(${INSTALL_LIBDIR}/cmake/zellib/zellibTargets.cmake)
expect_file(${INSTALL_LIBDIR}/pkgconfig/zellib.pc)
expect_no_file(*testappl_core*)
expect_no_file(*test[A-Z]*.h)

# The version file accepts any 1.x request up to the installed 1.5.0 and nothing else.
foreach(request_and_answer IN ITEMS "1;TRUE" "1.0;TRUE" "1.0.0;TRUE" "1.1;TRUE" "1.1.0;TRUE"
                                    "1.2;TRUE" "1.2.0;TRUE" "1.3;TRUE" "1.3.0;TRUE"
                                    "1.4;TRUE" "1.4.0;TRUE" "1.5;TRUE" "1.5.0;TRUE"
                                    "0.9;FALSE" "1.5.1;FALSE" "1.6;FALSE" "2.0;FALSE")
  list(GET request_and_answer 0 PACKAGE_FIND_VERSION)
  list(GET request_and_answer 1 answer)
  string(REPLACE "." ";" parts "${PACKAGE_FIND_VERSION}.0.0")
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  unset(PACKAGE_VERSION_COMPATIBLE)
  include(${prefix}/${INSTALL_LIBDIR}/cmake/zellib/zellibConfigVersion.cmake OPTIONAL)
  if(NOT "${PACKAGE_VERSION_COMPATIBLE}" STREQUAL answer)
    string(APPEND failures "\nversion ${PACKAGE_FIND_VERSION} requested: compatible is "
      "'${PACKAGE_VERSION_COMPATIBLE}', expected ${answer}\n")
  endif()
endforeach()

# Each install component on its own: the library with its headers and packages, and the test
# program and zelcheck with their manual pages.
foreach(component IN ITEMS zellib testappl)
  set(component_prefix ${WORK_DIR}/component-${component})
  run_step("install of component ${component}" ${CMAKE_COMMAND} --install ${ZELLIB_BUILD_DIR}
    --prefix ${component_prefix} --component ${component} ${install_config})
  file(GLOB_RECURSE component_files RELATIVE ${component_prefix} ${component_prefix}/*)
  list(FILTER component_files INCLUDE REGEX "testappl|zelcheck")
  if(component STREQUAL "testappl")
    list(SORT component_files)
    set(expected_files ${INSTALL_BINDIR}/testappl ${INSTALL_MANDIR}/man1/testappl.1
      ${INSTALL_BINDIR}/zelcheck ${INSTALL_MANDIR}/man1/zelcheck.1)
    list(SORT expected_files)
    file(GLOB_RECURSE all_files RELATIVE ${component_prefix} ${component_prefix}/*)
    if(NOT all_files STREQUAL component_files OR NOT component_files STREQUAL expected_files)
      string(APPEND failures "\ncomponent testappl installs: ${all_files}\n")
    endif()
  elseif(component_files OR NOT EXISTS ${component_prefix}/${INSTALL_INCLUDEDIR}/zellib/zelconfig.h)
    string(APPEND failures "\ncomponent zellib installs the program or lacks the headers\n")
  endif()
endforeach()

# The version header and the manual pages name the same release.
expect_text(${INSTALL_INCLUDEDIR}/zellib/zelversion.h
  "#define ZELLIB_VERSION_STRING \"${version}\"")
expect_text(${INSTALL_MANDIR}/man1/testappl.1 "\"zellib ${version}\"")
expect_text(${INSTALL_MANDIR}/man1/zelcheck.1 "\"zellib ${version}\"")

# The installed test program runs on the shipped example (it needs the shared library too).
expect_run("installed testappl" ${ZELLIB_SOURCE_DIR}/examples ${prefix}/${INSTALL_BINDIR}/testappl
  0 [=[
  TestApplication 1.0.0 BETA 2004 - 2006
INFO: TestApplication   Test program started.
INFO: TestApplication  Parameter IntValue1 from file proj.cfg: 7
INFO: TestApplication  Parameter StringValue1 from file test.config: hello
INFO: TestApplication  Parameter DoubleValue2 from file proj.cfg: 2.5
INFO: TestImplementation Hello world.
INFO: TestApplication   Test program finished.
]=] ARGS proj.cfg)

# --- Build examples/hello against the prefix ----------------------------------------------
# The consumer compiles with all warnings as errors: the installed headers must be clean.
set(hello_configure_options
  -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} -Wall -Wextra -Wpedantic -Werror"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_BUILD_TYPE=${BUILD_CONFIG}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
)
if(MAKE_PROGRAM)
  list(APPEND hello_configure_options -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()

# Through the CMake package, found in the prefix and nowhere else.
set(cmake_build ${WORK_DIR}/hello-cmake)
run_step("hello configure (find_package)" ${CMAKE_COMMAND} -S ${hello_source} -B ${cmake_build}
  ${hello_configure_options} -DCMAKE_PREFIX_PATH=${prefix})
file(STRINGS ${cmake_build}/CMakeCache.txt zellib_dir REGEX "^zellib_DIR:")
if(NOT zellib_dir STREQUAL "zellib_DIR:PATH=${prefix}/${INSTALL_LIBDIR}/cmake/zellib")
  string(APPEND failures "\nfind_package found another zellib: ${zellib_dir}\n")
endif()
run_step("hello build (find_package)" ${CMAKE_COMMAND} --build ${cmake_build})

# Through pkg-config, which is told to search the prefix alone.
set(pkgconfig_build ${WORK_DIR}/hello-pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${INSTALL_LIBDIR}/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
run_step("hello configure (pkg-config)" ${CMAKE_COMMAND} -S ${hello_source}
  -B ${pkgconfig_build} ${hello_configure_options} -DHELLO_USE_PKGCONFIG=ON
  -DPKG_CONFIG_EXECUTABLE=${PKG_CONFIG})
run_step("hello build (pkg-config)" ${CMAKE_COMMAND} --build ${pkgconfig_build})

# --- Run both builds ----------------------------------------------------------------------
file(WRITE ${WORK_DIR}/faulty.config "string Name zellib\nint Times two\n")

foreach(build IN ITEMS ${cmake_build} ${pkgconfig_build})
  set(hello ${build}/hello)
  if(NOT EXISTS ${hello})
    set(hello ${build}/${BUILD_CONFIG}/hello)
  endif()
  get_filename_component(how ${build} NAME)

  expect_run("${how}: shipped hello.config" ${hello_source} ${hello} 0 [=[
  Hello 1.0.0 2025 - 2026
INFO: Hello   Hello started.
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Temperature: 21.5 degrees
INFO: Hello   Hello finished.
]=] ARGS hello.config)

  expect_run("${how}: debug lines with -v" ${hello_source} ${hello} 0 [=[
  Hello 1.0.0 2025 - 2026
INFO: Hello   Hello started.
DEBUG: Hello Reading: hello.config
DEBUG: Greeter Times: 2
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Greeting: Hello, zellib!
INFO: Greeter Temperature: 21.5 degrees
INFO: Hello   Hello finished.
]=] ARGS -v hello.config)

  expect_run("${how}: missing file" ${WORK_DIR} ${hello} 2 [=[
  Hello 1.0.0 2025 - 2026
INFO: Hello   Hello started.
ERROR: ZELModuleConfigReader  File missing.config not found
INFO: Hello   Hello finished.
]=] ARGS missing.config)

  expect_run("${how}: faulty file" ${WORK_DIR} ${hello} 2 [=[
  Hello 1.0.0 2025 - 2026
INFO: Hello   Hello started.
ERROR: ZELModuleConfigReader Wrong parameter value: File faulty.config. Parameter name `Times` Value `two` is not integer.
INFO: Hello   Hello finished.
]=] ARGS faulty.config)

  expect_run("${how}: no argument" ${WORK_DIR} ${hello} 1 "Usage: hello <config file>\n")
endforeach()

# --- Build examples/settings against the prefix and run it --------------------------------
# Through the CMake package; it asks for zellib 1.4, so the version file must say 1.4.0 or later.
set(settings_source ${ZELLIB_SOURCE_DIR}/examples/settings)
set(settings_build ${WORK_DIR}/settings-cmake)
run_step("settings configure (find_package)" ${CMAKE_COMMAND} -S ${settings_source}
  -B ${settings_build} ${hello_configure_options} -DCMAKE_PREFIX_PATH=${prefix})
run_step("settings build (find_package)" ${CMAKE_COMMAND} --build ${settings_build})
set(settings ${settings_build}/settings)
if(NOT EXISTS ${settings})
  set(settings ${settings_build}/${BUILD_CONFIG}/settings)
endif()

expect_run("settings: user and project file" ${settings_source} ${settings} 0 [=[
Title = "Nightly backup"
Destination = "/srv/backup/my files"
Jobs = 4
Timeout = 2.5
Mirror is not set
]=] ARGS --user user.config project.config)

# Every layer once, each named with its line, variable or argument; a user file that does not
# exist is skipped.
set(ENV{SETTINGS_TIMEOUT} 7.25)
expect_run("settings: every layer explained" ${settings_source} ${settings} 0 [=[
Title = "Nightly backup" (project.config:2)
Destination = "/srv/backup/my files" (project.config:3)
Jobs = 8 (--set Jobs=8)
Timeout = 7.25 (SETTINGS_TIMEOUT)
Mirror = on (--set Mirror=on)
]=] ARGS --user user.config --set Jobs=8 --explain --set Mirror=on project.config)
unset(ENV{SETTINGS_TIMEOUT})
expect_run("settings: no user file" ${settings_source} ${settings} 0 [=[
Title = "Nightly backup" (project.config:2)
Destination = "/srv/backup/my files" (project.config:3)
Jobs = 1 (defaults)
Timeout = 2.5 (project.config:4)
Mirror is not set
]=] ARGS --explain --user missing.config project.config)

# The printed configuration, read back as the project file, gives the same values.
expect_run("settings: print the configuration" ${settings_source} ${settings} 0 [=[
string Title "say \"hi\""  # --set Title=say "hi"
string Destination "/srv/backup/my files"  # project.config:3
int Jobs 4  # user.config:2
double Timeout 0.1  # --set Timeout=0.1
# Mirror is not set
]=] ARGS --print-config --user user.config --set "Title=say \"hi\"" --set Timeout=0.1
  project.config)
execute_process(COMMAND ${settings} --print-config --user user.config
  "--set=Title=say \"hi\"" --set Timeout=0.1 project.config
  WORKING_DIRECTORY ${settings_source} OUTPUT_FILE ${WORK_DIR}/mine.config)
expect_run("settings: the printed configuration read back" ${WORK_DIR} ${settings} 0 [=[
Title = "say \"hi\"" (mine.config:1)
Destination = "/srv/backup/my files" (mine.config:2)
Jobs = 4 (mine.config:3)
Timeout = 0.1 (mine.config:4)
Mirror is not set
]=] ARGS --explain mine.config)

# A bad value from each source, told with its source.
expect_run("settings: faulty project file" ${settings_source} ${settings} 2 ""
  ERRORS "faulty.config:3:15: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n"
  ARGS --user user.config faulty.config)
set(ENV{SETTINGS_JOBS} many)
expect_run("settings: bad environment variable" ${settings_source} ${settings} 2 ""
  ERRORS "environment: SETTINGS_JOBS=many: Jobs takes an integer, not \"many\"\n"
  ARGS project.config)
unset(ENV{SETTINGS_JOBS})
expect_run("settings: bad --set" ${settings_source} ${settings} 2 ""
  ERRORS "command line: --set Timeout=1,5: Timeout takes a number, not \"1,5\": unexpected ',' after the number\n"
  ARGS --set Timeout=1,5 project.config)
expect_run("settings: unknown setting in --set" ${settings_source} ${settings} 2 ""
  ERRORS "command line: --set Jbos=2: unknown setting \"Jbos\"\n"
  ARGS --set Jbos=2 project.config)

expect_run("settings: missing project file" ${settings_source} ${settings} 2 ""
  ERRORS "missing.config: cannot read the file: No such file or directory\n"
  ARGS --user user.config missing.config)

# A user file that exists but cannot be read stops the tool, unlike a missing one: a directory
# in its place, and a read error in its middle (the read fault interposer preloaded).
file(MAKE_DIRECTORY ${WORK_DIR}/folder.config)
expect_run("settings: user file is a directory" ${settings_source} ${settings} 2 ""
  ERRORS "${WORK_DIR}/folder.config: cannot read the file: Is a directory\n"
  ARGS --user ${WORK_DIR}/folder.config project.config)

string(REPEAT "# a comment line that only fills the file\n" 2000 filler)
file(WRITE ${WORK_DIR}/large.config "int Jobs 4\n${filler}double Timeout 12.5\n")
set(ENV{ZELLIB_TEST_FAIL_READ} ${WORK_DIR}/large.config)
set(ENV{LD_PRELOAD} ${READ_FAULT_LIBRARY})
expect_run("settings: read error in the user file" ${settings_source} ${settings} 2 ""
  ERRORS "${WORK_DIR}/large.config: cannot read the file: Input/output error\n"
  ARGS --user ${WORK_DIR}/large.config project.config)
unset(ENV{LD_PRELOAD})
unset(ENV{ZELLIB_TEST_FAIL_READ})

# The log: what the tool did, with time stamps, the values too at -v, and a fault.
file(REMOVE ${WORK_DIR}/settings.log)
expect_run("settings: log at -v" ${settings_source} ${settings} 0 [=[
Title = "Nightly backup"
Destination = "/srv/backup/my files"
Jobs = 3
Timeout = 2.5
Mirror is not set
]=] ARGS -v --log ${WORK_DIR}/settings.log --user missing.config --set Jobs=3 project.config)
expect_run("settings: fault in the log" ${settings_source} ${settings} 2 ""
  ERRORS "faulty.config:3:15: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n"
  ARGS --log ${WORK_DIR}/settings.log faulty.config)
file(READ ${WORK_DIR}/settings.log log)
string(REGEX REPLACE "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9:.]+Z " "TIME " log "${log}")
set(expected_log [=[
TIME INFO: settings Layer: defaults
TIME INFO: settings Skipped the missing user file missing.config
TIME INFO: settings Layer: project.config
TIME INFO: settings Layer: environment
TIME DEBUG: settings Value: Title = "Nightly backup" (project.config:2)
TIME DEBUG: settings Value: Destination = "/srv/backup/my files" (project.config:3)
TIME DEBUG: settings Value: Jobs = 3 (--set Jobs=3)
TIME DEBUG: settings Value: Timeout = 2.5 (project.config:4)
TIME INFO: settings Layer: defaults
TIME ERROR: settings Fault: faulty.config:3:15: Jobs takes an integer, not "4x": unexpected 'x' after the number
]=])
if(NOT log STREQUAL expected_log)
  string(APPEND failures "\nsettings: log\n--- expected\n${expected_log}--- actual\n${log}")
endif()

# Output and log lines that cannot be written fail the run, each told on standard error: on a
# device that takes nothing, standard output for both ways of printing, and the log, alone and
# on a run that failed already.
if(EXISTS /dev/full)
  expect_run("settings: configuration printed to a full device" ${settings_source} ${settings}
    2 "" OUTPUT_FILE /dev/full
    ERRORS "standard output: cannot write: No space left on device\n"
    ARGS --print-config project.config)
  expect_run("settings: settings printed to a full device" ${settings_source} ${settings}
    2 "" OUTPUT_FILE /dev/full
    ERRORS "standard output: cannot write: No space left on device\n"
    ARGS --explain project.config)
  expect_run("settings: log on a full device" ${settings_source} ${settings} 2 [=[
Title = "Nightly backup"
Destination = "/srv/backup/my files"
Jobs = 1
Timeout = 2.5
Mirror is not set
]=] ERRORS "/dev/full: cannot write the log: No space left on device\n"
    ARGS --log /dev/full project.config)
  expect_run("settings: fault and log on a full device" ${settings_source} ${settings} 2 ""
    ERRORS "faulty.config:3:15: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n/dev/full: cannot write the log: No space left on device\n"
    ARGS --log /dev/full faulty.config)
endif()

expect_run("settings: no argument" ${WORK_DIR} ${settings} 1
  "Usage: settings [--user FILE] [--set NAME=VALUE]... [--explain] [--print-config] [-v] [--log FILE] PROJECT_FILE\n")

if(failures)
  message("${failures}")
  message(FATAL_ERROR "package test failed")
endif()
message(STATUS "package test passed: installed, found by find_package and pkg-config, ran")
