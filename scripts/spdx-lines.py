#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence line at the top of every source file of the repository, or with --check names
the files that lack it (exit 1). Source files are the ones git knows or would add: tracked files and
new files that .gitignore does not hide, so build folders stay out.
Usage: spdx-lines.py [--check] [REPOSITORY]"""
import os
import subprocess
import sys

IDENTIFIER = "SPDX-License-Identifier: GPL-3.0-or-later"

# How a line is made a comment, by file-name ending.
COMMENTS = {
    ".cpp": "// {}", ".h": "// {}", ".cc": "// {}", ".hpp": "// {}", ".c": "// {}",
    ".py": "# {}", ".sh": "# {}", ".cmake": "# {}", ".desktop": "# {}",
    "CMakeLists.txt": "# {}", "Makefile": "# {}",
    ".html": "<!-- {} -->", ".svg": "<!-- {} -->",
    ".css": "/* {} */",
    ".1": '.\\" {}',
}
# A first line that must stay first: the line goes right after it.
FIRST_LINES = ("#!", "<?xml", "<!DOCTYPE")
# The AppStream file's own licence is the permissive one its format asks for, and the language files
# are a stored layout with no room for comments; the README and the copyright file say how both are
# licensed.
NOT_SOURCES = {"packaging/io.github.memvara.MemvaraLite.metainfo.xml"}


def comment_style(path, first_line):
    name = os.path.basename(path)
    for ending, style in COMMENTS.items():
        if name == ending or (ending.startswith(".") and name.endswith(ending)):
            return style
    if first_line.startswith("#!"):
        return "# {}"
    return None


def source_files(repository):
    listed = subprocess.run(["git", "-C", repository, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True).stdout
    for path in sorted(set(p.decode() for p in listed.split(b"\0") if p)):
        full = os.path.join(repository, path)
        if path in NOT_SOURCES or not os.path.isfile(full) or os.path.islink(full):
            continue
        with open(full, "rb") as f:
            first_line = f.readline().decode("utf-8", "replace")
        style = comment_style(path, first_line)
        if style is not None:
            yield path, style


def insertion_line(lines):
    """Index of the line the licence line goes before; None when it is there already."""
    at = 1 if lines and lines[0].startswith(FIRST_LINES) else 0
    if at < len(lines) and IDENTIFIER in lines[at]:
        return None
    return at


def add_line(full, style):
    with open(full, encoding="utf-8", newline="") as f:
        lines = f.read().splitlines(keepends=True)
    at = insertion_line(lines)
    if at is None:
        return False
    ending = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    if at > 0 and not lines[at - 1].endswith("\n"):
        lines[at - 1] += ending
    lines.insert(at, style.format(IDENTIFIER) + ending)
    with open(full, "w", encoding="utf-8", newline="") as f:
        f.write("".join(lines))
    return True


def lacks_line(full):
    with open(full, encoding="utf-8", errors="replace", newline="") as f:
        head = [f.readline() for _ in range(2)]
    return insertion_line([line for line in head if line]) is not None


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    repository = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        files = list(source_files(repository))
    except (OSError, subprocess.CalledProcessError) as error:
        print("cannot list the repository's files (%s); a source folder without git cannot tell sources "
              "from build output" % error)
        return 77 if check else 1
    if check:
        lacking = [path for path, _ in files if lacks_line(os.path.join(repository, path))]
        for path in lacking:
            print("lacks '%s' at its top: %s" % (IDENTIFIER, path))
        if lacking:
            print("%d source files lack the licence line; scripts/spdx-lines.py adds it" % len(lacking))
            return 1
        print("every source file (%d) carries the licence line" % len(files))
        return 0
    added = [path for path, style in files if add_line(os.path.join(repository, path), style)]
    for path in added:
        print("added the licence line to", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
