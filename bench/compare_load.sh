#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process comparison of loading a configuration of N parameters and looking each one up
# by name once: zellib against each peer built (inih, INIReader, SimpleIni, Boost.PropertyTree,
# toml++), each as its own process, start-up included. Every job must print the same checksum.
# Prints, per job, the median CPU time (user + system) and peak resident memory of its
# processes and the ratio of zellib's CPU to the job's.
#
#   bench/compare_load.sh [BUILD_DIR [N [RUNS [JOB...]]]]
#
# BUILD_DIR holds the programs bench/load_<job> (default build-test), each of which links only
# its own job's library, so that no process pays the start-up of another's (dynamic linking,
# static constructors). N defaults to 100000, RUNS (default 15) rounds each run every job once,
# in turn, so that a drift of the machine's speed falls on all alike. The jobs default to all
# of them; one not built is left out with a note.
set -euo pipefail

build=${1:-build-test}
count=${2:-100000}
runs=${3:-15}
shift $(($# < 3 ? $# : 3))
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(zellib inih inireader simpleini propertytree toml)
program_of() { echo "${build}/bench/load_$1"; }
[ -x "$(program_of zellib)" ] || { echo "no $(program_of zellib): build the benchmarks first (cmake --workflow --preset test)"; exit 2; }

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
write_parameters "[p]" "P%d = %d" "P%d = %d.25e-1" "P%d = \"value%d\"" >"${scratch}/load.toml"

file_of() {
  case $1 in
    zellib) echo "${scratch}/load.config" ;;
    toml) echo "${scratch}/load.toml" ;;
    *) echo "${scratch}/load.ini" ;;
  esac
}

# Each job once, to check its checksum against zellib's; a job not built is left out.
expected=$("$(program_of zellib)" zellib "${count}" "$(file_of zellib)") || { echo "zellib job failed"; exit 1; }
present=()
for job in "${jobs[@]}"; do
  status=0
  if [ ! -x "$(program_of "${job}")" ]; then
    echo "${job}: $(program_of "${job}") not built, left out"
    continue
  fi
  sum=$("$(program_of "${job}")" "${job}" "${count}" "$(file_of "${job}")" 2>/dev/null) || status=$?
  if [ "${status}" -ne 0 ] || [ "${sum}" != "${expected}" ]; then
    echo "${job}: failed or printed checksum ${sum}, not ${expected}"
    exit 1
  fi
  present+=("${job}")
done

# The rounds: CPU from the children's own resource usage (wait4), peak memory as each child
# reports it (--peak).
python3 - "${build}/bench" "${count}" "${runs}" "${scratch}" "${present[@]}" <<'PYTHON'
import os
import statistics
import sys

programs, count, runs, scratch = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
jobs = sys.argv[5:]
files = {"zellib": "load.config", "toml": "load.toml"}
cpu = {job: [] for job in jobs}
rss = {job: [] for job in jobs}
for _ in range(runs):
    for job in jobs:
        path = os.path.join(scratch, files.get(job, "load.ini"))
        read_end, write_end = os.pipe()
        program = os.path.join(programs, "load_" + job)
        pid = os.posix_spawn(program, [program, job, count, path, "--peak"], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, write_end, 1)])
        os.close(write_end)
        with os.fdopen(read_end) as output:
            lines = output.read().split()
        _, status, usage = os.wait4(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{job} failed")
        cpu[job].append(usage.ru_utime + usage.ru_stime)
        rss[job].append(int(lines[1]))
print(f"N = {count}, {runs} processes of each job, medians")
print(f"{'job':<13} {'CPU ms':>9} {'zellib/job':>11} {'peak RSS MiB':>12}")
zellib = statistics.median(cpu["zellib"]) if "zellib" in cpu else None
for job in jobs:
    median = statistics.median(cpu[job])
    ratio = f"{zellib / median:.2f}" if zellib is not None else "-"
    print(f"{job:<13} {1000 * median:>9.2f} {ratio:>11} {statistics.median(rss[job]) / 1024:>12.1f}")
PYTHON
