#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process comparison of loading a configuration of N parameters and looking each one up
# by name once: zellib against its earlier releases and each peer built (inih, INIReader,
# SimpleIni, Boost.PropertyTree, toml++), each as its own process, start-up included. Every
# job must print the same checksum, except the floor's. Prints, per job, the median CPU time
# (user + system) and peak resident memory of its processes and the ratio of zellib's CPU to
# the job's.
#
#   bench/compare_load.sh [--tsv FILE] [BUILD_DIR [N [RUNS [JOB...]]]]
#
# BUILD_DIR holds the programs bench/load_<job> (default build-test), each of which links only
# its own job's library, so that no process pays the start-up of another's (dynamic linking,
# static constructors). N defaults to 100000, RUNS (default 15) rounds each run every job once,
# in turn, so that a drift of the machine's speed falls on all alike. The jobs:
#   zellib            today's library
#   zellib-<version>  the same job against a release's library (bench/release_jobs.sh builds
#                     load_zellib-<version>)
#   inih, inireader, simpleini, propertytree, toml      the peers
#   <peer>-iostream   a C++ peer's job printing with std::cout, paying the standard streams'
#                     start-up as zellib does
#   floor             reading the file line by line with std::ifstream and std::getline and
#                     printing with std::cout, nothing more; its checksum is not compared
# They default to all of them, with every release built; one not built is left out with a
# note. With --tsv, a row "N, job, CPU ms, peak RSS KiB" (medians, tab-separated) per job is
# appended to FILE, for bench/plot_load.py.
set -euo pipefail

tsv=
if [ "${1:-}" = --tsv ]; then
  [ $# -ge 2 ] || { echo "--tsv needs a FILE"; exit 2; }
  tsv=$2
  shift 2
fi
build=${1:-build-test}
count=${2:-100000}
runs=${3:-15}
shift $(($# < 3 ? $# : 3))
jobs=("$@")
program_of() { echo "${build}/bench/load_$1"; }
# The releases built beside today's programs, oldest first.
releases() {
  local program
  for program in "${build}"/bench/load_zellib-*; do
    [ -x "${program}" ] && echo "zellib-${program##*/load_zellib-}"
  done | sort -V
}
if [ ${#jobs[@]} -eq 0 ]; then
  mapfile -t jobs < <(echo zellib; releases)
  jobs+=(inih inireader simpleini propertytree toml
    inireader-iostream simpleini-iostream propertytree-iostream toml-iostream floor)
fi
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

# The job a program is told to do: its name without a release or -iostream suffix.
base_of() { echo "${1%%-*}"; }
file_of() {
  case $(base_of "$1") in
    zellib | floor) echo "${scratch}/load.config" ;;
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
  sum=$("$(program_of "${job}")" "$(base_of "${job}")" "${count}" "$(file_of "${job}")" 2>/dev/null) || status=$?
  if [ "${status}" -ne 0 ]; then
    echo "${job}: failed (exit status ${status})"
    exit 1
  fi
  if [ "${job}" = floor ]; then
    echo "floor: checksum ${sum} not compared (it sums the bytes of the lines, split or kept nowhere)"
  elif [ "${sum}" != "${expected}" ]; then
    echo "${job}: printed checksum ${sum}, not ${expected}"
    exit 1
  fi
  present+=("${job}")
done

# The rounds: CPU from the children's own resource usage (wait4), peak memory as each child
# reports it (--peak).
python3 - "${build}/bench" "${count}" "${runs}" "${scratch}" "${tsv}" "${present[@]}" <<'PYTHON'
import os
import statistics
import sys

programs, count, runs, scratch, tsv = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
jobs = sys.argv[6:]
files = {"zellib": "load.config", "floor": "load.config", "toml": "load.toml"}
cpu = {job: [] for job in jobs}
rss = {job: [] for job in jobs}
for _ in range(runs):
    for job in jobs:
        base = job.split("-")[0]
        path = os.path.join(scratch, files.get(base, "load.ini"))
        read_end, write_end = os.pipe()
        program = os.path.join(programs, "load_" + job)
        pid = os.posix_spawn(program, [program, base, count, path, "--peak"], os.environ,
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
print(f"{'job':<21} {'CPU ms':>9} {'zellib/job':>11} {'peak RSS MiB':>12}")
zellib = statistics.median(cpu["zellib"]) if "zellib" in cpu else None
for job in jobs:
    median = statistics.median(cpu[job])
    ratio = f"{zellib / median:.2f}" if zellib is not None else "-"
    print(f"{job:<21} {1000 * median:>9.2f} {ratio:>11} {statistics.median(rss[job]) / 1024:>12.1f}")
if tsv:
    with open(tsv, "a") as table:
        for job in jobs:
            table.write(f"{count}\t{job}\t{1000 * statistics.median(cpu[job]):.3f}"
                        f"\t{statistics.median(rss[job]):.0f}\n")
PYTHON
