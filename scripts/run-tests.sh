#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole test suite: installs what the suite needs where it can, then configures, builds
# with GCC and warnings as errors, and runs every test (cmake --workflow --preset test).
#
# On a Debian-based system the missing packages are installed with apt-get, as root or through
# sudo where sudo asks no password; where neither is possible the script names the packages and
# the command that installs them, and stops. On another system it names what is missing by tool
# and leaves the libraries (GoogleTest, Google Benchmark) to the configure step, which names a
# missing one.
#
#   scripts/run-tests.sh                 set up, then build and run every test
#   scripts/run-tests.sh --setup-only    set up only
set -euo pipefail

# What the suite needs: the Debian package, and a command that stands for it where a system may
# have it without the package (empty: only the package tells).
readonly NEEDS=(
  "cmake cmake"
  "g++ g++"
  "git git"
  "python3 python3"
  "valgrind valgrind"
  "pkgconf pkg-config"
  "libgtest-dev -"
  "libgmock-dev -"
  "libbenchmark-dev -"
)

say() { echo "run-tests: $*" >&2; }

package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Prints the Debian packages of NEEDS that are missing, one a line.
missing_packages() {
  local entry package command
  for entry in "${NEEDS[@]}"; do
    read -r package command <<<"${entry}"
    if [ "${command}" != "-" ] && command -v "${command}" >/dev/null; then
      continue
    fi
    package_installed "${package}" || echo "${package}"
  done
}

# Prints the commands of NEEDS that are missing, one a line.
missing_commands() {
  local entry package command
  for entry in "${NEEDS[@]}"; do
    read -r package command <<<"${entry}"
    if [ "${command}" != "-" ] && ! command -v "${command}" >/dev/null; then
      echo "${command}"
    fi
  done
}

install_with_apt() {
  local packages=("$@") runner=()
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null; then
      say "missing Debian packages: ${packages[*]}"
      say "install them with: sudo apt-get install ${packages[*]}"
      return 1
    fi
    runner=(sudo -n)
  fi
  say "installing: ${packages[*]}"
  "${runner[@]}" apt-get update -qq
  "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}"
}

set_up() {
  if command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then
    local packages
    mapfile -t packages < <(missing_packages)
    [ ${#packages[@]} -eq 0 ] || install_with_apt "${packages[@]}"
    return
  fi
  local commands
  mapfile -t commands < <(missing_commands)
  if [ ${#commands[@]} -gt 0 ]; then
    say "missing: ${commands[*]}"
    say "install them with the system's package manager, together with GoogleTest (with" \
      "GoogleMock) and Google Benchmark, then run this again"
    return 1
  fi
}

case "${1-}" in
  "") set_up ;;
  --setup-only) set_up; exit 0 ;;
  *) say "usage: scripts/run-tests.sh [--setup-only]"; exit 1 ;;
esac
cd "$(dirname "$0")/.."
exec cmake --workflow --preset test
