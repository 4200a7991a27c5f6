#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A store's costs (bench/store_costs.cpp) for today's library and each release built, side by
# side, each case in a process of its own:
#
#   bench/store_costs.sh [--limit KIB] [--large N] [--stores S] [--values M] [--finds "N..."]
#                        [BUILD_DIR [RUNS]]
#
# The cases: the operator new of an empty store and of one with one integer value; S stores
# (default 10000) of M string values (default 60); one store of N names (default 4000000)
# with four entries each, run with its address space limited to KIB KiB (default 2000000, as
# ulimit -v sets it), whose exit status is shown (0: it fit; 3: an allocation failed); and
# the first and a second FindIntegerParameter after each count of additions of --finds
# (default "1000 4000000"). BUILD_DIR (default build-test) holds bench/store_costs and the
# store_costs-<version> that bench/release_jobs.sh builds. RUNS rounds (default 3) run each
# case of each build once, in turn; the table shows medians, and today's figure over each
# release's.
set -euo pipefail

limit=2000000
large=4000000
stores=10000
values=60
finds="1000 4000000"
while [ $# -gt 0 ]; do
  case $1 in
    --limit) limit=$2 ;;
    --large) large=$2 ;;
    --stores) stores=$2 ;;
    --values) values=$2 ;;
    --finds) finds=$2 ;;
    *) break ;;
  esac
  shift 2
done
build=${1:-build-test}
runs=${2:-3}
[ -x "${build}/bench/store_costs" ] ||
  { echo "no ${build}/bench/store_costs: build the benchmarks first (cmake --workflow --preset test)"; exit 2; }
releases=()
for program in "${build}"/bench/store_costs-*; do
  [ -x "${program}" ] && releases+=("${program##*/store_costs-}")
done
mapfile -t releases < <(printf '%s\n' "${releases[@]}" | sed '/^$/d' | sort -V)

python3 - "${build}/bench" "${runs}" "${limit}" "${large}" "${stores}" "${values}" "${finds}" \
  "${releases[@]}" <<'PYTHON'
import os
import resource
import statistics
import subprocess
import sys

programs, runs, limit, large, stores, values, finds = sys.argv[1:8]
builds = {"today": "store_costs"}
for version in sys.argv[8:]:
    builds[version] = "store_costs-" + version
cases = [("empty", ["empty"], None), ("one-integer", ["one-integer"], None),
         (f"strings {stores}x{values}", ["strings", stores, values], None),
         (f"large {large}", ["large", large], int(limit) * 1024)]
cases += [(f"first-find {n}", ["first-find", n], None) for n in finds.split()]


def limited(address_space):
    def apply():
        resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
    return apply if address_space is not None else None


figures = {}  # (metric, build) -> values, metrics in the order first seen
for _ in range(int(runs)):
    for title, argv, address_space in cases:
        for build, program in builds.items():
            done = subprocess.run([os.path.join(programs, program)] + argv,
                                  stdout=subprocess.PIPE, text=True,
                                  preexec_fn=limited(address_space))
            prefix = title.split()[0]
            suffix = f"({argv[1]})" if prefix == "first-find" else ""
            for line in done.stdout.splitlines():
                metric, value = line.split()
                key = metric.replace(".", suffix + ".", 1)
                figures.setdefault((key, build), []).append(int(value))
            if done.returncode != 0 or prefix == "large":
                figures.setdefault((f"{prefix}{suffix}.exit", build), []).append(done.returncode)
metrics = list(dict.fromkeys(metric for metric, _ in figures))
releases = list(builds)[1:]
print(f"{runs} processes of each case and build, medians; large under an address space of "
      f"{limit} KiB; sizes in bytes or KiB, times in ns")
header = f"{'metric':<32}" + "".join(f"{build:>12}" for build in builds)
header += "".join(f"{'today/' + version:>14}" for version in releases)
print(header)
for metric in metrics:
    median = {build: statistics.median(figures[(metric, build)])
              for build in builds if (metric, build) in figures}
    row = f"{metric:<32}" + "".join(f"{median.get(build, float('nan')):>12.0f}" for build in builds)
    for version in releases:
        if (version in median and median[version] != 0 and "today" in median
                and not metric.endswith(".exit")):
            row += f"{median['today'] / median[version]:>14.2f}"
        else:
            row += f"{'-':>14}"
    print(row)
PYTHON
