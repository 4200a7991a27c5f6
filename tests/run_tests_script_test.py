# SPDX-License-Identifier: MIT
"""The set-up of scripts/run-tests.sh on machines of every kind it meets: each case runs the
script's set-up with a PATH of stand-ins for the system's tools (the packages they report, the
user, sudo and apt-get, which only record how they were called) and compares what it prints,
its exit status and the apt-get calls it made."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parent.parent / "scripts" / "run-tests.sh"
BASH = "/bin/bash"
ALL_PACKAGES = ("cmake g++ git python3 valgrind pkgconf libgtest-dev libgmock-dev "
                "libbenchmark-dev")
TOOLS = ("cmake", "g++", "git", "python3", "valgrind", "pkg-config")


def write_tool(folder, name, body):
    path = folder / name
    path.write_text(f"#!{BASH}\n{body}\n")
    path.chmod(path.stat().st_mode | stat.S_IXUSR)


class SetUpTest(unittest.TestCase):
    def run_set_up(self, *, uid=1000, installed=(), apt=True, sudo=None, tools=()):
        """Runs the set-up. installed: the Debian packages dpkg-query reports; apt: whether
        dpkg-query and apt-get exist; sudo: None for none, else whether 'sudo -n' succeeds;
        tools: the commands present. Returns (exit status, standard error, apt-get calls)."""
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        folder = Path(scratch.name)
        calls = folder / "calls"
        for name in ("grep", "env"):
            os.symlink(subprocess.check_output(["which", name], text=True).strip(), folder / name)
        write_tool(folder, "id", f"echo {uid}")
        if apt:
            cases = "\n".join(f'  {p}) printf "install ok installed";;' for p in installed)
            write_tool(folder, "dpkg-query",
                       f'case "${{@: -1}}" in\n{cases}\n  *) exit 1;;\nesac')
            write_tool(folder, "apt-get", f'echo "apt-get $*" >>"{calls}"')
        if sudo is not None:
            write_tool(folder, "sudo", 'shift; "$@"' if sudo else "exit 1")
        for tool in tools:
            write_tool(folder, tool, "true")
        result = subprocess.run([BASH, str(SCRIPT), "--setup-only"], capture_output=True,
                                text=True, env={"PATH": str(folder)}, check=False)
        return (result.returncode, result.stderr,
                calls.read_text() if calls.exists() else "")

    def test_root_installs_every_missing_package(self):
        self.assertEqual(self.run_set_up(uid=0), (
            0, f"run-tests: installing: {ALL_PACKAGES}\n",
            f"apt-get update -qq\napt-get install -y -qq {ALL_PACKAGES}\n"))

    def test_sudo_without_password_installs(self):
        self.assertEqual(self.run_set_up(sudo=True, installed=("cmake", "git")), (
            0, "run-tests: installing: g++ python3 valgrind pkgconf libgtest-dev libgmock-dev "
               "libbenchmark-dev\n",
            "apt-get update -qq\napt-get install -y -qq g++ python3 valgrind pkgconf "
            "libgtest-dev libgmock-dev libbenchmark-dev\n"))

    def test_without_rights_names_the_packages_and_the_command(self):
        expected = (1, "run-tests: missing Debian packages: libgtest-dev libgmock-dev "
                       "libbenchmark-dev\n"
                       "run-tests: install them with: sudo apt-get install libgtest-dev "
                       "libgmock-dev libbenchmark-dev\n", "")
        for sudo in (None, False):
            with self.subTest(sudo=sudo):
                self.assertEqual(self.run_set_up(sudo=sudo, tools=TOOLS), expected)

    def test_nothing_missing_installs_nothing(self):
        installed = ALL_PACKAGES.split()
        self.assertEqual(self.run_set_up(uid=0, installed=installed), (0, "", ""))
        self.assertEqual(self.run_set_up(installed=installed[6:], tools=TOOLS), (0, "", ""))

    def test_other_systems_name_the_missing_tools(self):
        self.assertEqual(self.run_set_up(apt=False, tools=("cmake", "g++", "git")), (
            1, "run-tests: missing: python3 valgrind pkg-config\n"
               "run-tests: install them with the system's package manager, together with "
               "GoogleTest (with GoogleMock) and Google Benchmark, then run this again\n", ""))
        self.assertEqual(self.run_set_up(apt=False, tools=TOOLS), (0, "", ""))


if __name__ == "__main__":
    sys.exit(unittest.main())
