# SPDX-License-Identifier: MIT
"""Shows that docs_test.py fails where a document is wrong: each case is a small source tree of
documents, run through the checks, with the failure it must give (or none)."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import docs_test  # noqa: E402

ECHO_BLOCK = "```sh\necho hi\n```\n\n"

# (name, README.md, the failure message must contain this; None: no failure)
RUN_CASES = [
    ("output that follows its commands", ECHO_BLOCK + "```\nhi\n```\n", None),
    ("output that its commands do not print", ECHO_BLOCK + "```\nhello\n```\n",
     "does not end its output with the lines shown"),
    ("output only part of a line", "```sh\necho xhi\n```\n\n```\nhi\n```\n",
     "does not end its output with the lines shown"),
    ("output with no commands before it", "```\nhi\n```\n", "follows no shell block"),
    ("commands that fail", "```sh\nfalse\necho after\n```\n", "the commands fail (exit 1)"),
    ("output of a command, matching",
     "<!-- docs: output of `printf 'a\\nb\\n'` -->\n```\na\nb\n```\n", None),
    ("output of a command, other bytes", "<!-- docs: output of `echo a` -->\n```\nb\n```\n",
     "output of `echo a`"),
    ("output of a command, wrong exit status",
     "<!-- docs: output of `echo a; exit 3`, exit 2 -->\n```\na\n```\n", "exit 3, shown 2"),
    ("output of a command, standard error",
     "<!-- docs: output of `echo a; echo b >&2` -->\n```\na\n```\n", "standard error"),
    ("a block not run, with its reason",
     "<!-- docs: not run: it never ends -->\n```sh\nfalse\n```\n", None),
    ("a block not run, without reason", "<!-- docs: not run -->\n```sh\nfalse\n```\n",
     "needs a reason"),
    ("an unknown marker", "<!-- docs: skip -->\n```sh\ntrue\n```\n", "unknown docs marker"),
    ("an unknown language", "```python\nprint(1)\n```\n", "unknown kind of block"),
    ("a fence never closed", "```sh\ntrue\n", "fence never closed"),
    ("the prefix of the documents is a scratch one",
     "```sh\nmkdir -p /opt/zellib/x\ncd /opt/zellib/x && pwd | grep -c work/prefix/x\n```\n\n"
     "```\n1\n```\n",
     None),
]

# (name, README.md, header text of framework/zelx.h, the failure must contain this)
COMPILE_CASES = [
    ("a C++ block that compiles", "```cpp\nint Twice(int x) { return 2 * x; }\n```\n", "", None),
    ("a C++ block that does not compile", "```cpp\nint Twice(int x) { return 2 * y; }\n```\n", "",
     "README.md:2"),
    ("statements", "<!-- docs: C++ statements -->\n```cpp\nint x = 2;\nstd::cout << x;\n```\n", "",
     None),
    ("statements without their marker", "```cpp\nint x = 2;\nstd::cout << x;\n```\n", "",
     "do not compile"),
    ("a reference row as declared",
     "### zelx.h\n\n| Declaration |\n|---|\n| `int Get(const std::string& name) const` |\n\n"
     "```cpp\n```\n", "  int Get(const std::string &name)\n      const;\n", None),
    ("a reference row not as declared",
     "### zelx.h\n\n| Declaration |\n|---|\n| `int Get(const std::string& name)` |\n\n"
     "```cpp\n```\n", "  int Get(std::string name) const;\n", "not declared so in its header"),
]

# The release cases run on a source tree whose git history has two commits, the first setting
# version 1.0.0, the second 1.1.0; {old} and {new} in a text stand for their full hashes.
TABLE = "| Release | Commit |\n|---|---|\n"
TRUE_TABLE = TABLE + "| 1.1.0 | `{new}` |\n| 1.0.0 | `{old}` |\n"
FETCH = ("```cmake\ninclude(FetchContent)\nFetchContent_Declare(zellib\n"
         "  GIT_REPOSITORY https://example.org/zellib.git\n  GIT_TAG {tag}\n)\n```\n")
EXAMPLE = ('find_package(zellib {wants} REQUIRED)\n'
           'set(X_ZELLIB_GIT_TAG "{pin}" CACHE STRING "zellib to fetch")\n')

# (name, README.md, examples/x/CMakeLists.txt or None, the failure must contain this)
RELEASE_CASES = [
    ("a release table true to the history", TRUE_TABLE, None, None),
    ("a release that is no commit of the history", TABLE + "| 1.1.0 | `" + "0" * 40 + "` |\n",
     None, "is not a commit of the history"),
    ("a release whose commit sets another version", TABLE + "| 1.1.0 | `{old}` |\n", None,
     "sets version 1.0.0, not 1.1.0"),
    ("a release by a short hash", TABLE + "| 1.1.0 | `{short}` |\n", None,
     "a row of the release table"),
    ("releases oldest first", TABLE + "| 1.0.0 | `{old}` |\n| 1.1.0 | `{new}` |\n", None,
     "not newest first"),
    ("a FetchContent block that pins a branch", TRUE_TABLE + FETCH.replace("{tag}", "main"),
     None, "not the newest release 1.1.0"),
    ("a FetchContent block that pins an older release",
     TRUE_TABLE + FETCH.replace("{tag}", "{old}"), None, "not the newest release 1.1.0"),
    ("a FetchContent block and no release table", FETCH.replace("{tag}", "{new}"), None,
     "no document has a release table"),
    ("an example that pins a listed release", TRUE_TABLE,
     EXAMPLE.format(wants="1.1", pin="{new}"), None),
    ("an example that pins a branch", TRUE_TABLE, EXAMPLE.format(wants="1.0", pin="main"),
     "pins zellib at main, which is not a release"),
    ("an example that pins a release older than it asks for", TRUE_TABLE,
     EXAMPLE.format(wants="1.1", pin="{old}"), "pins zellib 1.0.0, older than the 1.1"),
]


# The version a document asks for against the history of RELEASE_CASES, whose framework/zelx.h
# declares Old() from 1.0.0 on and New() from 1.1.0 on: (name, README.md, the failure must
# contain this).
USES_NEW = '```cpp\n#include "zelx.h"\nint UseIt() { return New(); }\n```\n'
ASKED_CASES = [
    ("the release that has what the code uses",
     TRUE_TABLE + "```cmake\nfind_package(zellib 1.1 REQUIRED)\n```\n" + USES_NEW, None),
    ("a release that lacks what the code uses",
     TRUE_TABLE + "```cmake\nfind_package(zellib 1.0 REQUIRED)\n```\n" + USES_NEW,
     "do not compile against release 1.0.0"),
    ("two versions in one document",
     TRUE_TABLE + "```cmake\nfind_package(zellib 1.1 REQUIRED)\n```\n"
     "Or `zellib>=1.0` through pkg-config.\n\n" + USES_NEW, "asks for zellib 1.0 and 1.1"),
    ("a version that is no release", TRUE_TABLE + "```cmake\nfind_package(zellib 0.9 REQUIRED)\n"
     "```\n" + USES_NEW, "no release of the release table"),
    ("the coming release", TRUE_TABLE + "```cmake\nfind_package(zellib 1.2 REQUIRED)\n```\n"
     + USES_NEW, None),
    ("older than an example it shows",
     TRUE_TABLE + "See examples/x.\n\n```cmake\nfind_package(zellib 1.1 REQUIRED)\n```\n"
     + USES_NEW.replace("New", "Old"), "the example it shows, examples/x, asks for 1.2"),
]


def filled(text, commits):
    """The text with {old}, {new} and {short} replaced by the hashes of RELEASE_CASES."""
    for key, commit in commits.items():
        text = text.replace("{" + key + "}", commit)
    return text


def git(folder, *args):
    result = subprocess.run(["git", "-C", str(folder), "-c", "user.name=docs",
                             "-c", "user.email=docs@example.org", *args],
                            capture_output=True, text=True, check=True)
    return result.stdout.strip()


class DocsTestSelfTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.source = self.root / "src"
        (self.source / "framework").mkdir(parents=True)

    def tearDown(self):
        shutil.rmtree(self.root)

    def expect(self, check, expected):
        if expected is None:
            check()
            return
        with self.assertRaises(docs_test.Failure) as raised:
            check()
        self.assertIn(expected, str(raised.exception))

    def test_run(self):
        for name, readme, expected in RUN_CASES:
            with self.subTest(name):
                (self.source / "README.md").write_text(readme)
                self.expect(lambda: docs_test.run_blocks(self.source, self.root / "work", "true"),
                            expected)

    def history(self, folder):
        """The two commits of RELEASE_CASES in a new repository in folder."""
        git(folder, "init", "--quiet")
        commits = {}
        for key, version, header in (("old", "1.0.0", "int Old();\n"),
                                     ("new", "1.1.0", "int Old();\nint New();\n")):
            (folder / "CMakeLists.txt").write_text(f"project(zellib VERSION {version})\n")
            (folder / "framework").mkdir(exist_ok=True)
            (folder / "framework" / "zelx.h").write_text(header)
            git(folder, "add", "CMakeLists.txt", "framework/zelx.h")
            git(folder, "commit", "--quiet", "-m", version)
            commits[key] = git(folder, "rev-parse", "HEAD")
        commits["short"] = commits["new"][:12]
        return commits

    def test_releases(self):
        commits = self.history(self.source)
        for name, readme, example, expected in RELEASE_CASES:
            with self.subTest(name):
                (self.source / "README.md").write_text(filled(readme, commits))
                shutil.rmtree(self.source / "examples", ignore_errors=True)
                if example is not None:
                    (self.source / "examples" / "x").mkdir(parents=True)
                    (self.source / "examples" / "x" / "CMakeLists.txt").write_text(
                        filled(example, commits))
                self.expect(lambda: docs_test.run_blocks(self.source, self.root / "work", "true"),
                            expected)

    def test_release_table_needs_the_history(self):
        commits = self.history(self.source)
        shallow = self.root / "shallow"
        git(self.root, "clone", "--quiet", "--depth", "1", f"file://{self.source}", str(shallow))
        archive = self.root / "archive"
        shutil.copytree(self.source, archive, ignore=shutil.ignore_patterns(".git"))
        for name, tree, expected in (("a shallow clone", shallow, "is a shallow clone"),
                                     ("an unpacked archive", archive, "is not a git clone")):
            with self.subTest(name):
                (tree / "README.md").write_text(filled(TRUE_TABLE, commits))
                self.expect(lambda: docs_test.run_blocks(tree, self.root / "work", "true"),
                            expected)

    def test_asked_version(self):
        commits = self.history(self.source)
        (self.source / "examples" / "x").mkdir(parents=True)
        (self.source / "examples" / "x" / "CMakeLists.txt").write_text(
            "find_package(zellib 1.2 REQUIRED)\n")
        include = Path(__file__).resolve().parent.parent / "framework"
        for name, readme, expected in ASKED_CASES:
            with self.subTest(name):
                (self.source / "README.md").write_text(filled(readme, commits))
                self.expect(lambda: docs_test.compile_blocks(
                    self.source, self.root / "cpp", COMPILER,
                    [str(self.source / "framework"), str(include), *INCLUDES]), expected)

    def test_compile(self):
        for name, readme, header, expected in COMPILE_CASES:
            with self.subTest(name):
                (self.source / "README.md").write_text(readme)
                (self.source / "framework" / "zelx.h").write_text(header)
                include = Path(__file__).resolve().parent.parent / "framework"
                self.expect(lambda: docs_test.compile_blocks(
                    self.source, self.root / "cpp", COMPILER, [str(include), *INCLUDES]), expected)


if __name__ == "__main__":
    COMPILER = sys.argv[1]
    INCLUDES = sys.argv[2:]
    unittest.main(argv=[sys.argv[0]])
