# SPDX-License-Identifier: MIT
"""Shows that docs_test.py fails where a document is wrong: each case is a small source tree of
documents, run through the checks, with the failure it must give (or none)."""

import shutil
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
