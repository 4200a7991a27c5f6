# SPDX-License-Identifier: MIT
"""Keeps README.md and docs/*.md true: every fenced block they show is checked.

The blocks are found in the documents themselves, so a block added later is checked too. What a
block is follows from the language of its fence:

  sh, bash, shell  commands; run in order, each from the top of a scratch copy of the source tree
                   (documents in order: README.md, then docs/*.md by name), with bash -e, so that
                   a failing command fails the test. A block's commands may use what earlier
                   blocks built. The documents install into /opt/zellib; the test puts a scratch
                   prefix in its place.
  (none), text     shown output. It is what the last shell block before it printed: that block's
                   standard output must end with exactly these lines.
  cpp, c++         C++. The blocks of one document, in order, form one translation unit after
                   a fixed prelude that includes the standard headers they use and every public
                   header of zellib; it is compiled with all warnings as errors.
  cmake            CMake of a program that uses the installed zellib. Each block completes a
                   small fixed project whose main.cpp includes zellib's headers and prints the
                   version; it is configured against the scratch prefix, built and run after
                   all shell blocks ran. A block that takes zellib in from its sources finds
                   them where it says: third_party/zellib is this source tree, and the
                   GIT_REPOSITORY of a FetchContent_Declare is this source tree's repository,
                   as it is (nothing added to it: no tag, no branch). Its GIT_TAG must be the
                   full hash of the newest release of the release table, and the program
                   must print that release's version.
  config           a configuration file. testappl (whose parameters are IntValue1 ...
                   StringValue3) reads it as its project file and must accept it.
  mermaid          a diagram; not checked.

An HTML comment on the line before a fence (blank lines between are allowed) changes that:

  <!-- docs: not run: REASON -->           the block is not checked; the reason is required.
  <!-- docs: output of `COMMAND` -->       the block is exactly the standard output of COMMAND,
  <!-- docs: output of `COMMAND`, exit N -->  run like a shell block, which exits with N (0
                                           when not given) and prints nothing on standard error.
  <!-- docs: C++ statements -->            the C++ block is the body of a function.

Any other language, or a marker that is not one of these, fails the test, so that every block
is either checked or visibly left out.

The release table, a table whose header row is "| Release | Commit |", lists each release with
its commit's full hash, newest first: the published repository carries the history of main and
no tags, so a program pins a release by its hash. Each hash must be a commit of the history of
the source tree's HEAD whose top CMakeLists.txt sets the version listed, and every zellib pin
of the examples (examples/*/CMakeLists.txt, GIT_TAG) must be a listed release no older than the
version that example's find_package asks for. These checks need the source tree to be a git
clone with the full history of main; in any other tree (an unpacked archive, a shallow clone)
the run fails and says so.

A document that tells a program which zellib to ask for (find_package(zellib MAJOR.MINOR),
pkg-config's zellib>=MAJOR.MINOR) names one version, no older than what the examples it links
ask for, and its C++ blocks must compile against the headers of that release as well (taken
from the history); a version newer than every listed release is the coming one, this tree.

The API reference is checked as well: under a heading that names public headers
("### zelconfig.h", "### zelfile.h, zelifile.h"), every code span in the first column of a
table must be a declaration of those headers, compared with white space ignored (the header of
a generated header is its .in template).

Usage:
  docs_test.py compile SOURCE_DIR WORK_DIR CXX INCLUDE_DIR...
  docs_test.py run SOURCE_DIR WORK_DIR TESTAPPL
"""

import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

SHELL_LANGUAGES = {"sh", "bash", "shell"}
OUTPUT_LANGUAGES = {"", "text"}
CPP_LANGUAGES = {"cpp", "c++"}
OTHER_LANGUAGES = {"cmake", "config", "mermaid"}
KNOWN_LANGUAGES = SHELL_LANGUAGES | OUTPUT_LANGUAGES | CPP_LANGUAGES | OTHER_LANGUAGES

DOCS_PREFIX = "/opt/zellib"

MARKER = re.compile(r"^<!--\s*docs:\s*(.*?)\s*-->$")
NOT_RUN = re.compile(r"^not run:\s*(\S.*)$")
OUTPUT_OF = re.compile(r"^output of `([^`]+)`(?:, exit (\d+))?$")
STATEMENTS = "C++ statements"

# The public headers of zellib, all of them, and the standard headers the C++ blocks use.
PRELUDE = """\
#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "zelabsmodule.h"
#include "zelconfig.h"
#include "zelconfiglayer.h"
#include "zeldeclarationlist.h"
#include "zeldeclaredparameter.h"
#include "zeldefaultsink.h"
#include "zelfile.h"
#include "zelfilesink.h"
#include "zelforwardsink.h"
#include "zelifile.h"
#include "zelistrfile.h"
#include "zellayeredconfig.h"
#include "zelmainmodule.h"
#include "zelmessage.h"
#include "zelmessagesink.h"
#include "zelmodule.h"
#include "zelmodulecfgreader.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"
#include "zelreadsource.h"
#include "zelsettings.h"
#include "zelsplitsink.h"
#include "zelstreamsink.h"
#include "zelsubmodule.h"
#include "zeltimestampsink.h"
#include "zelversion.h"
"""

CMAKE_PROJECT = """\
cmake_minimum_required(VERSION 3.16)
project(docs_cmake_block LANGUAGES CXX)
add_executable(app main.cpp)
"""

CMAKE_MAIN = PRELUDE + """
int main() {
  std::cout << "zellib " << ZELLIB_VERSION_STRING << '\\n';
  return 0;
}
"""


class Block:
    def __init__(self, doc, line, language, text, marker):
        self.doc = doc            # path relative to the source tree
        self.line = line          # line number of the block's first line of content
        self.language = language
        self.text = text          # the content, each line ending with a line feed
        self.marker = marker      # the text of the docs marker before the fence, or None

    def where(self):
        return f"{self.doc}:{self.line}"


class Failure(Exception):
    pass


def documents(source):
    docs = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    return [d for d in docs if d.is_file()]


def find_blocks(source, path):
    """The fenced blocks of one document, with the docs marker before each."""
    lines = path.read_text(encoding="utf-8").split("\n")
    doc = path.relative_to(source).as_posix()
    blocks = []
    i = 0
    while i < len(lines):
        fence = re.match(r"^(\s{0,3})(```+)\s*([^`\s]*)", lines[i])
        if not fence:
            i += 1
            continue
        ticks = fence.group(2)
        start = i + 1
        end = start
        while end < len(lines) and lines[end].strip() != ticks:
            end += 1
        if end == len(lines):
            raise Failure(f"{doc}:{i + 1}: fence never closed")
        marker = None
        before = i - 1
        while before >= 0 and lines[before].strip() == "":
            before -= 1
        if before >= 0:
            found = MARKER.match(lines[before].strip())
            if found:
                marker = found.group(1)
            elif lines[before].strip().startswith("<!--") and "docs" in lines[before]:
                raise Failure(f"{doc}:{before + 1}: not a docs marker: {lines[before].strip()}")
        text = "".join(line + "\n" for line in lines[start:end])
        blocks.append(Block(doc, start + 1, fence.group(3).lower(), text, marker))
        i = end + 1
    return blocks


def all_blocks(source):
    blocks = []
    for path in documents(source):
        blocks += find_blocks(source, path)
    for block in blocks:
        if block.language not in KNOWN_LANGUAGES:
            raise Failure(f"{block.where()}: unknown kind of block '{block.language}'; "
                          f"give it a language this test knows or mark it not run")
        check_marker(block)
    return [b for b in blocks if not (b.marker and NOT_RUN.match(b.marker))]


def check_marker(block):
    if block.marker is None or NOT_RUN.match(block.marker):
        return
    if OUTPUT_OF.match(block.marker):
        if block.language not in OUTPUT_LANGUAGES:
            raise Failure(f"{block.where()}: 'output of' marks an output block, "
                          f"not '{block.language}'")
        return
    if block.marker == STATEMENTS:
        if block.language not in CPP_LANGUAGES:
            raise Failure(f"{block.where()}: '{STATEMENTS}' marks a C++ block")
        return
    if block.marker.startswith("not run"):
        raise Failure(f"{block.where()}: 'not run' needs a reason: <!-- docs: not run: REASON -->")
    raise Failure(f"{block.where()}: unknown docs marker '{block.marker}'")


def tail(text, lines=60):
    return "\n".join(text.splitlines()[-lines:])


# --- API reference ----------------------------------------------------------------------------

def normalized(code):
    """Code with comments dropped, white space runs made one blank, and no blank next to
    punctuation, so that line breaks and alignment do not count."""
    code = re.sub(r"//[^\n]*", " ", code)
    code = re.sub(r"\s+", " ", code)
    return re.sub(r" ?([^\w ]) ?", r"\1", code).strip()


def header_text(framework, name):
    for candidate in (framework / name, framework / (name + ".in")):
        if candidate.is_file():
            return candidate.read_text(encoding="utf-8")
    return None


def check_reference(source):
    """The declarations of the API reference tables against the headers they name."""
    framework = source / "framework"
    failed = []
    checked = 0
    for path in documents(source):
        doc = path.relative_to(source).as_posix()
        headers = None
        in_fence = False
        for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
            if line.lstrip().startswith("```"):
                in_fence = not in_fence
                continue
            if in_fence:
                continue
            heading = re.match(r"^#+\s+(.*)$", line)
            if heading:
                names = re.findall(r"[\w]+\.h\b", heading.group(1))
                texts = [header_text(framework, n) for n in names]
                named_only = re.fullmatch(r"[\w.,` ]+", heading.group(1)) is not None
                headers = None
                if names and named_only:
                    if None in texts:
                        failed.append(f"{doc}:{number}: names a header that is not in framework/")
                    else:
                        headers = normalized("\n".join(texts))
                continue
            if headers is None or not line.startswith("|"):
                continue
            first_cell = line.split("|")[1]
            for span in re.findall(r"`([^`]+)`", first_cell):
                checked += 1
                if normalized(span) not in headers:
                    failed.append(f"{doc}:{number}: not declared so in its header: {span}")
    if failed:
        raise Failure("API reference:\n" + "\n".join(failed))
    print(f"API reference: {checked} declarations match the headers")


# --- releases ---------------------------------------------------------------------------------

def version_set_by(cmake_lists):
    """The project version a top CMakeLists.txt sets, or None."""
    found = re.search(r"^project\(\w+ VERSION (\d+\.\d+\.\d+)", cmake_lists, re.MULTILINE)
    return found.group(1) if found else None


def project_version(source):
    version = version_set_by((source / "CMakeLists.txt").read_text(encoding="utf-8"))
    if version is None:
        raise Failure("CMakeLists.txt: no project version found")
    return version


def version_key(version):
    return tuple(int(part) for part in version.split("."))


RELEASE_HEADER = re.compile(r"^\|\s*Release\s*\|\s*Commit\s*\|$")
RELEASE_ROW = re.compile(r"^\|\s*(\d+\.\d+\.\d+)\s*\|\s*`([0-9a-f]{40})`\s*\|$")


class Release:
    def __init__(self, version, commit, where):
        self.version = version
        self.commit = commit      # the full hash of the release's commit
        self.where = where        # the row of the release table that lists it


def release_table(source):
    """The releases of the release table, newest first; empty when no document has one."""
    releases = []
    found = []
    for path in documents(source):
        doc = path.relative_to(source).as_posix()
        lines = [line.strip() for line in path.read_text(encoding="utf-8").split("\n")]
        for number, line in enumerate(lines, 1):
            if not RELEASE_HEADER.match(line):
                continue
            found.append(f"{doc}:{number}")
            row_number = number + 2  # behind the header and its delimiter row
            while row_number <= len(lines) and lines[row_number - 1].startswith("|"):
                row = RELEASE_ROW.match(lines[row_number - 1])
                if not row:
                    raise Failure(f"{doc}:{row_number}: a row of the release table is "
                                  f"| MAJOR.MINOR.PATCH | `the commit's full hash` |, not: "
                                  f"{lines[row_number - 1]}")
                releases.append(Release(row.group(1), row.group(2), f"{doc}:{row_number}"))
                row_number += 1
    if len(found) > 1:
        raise Failure(f"more than one release table: {', '.join(found)}")
    if found and not releases:
        raise Failure(f"{found[0]}: the release table lists no release")
    for newer, older in zip(releases, releases[1:]):
        if version_key(newer.version) <= version_key(older.version):
            raise Failure(f"{older.where}: the release table is not newest first: "
                          f"{older.version} follows {newer.version}")
    return releases


def git(source, *args):
    return subprocess.run(["git", "-C", str(source), *args], capture_output=True, text=True)


def require_history(source, why):
    """Fails unless the source tree is a git clone with its full history."""
    top = git(source, "rev-parse", "--show-toplevel")
    if top.returncode != 0 or Path(top.stdout.strip()).resolve() != source:
        raise Failure(f"{source} is not a git clone, but {why} names release commits of the "
                      f"history of main, which only a clone holds. Run the docs tests in a "
                      f"clone of the repository (git clone URL), not in an unpacked archive.")
    if git(source, "rev-parse", "--is-shallow-repository").stdout.strip() != "false":
        raise Failure(f"{source} is a shallow clone, but {why} names release commits of the "
                      f"history of main. Run the docs tests in a clone with the full history "
                      f"(git fetch --unshallow).")


def check_releases(source, releases):
    """Each release of the table is a commit of HEAD's history that sets its version."""
    for release in releases:
        if git(source, "merge-base", "--is-ancestor", release.commit, "HEAD").returncode != 0:
            raise Failure(f"{release.where}: {release.commit} is not a commit of the history "
                          f"of the source tree's HEAD")
        shown = git(source, "show", f"{release.commit}:CMakeLists.txt")
        version = version_set_by(shown.stdout) if shown.returncode == 0 else None
        if version != release.version:
            raise Failure(f"{release.where}: commit {release.commit} sets version {version}, "
                          f"not {release.version}")


def check_fetch_pins(blocks, releases):
    """The FetchContent blocks pin the newest release by its hash."""
    for block in blocks:
        if block.language != "cmake" or "FetchContent_Declare" not in block.text:
            continue
        pins = re.findall(r"GIT_TAG\s+(\S+)", block.text)
        if not releases:
            raise Failure(f"{block.where()}: FetchContent pins {pins}, but no document has a "
                          f"release table (| Release | Commit |) to say which release that is")
        if pins != [releases[0].commit]:
            raise Failure(f"{block.where()}: FetchContent pins {pins}, not the newest release "
                          f"{releases[0].version} ({releases[0].commit}, {releases[0].where})")


def check_example_pins(source, releases):
    """Every zellib pin of an example is a listed release that has what the example asks."""
    by_commit = {release.commit: release for release in releases}
    for cmake_lists in sorted((source / "examples").glob("*/CMakeLists.txt")):
        where = cmake_lists.relative_to(source).as_posix()
        text = cmake_lists.read_text(encoding="utf-8")
        pins = re.findall(r"ZELLIB_GIT_TAG(?:=|\s+\")([^\s\")]+)", text)
        pins += re.findall(r"\bGIT_TAG\s+([^\s$)]+)", text)
        if "FetchContent_Declare" in text and not pins:
            raise Failure(f"{where}: fetches zellib without pinning a release")
        wanted = re.search(r"find_package\(zellib (\d+\.\d+)", text)
        for pin in pins:
            release = by_commit.get(pin)
            if release is None:
                raise Failure(f"{where}: pins zellib at {pin}, which is not a release of the "
                              f"release table")
            if wanted and version_key(release.version) < version_key(wanted.group(1)):
                raise Failure(f"{where}: pins zellib {release.version}, older than the "
                              f"{wanted.group(1)} its find_package asks for")


def check_release_facts(source, blocks):
    """The release table against the history, and the pins of the documents and examples
    against the table; returns the releases, newest first."""
    releases = release_table(source)
    check_fetch_pins(blocks, releases)
    if releases:
        require_history(source, "the release table")
        check_releases(source, releases)
    check_example_pins(source, releases)
    return releases


def headers_of_release(text, source, commit):
    """The text without the includes of zellib headers that the release of that commit does not
    have (a generated header is there as its .in template)."""
    lines = []
    for line in text.split("\n"):
        header = re.match(r'#include "(zel\w*\.h)"$', line)
        if header and all(git(source, "cat-file", "-e", f"{commit}:framework/{name}").returncode
                          for name in (header.group(1), header.group(1) + ".in")):
            continue
        lines.append(line)
    return "\n".join(lines)


# --- compile ----------------------------------------------------------------------------------

def translation_unit(blocks):
    """The prelude and the C++ blocks of one document; #line keeps compiler messages at the
    document's own lines."""
    parts = [PRELUDE]
    for number, block in enumerate(blocks):
        if block.marker == STATEMENTS:
            parts.append(f"void DocsStatements{number}() {{\n")
        parts.append(f'#line {block.line} "{block.doc}"\n{block.text}')
        if block.marker == STATEMENTS:
            parts.append("}\n")
    return "".join(parts)


def compile_unit(unit, compiler, include_dirs):
    command = [compiler, "-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic",
               "-Werror"] + [f"-I{d}" for d in include_dirs] + [str(unit)]
    return subprocess.run(command, capture_output=True, text=True)


def asked_version(source, doc):
    """The zellib version a document tells a program to ask for (find_package, pkg-config's
    zellib>=), as MAJOR.MINOR, or None."""
    text = (source / doc).read_text(encoding="utf-8")
    asked = set(re.findall(r"find_package\(zellib (\d+\.\d+)", text))
    asked |= set(re.findall(r"zellib\s*>=\s*(\d+\.\d+)", text))
    if len(asked) > 1:
        raise Failure(f"{doc}: asks for zellib {' and '.join(sorted(asked))}; one version, the "
                      f"first release with all the document uses")
    return asked.pop() if asked else None


def release_headers(source, release, work, include_dirs):
    """A folder with the public headers of a release, its zelversion.h generated, and the
    export header of this build."""
    folder = work / f"release-{release.version}"
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    archive = subprocess.run(["git", "-C", str(source), "archive", release.commit, "framework"],
                             capture_output=True)
    if archive.returncode != 0:
        raise Failure(f"cannot take the headers of release {release.version}: "
                      f"{archive.stderr.decode(errors='replace')}")
    subprocess.run(["tar", "-x", "-C", str(folder)], input=archive.stdout, check=True)
    headers = folder / "framework"
    template = headers / "zelversion.h.in"
    if template.is_file():
        major, minor, patch = release.version.split(".")
        text = template.read_text(encoding="utf-8")
        for name, value in (("PROJECT_VERSION_MAJOR", major), ("PROJECT_VERSION_MINOR", minor),
                            ("PROJECT_VERSION_PATCH", patch), ("PROJECT_VERSION", release.version)):
            text = text.replace(f"@{name}@", value)
        (headers / "zelversion.h").write_text(text, encoding="utf-8")
    for include in include_dirs:
        export = Path(include) / "zellib_export.h"
        if export.is_file():
            shutil.copy(export, headers)
            break
    return headers


def check_asked_version(source, doc, blocks, work, compiler, include_dirs):
    """The C++ blocks of a document compile against the release it tells a program to ask for,
    so that the version shown has everything the code shown uses. A version newer than every
    release is the coming one, this tree, which the other compile covers."""
    asked = asked_version(source, doc)
    if asked is None:
        return None
    text = (source / doc).read_text(encoding="utf-8")
    for example in sorted(set(re.findall(r"examples/(\w+)", text))):
        cmake_lists = source / "examples" / example / "CMakeLists.txt"
        if not cmake_lists.is_file():
            continue
        wanted = re.search(r"find_package\(zellib (\d+\.\d+)",
                           cmake_lists.read_text(encoding="utf-8"))
        if wanted and version_key(wanted.group(1)) > version_key(asked):
            raise Failure(f"{doc}: asks for zellib {asked}, but the example it shows, "
                          f"examples/{example}, asks for {wanted.group(1)}")
    releases = release_table(source)
    if not releases:
        raise Failure(f"{doc}: asks for zellib {asked}, but no document has a release table "
                      f"(| Release | Commit |) to say which release that is")
    if version_key(asked) > version_key(releases[0].version)[:2]:
        return f"{doc}: asks for zellib {asked}, the coming release"
    matching = [r for r in releases if r.version.rsplit(".", 1)[0] == asked]
    if not matching:
        raise Failure(f"{doc}: asks for zellib {asked}, which is no release of the release table")
    release = matching[-1]  # the oldest patch release of that minor release
    require_history(source, "the release table")
    headers = release_headers(source, release, work, include_dirs)
    unit = work / (doc.replace("/", "_") + f"-{release.version}.cpp")
    unit.write_text(headers_of_release(translation_unit(blocks), source, release.commit),
                    encoding="utf-8")
    result = compile_unit(unit, compiler, [headers])
    if result.returncode != 0:
        raise Failure(f"{doc}: asks for zellib {asked}, but its C++ blocks do not compile "
                      f"against release {release.version} ({release.commit}), so that version "
                      f"lacks what they use ({unit}):\n{result.stderr}")
    return f"{doc}: asks for zellib {asked}; its C++ blocks compile against {release.version}"


def compile_blocks(source, work, compiler, include_dirs):
    check_reference(source)
    by_doc = {}
    for block in all_blocks(source):
        if block.language in CPP_LANGUAGES:
            by_doc.setdefault(block.doc, []).append(block)
    if not by_doc:
        raise Failure("no C++ block found in the documents")
    work.mkdir(parents=True, exist_ok=True)
    failed = []
    for doc, blocks in by_doc.items():
        unit = work / (doc.replace("/", "_") + ".cpp")
        unit.write_text(translation_unit(blocks), encoding="utf-8")
        result = compile_unit(unit, compiler, include_dirs)
        if result.returncode != 0:
            failed.append(f"{doc}: C++ blocks do not compile ({unit}):\n{result.stderr}")
        else:
            print(f"{doc}: {len(blocks)} C++ blocks compile")
    if failed:
        raise Failure("\n".join(failed))
    for doc, blocks in by_doc.items():
        checked = check_asked_version(source, doc, blocks, work, compiler, include_dirs)
        if checked:
            print(checked)


# --- run --------------------------------------------------------------------------------------

def scratch_copy(source, destination):
    """The source tree without version control and build folders."""
    def ignored(folder, names):
        if Path(folder) == source:
            return [n for n in names if n == ".git" or n.startswith("build")]
        return []
    shutil.copytree(source, destination, ignore=ignored, symlinks=True)


def shell_environment(work):
    env = dict(os.environ)
    for name in ("PKG_CONFIG_PATH", "PKG_CONFIG_LIBDIR", "CMAKE_PREFIX_PATH", "DESTDIR",
                 "MAKEFLAGS", "CPATH", "LIBRARY_PATH"):
        env.pop(name, None)
    env["CMAKE_BUILD_PARALLEL_LEVEL"] = "2"
    env["HOME"] = str(work / "home")
    return env


def run_shell(text, tree, prefix, env):
    script = text.replace(DOCS_PREFIX, str(prefix))
    return subprocess.run(["bash", "-e", "-o", "pipefail", "-c", script], cwd=tree, env=env,
                          capture_output=True, text=True)


def check_output_of(block, command_line, status, tree, prefix, env):
    result = run_shell(command_line, tree, prefix, env)
    problems = []
    if result.returncode != status:
        problems.append(f"exit {result.returncode}, shown {status}")
    if result.stdout != block.text:
        problems.append(f"printed:\n{result.stdout}--- shown:\n{block.text}---")
    if result.stderr:
        problems.append(f"standard error:\n{result.stderr}")
    if problems:
        raise Failure(f"{block.where()}: output of `{command_line}`: " + "\n".join(problems))


def check_shown_output(block, last_output):
    if last_output is None:
        raise Failure(f"{block.where()}: shown output follows no shell block of its document; "
                      f"mark it <!-- docs: output of `COMMAND` -->")
    where, printed = last_output
    ends = printed.endswith(block.text) and (
        len(printed) == len(block.text) or printed[-len(block.text) - 1] == "\n")
    if not ends:
        raise Failure(f"{block.where()}: the shell block at {where} does not end its output with "
                      f"the lines shown.\n--- printed (end):\n{tail(printed, 20)}\n--- shown:\n"
                      f"{block.text}")


def check_config(block, work, testappl):
    folder = work / f"config-{block.doc.replace('/', '_')}-{block.line}"
    folder.mkdir()
    (folder / "test.config").write_text("")
    (folder / "shown.config").write_text(block.text)
    result = subprocess.run([testappl, "shown.config"], cwd=folder, capture_output=True, text=True)
    if result.returncode != 0 or "ERROR" in result.stdout or result.stderr:
        raise Failure(f"{block.where()}: testappl does not accept the file shown "
                      f"(exit {result.returncode}):\n{result.stdout}{result.stderr}")


def check_cmake(block, work, prefix, env, source, releases):
    """Configures, builds and runs the block's program, which must print the version of the
    zellib it takes in: the release it fetches, or this tree's."""
    folder = work / f"cmake-{block.doc.replace('/', '_')}-{block.line}"
    folder.mkdir()
    text = block.text.replace(DOCS_PREFIX, str(prefix))
    main = CMAKE_MAIN
    version = project_version(source)
    if "add_subdirectory(third_party/zellib)" in text:
        (folder / "third_party").mkdir()
        (folder / "third_party" / "zellib").symlink_to(source)
    if "FetchContent_Declare" in text:
        # check_fetch_pins made sure that the block pins the newest release.
        text = re.sub(r"GIT_REPOSITORY\s+\S+", lambda _: f"GIT_REPOSITORY {source}", text)
        main = headers_of_release(CMAKE_MAIN, source, releases[0].commit)
        version = releases[0].version
    (folder / "CMakeLists.txt").write_text(CMAKE_PROJECT + text)
    (folder / "main.cpp").write_text(main)
    steps = [["cmake", "-S", ".", "-B", "build", f"-DCMAKE_PREFIX_PATH={prefix}",
              "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"],
             ["cmake", "--build", "build"],
             [str(folder / "build" / "app")]]
    for step in steps:
        result = subprocess.run(step, cwd=folder, env=env, capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"{block.where()}: the CMake block fails in {folder} at "
                          f"{' '.join(step)}:\n{tail(result.stdout + result.stderr)}")
    if result.stdout != f"zellib {version}\n":
        raise Failure(f"{block.where()}: the program of the CMake block prints "
                      f"{result.stdout!r}, not zellib {version}")


def run_blocks(source, work, testappl):
    blocks = all_blocks(source)
    releases = check_release_facts(source, blocks)
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    (work / "home").mkdir()
    tree = work / "src"
    prefix = work / "prefix"
    scratch_copy(source, tree)
    env = shell_environment(work)
    last_output = None
    current_doc = None
    for block in blocks:
        if block.doc != current_doc:
            current_doc, last_output = block.doc, None
        if block.language in SHELL_LANGUAGES:
            print(f"{block.where()}: running\n{block.text}", end="", flush=True)
            started = time.monotonic()
            result = run_shell(block.text, tree, prefix, env)
            if result.returncode != 0:
                raise Failure(f"{block.where()}: the commands fail (exit {result.returncode}):\n"
                              f"{tail(result.stdout)}\n--- standard error:\n{tail(result.stderr)}")
            print(f"{block.where()}: done in {time.monotonic() - started:.0f} s", flush=True)
            last_output = (block.where(), result.stdout)
        elif block.language in OUTPUT_LANGUAGES:
            output_of = OUTPUT_OF.match(block.marker or "")
            if output_of:
                check_output_of(block, output_of.group(1), int(output_of.group(2) or 0), tree,
                                prefix, env)
            else:
                check_shown_output(block, last_output)
            print(f"{block.where()}: output as shown")
        elif block.language == "config":
            check_config(block, work, testappl)
            print(f"{block.where()}: configuration file accepted")
    for block in blocks:
        if block.language == "cmake":
            check_cmake(block, work, prefix, env, source, releases)
            print(f"{block.where()}: CMake block configures, builds and runs")


def main(argv):
    try:
        if len(argv) >= 5 and argv[1] == "compile":
            compile_blocks(Path(argv[2]).resolve(), Path(argv[3]), argv[4], argv[5:])
        elif len(argv) == 5 and argv[1] == "run":
            run_blocks(Path(argv[2]).resolve(), Path(argv[3]).resolve(), argv[4])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
