#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process comparison of loading a configuration of N parameters: zellib (declare, read,
# free) against inih parsing the INI twin of the file, each as its own process, start-up
# included. Prints the CPU time (user + system) of each and their ratio.
#
#   bench/compare_load.sh [BUILD_DIR [N [RUNS]]]
#
# BUILD_DIR holds bench/load_driver (default build-test), N defaults to 100000, RUNS (processes
# per job and round, default 20) are repeated in 5 rounds that alternate the two jobs, so that
# a drift of the machine's speed falls on both alike.
set -euo pipefail

build=${1:-build-test}
count=${2:-100000}
runs=${3:-20}
rounds=5
driver=${build}/bench/load_driver
[ -x "${driver}" ] || { echo "no ${driver}: build the benchmarks first (cmake --workflow --preset test)"; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

# Writes count parameters, their types cycling int, double, string as in the benchmarks' files,
# after the header line given first (none when empty), each line by the printf format given
# for its type.
write_parameters() {
  awk -v n="${count}" -v header="$1" \
    -v intFormat="$2" -v doubleFormat="$3" -v stringFormat="$4" 'BEGIN {
    if (header != "") print header
    for (i = 0; i < n; i++) {
      t = i % 3
      if (t == 0) printf intFormat "\n", i, i
      else if (t == 1) printf doubleFormat "\n", i, i
      else printf stringFormat "\n", i, i
    } }'
}
write_parameters "" "int P%d %d" "double P%d %d.25e-1" "string P%d value%d" >"${scratch}/load.config"
write_parameters "[p]" "P%d = %d" "P%d = %d.25e-1" "P%d = value%d" >"${scratch}/load.ini"

"${driver}" zellib "${count}" "${scratch}/load.config" || { echo "zellib job failed"; exit 1; }
"${driver}" inih "${count}" "${scratch}/load.ini" || { echo "inih job failed (is inih built in?)"; exit 1; }

# CPU seconds (user + system) of RUNS processes of one job, as the shell's time reports them.
cpu_of() {
  local job=$1 file=$2 TIMEFORMAT='%3U %3S'
  { time (for ((i = 0; i < runs; i++)); do "${driver}" "${job}" "${count}" "${file}"; done); } 2>&1 |
    awk '{ print $1 + $2 }'
}

zellib_seconds=0
inih_seconds=0
for ((round = 0; round < rounds; round++)); do
  zellib_seconds=$(awk -v a="${zellib_seconds}" -v b="$(cpu_of zellib "${scratch}/load.config")" 'BEGIN { print a + b }')
  inih_seconds=$(awk -v a="${inih_seconds}" -v b="$(cpu_of inih "${scratch}/load.ini")" 'BEGIN { print a + b }')
done
awk -v z="${zellib_seconds}" -v i="${inih_seconds}" -v p="$((rounds * runs))" -v n="${count}" 'BEGIN {
  printf "N = %d, %d processes each\n", n, p
  printf "zellib: %.2f ms CPU per process\n", 1000 * z / p
  printf "inih:   %.2f ms CPU per process\n", 1000 * i / p
  printf "ratio zellib / inih: %.2f\n", z / i
}'
