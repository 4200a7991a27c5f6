#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole-process load comparison (compare_load.sh) for several N, collected in one TSV file
# and drawn as one SVG of two log-log panels, CPU and peak memory by N (plot_load.py):
#
#   bench/compare_sizes.sh BUILD_DIR RUNS N... [-- JOB...]
#
# Writes BUILD_DIR/bench/load_sizes.tsv (anew) and BUILD_DIR/bench/load_sizes.svg, and prints
# each N's table as compare_load.sh does. The jobs default to all of compare_load.sh's.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: bench/compare_sizes.sh BUILD_DIR RUNS N... [-- JOB...]"
  exit 2
fi
bench=$(cd "$(dirname "$0")" && pwd)
build=$1
runs=$2
shift 2
sizes=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  sizes+=("$1")
  shift
done
[ $# -gt 0 ] && shift
tsv="${build}/bench/load_sizes.tsv"
: >"${tsv}"
for n in "${sizes[@]}"; do
  "${bench}/compare_load.sh" --tsv "${tsv}" "${build}" "${n}" "${runs}" "$@"
  echo
done
python3 "${bench}/plot_load.py" "${tsv}" "${build}/bench/load_sizes.svg"
echo "${tsv}"
echo "${build}/bench/load_sizes.svg"
