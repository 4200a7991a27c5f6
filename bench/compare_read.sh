#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process comparison of the time of one Read of a configuration file of N lines into a
# store that declares them: today's library against each release built, and against the floor
# of reading and splitting the same lines without storing them.
#
#   bench/compare_read.sh [BUILD_DIR [N [RUNS [ROUNDS]]]]
#
# BUILD_DIR (default build-test) holds bench/read_time, bench/split_time (the floor, today's
# tree only) and the read_time-<version> that bench/release_jobs.sh builds. RUNS rounds (default
# 11) run each program once, in turn, so that a drift of the machine's speed falls on all
# alike; each process times ROUNDS Reads (default: enough for about a million lines, 5 at
# least, 1000 at most) and prints the median's nanoseconds per line. Prints, per build, the
# median over its processes, the ratio of today's time to the build's and the ratio of the
# build's time to the floor. N defaults to 10000.
set -euo pipefail

build=${1:-build-test}
count=${2:-10000}
runs=${3:-11}
rounds=${4:-$((count > 0 ? 1000000 / count : 1000))}
((rounds >= 5)) || rounds=5
((rounds <= 1000)) || rounds=1000
if [ ! -x "${build}/bench/read_time" ] || [ ! -x "${build}/bench/split_time" ]; then
  echo "no ${build}/bench/read_time or split_time: build the benchmarks first (cmake --workflow --preset test)"
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT
# The load jobs' file: types cycling int, double, string.
awk -v n="${count}" 'BEGIN {
  for (i = 0; i < n; i++) {
    t = i % 3
    if (t == 0) printf "int P%d %d\n", i, i
    else if (t == 1) printf "double P%d %d.25e-1\n", i, i
    else printf "string P%d value%d\n", i, i
  } }' >"${scratch}/read.config"

releases=()
for program in "${build}"/bench/read_time-*; do
  [ -x "${program}" ] && releases+=("${program##*/read_time-}")
done
mapfile -t releases < <(printf '%s\n' "${releases[@]}" | sed '/^$/d' | sort -V)

python3 - "${build}/bench" "${count}" "${runs}" "${rounds}" "${scratch}/read.config" \
  "${releases[@]}" <<'PYTHON'
import os
import statistics
import subprocess
import sys

programs, count, runs, rounds, path = sys.argv[1:6]
runs = int(runs)
builds = {"today": ["read_time", count, path, rounds]}
for version in sys.argv[6:]:
    builds[version] = ["read_time-" + version, count, path, rounds]
builds["floor"] = ["split_time", path, rounds]
times = {build: [] for build in builds}
for _ in range(runs):
    for build, argv in builds.items():
        program = os.path.join(programs, argv[0])
        done = subprocess.run([program] + argv[1:], stdout=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit(f"{argv[0]} failed (exit status {done.returncode})")
        times[build].append(float(done.stdout))
median = {build: statistics.median(values) for build, values in times.items()}
print(f"N = {count}, {runs} processes of each, {rounds} Reads each, medians")
print(f"{'build':<8} {'ns/line':>9} {'today/build':>12} {'build/floor':>12}")
for build in builds:
    print(f"{build:<8} {median[build]:>9.2f} {median['today'] / median[build]:>12.2f}"
          f" {median[build] / median['floor']:>12.2f}")
PYTHON
