#!/bin/bash
# SPDX-License-Identifier: MIT
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]
# The CPU of testappl's whole run on the shipped example (examples/proj.cfg) against that of
# bench/print_lines, a C++ program that only prints the same lines: RUNS rounds (default 51)
# that run each once in turn, medians of the children's user and system time. Both outputs
# must agree byte for byte. BUILD_DIR (default build-test) holds testappl and bench/print_lines.
set -euo pipefail

build=$(cd "${1:-build-test}" && pwd)
runs=${2:-51}
examples=$(cd "$(dirname "$0")/../examples" && pwd)

cd "${examples}"
if ! cmp -s <("${build}/testappl" proj.cfg) <("${build}/bench/print_lines"); then
  echo "testappl and print_lines print different lines; update bench/print_lines.cpp"
  exit 1
fi

python3 - "${runs}" "${build}/testappl" "${build}/bench/print_lines" <<'PYTHON'
import os
import statistics
import sys

runs = int(sys.argv[1])
programs = {"testappl": [sys.argv[2], "proj.cfg"], "print_lines": [sys.argv[3]]}
cpu = {name: [] for name in programs}
for _ in range(runs):
    for name, argv in programs.items():
        with open(os.devnull, "wb") as null:
            pid = os.posix_spawn(argv[0], argv, os.environ,
                                 file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
            _, status, usage = os.wait4(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{name} failed")
        cpu[name].append(usage.ru_utime + usage.ru_stime)
testappl, floor = (statistics.median(cpu[name]) for name in programs)
print(f"{runs} runs of each, medians of CPU (user and system)")
print(f"testappl     {1000 * testappl:.3f} ms")
print(f"print_lines  {1000 * floor:.3f} ms")
print(f"ratio        {testappl / floor:.2f}")
PYTHON
