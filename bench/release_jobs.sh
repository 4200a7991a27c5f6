#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds today's whole-process benchmark programs against the library of earlier releases:
#
#   bench/release_jobs.sh BUILD_DIR REF...
#
# For each REF (a commit of this repository's history, such as the one of a release; any
# revision git names, e.g. ':/^Version 1.3.0' for the newest commit whose subject starts so), the
# release's source tree is taken out with git archive into BUILD_DIR/bench/releases/<label>/,
# its library built there (static, the build type and compiler of BUILD_DIR, its own test
# program, tests and benchmarks off: see bench/release/CMakeLists.txt), and today's
# bench/load_driver.cpp + load_zellib.cpp, read_time.cpp and store_costs.cpp linked against
# it into BUILD_DIR/bench/load_zellib-<label>, read_time-<label> and store_costs-<label>.
# The label is the version the release's top CMakeLists.txt declares (1.1.0, ...).
# compare_load.sh, compare_read.sh and store_costs.sh then run these beside today's programs.
# BUILD_DIR is a configured build of today's tree (cmake --preset test makes build-test).
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: bench/release_jobs.sh BUILD_DIR REF..."
  exit 2
fi
build=$(cd "$1" && pwd)
shift
bench=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "${bench}" rev-parse --show-toplevel)
cache="${build}/CMakeCache.txt"
[ -f "${cache}" ] || { echo "${build} is not a configured build (no CMakeCache.txt)"; exit 2; }
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "${cache}"; }
build_type=$(cache_value CMAKE_BUILD_TYPE)
compiler=$(cache_value CMAKE_CXX_COMPILER)
flags=$(cache_value CMAKE_CXX_FLAGS)

for ref in "$@"; do
  commit=$(git -C "${repository}" rev-parse --verify "${ref}")
  commit=$(git -C "${repository}" rev-parse --verify "${commit}^{commit}")
  version=$(git -C "${repository}" show "${commit}:CMakeLists.txt" |
    sed -n 's/^project(zellib VERSION \([0-9][0-9.]*\).*/\1/p')
  [ -n "${version}" ] || { echo "${ref}: no project version in its CMakeLists.txt"; exit 1; }
  place="${build}/bench/releases/${version}"
  # The source is taken out again only for another commit, so that a rebuild stays incremental.
  if [ "$(cat "${place}/commit" 2>/dev/null)" != "${commit}" ]; then
    rm -rf "${place}"
    mkdir -p "${place}/source"
    git -C "${repository}" archive --format=tar "${commit}" | tar -x -C "${place}/source"
    echo "${commit}" >"${place}/commit"
  fi
  echo "== ${version} (${commit:0:7})"
  cmake -S "${bench}/release" -B "${place}/build" \
    -DCMAKE_BUILD_TYPE="${build_type}" -DCMAKE_CXX_COMPILER="${compiler}" \
    -DCMAKE_CXX_FLAGS="${flags}" \
    -DZELLIB_RELEASE_SOURCE="${place}/source" -DZELLIB_RELEASE_LABEL="${version}" \
    -DZELLIB_RELEASE_OUTPUT="${build}/bench" >"${place}/configure.log" ||
    { cat "${place}/configure.log"; exit 1; }
  cmake --build "${place}/build" -j2
  for program in load_zellib read_time store_costs; do
    echo "${build}/bench/${program}-${version}"
  done
done
