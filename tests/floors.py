#!/usr/bin/env python3
"""The floors of the code: each folder includes only its own files and
those of the floors below it, never one above it or beside it.  Each row
is a source file, and fails for an include of a floor it may not use, a
path that climbs out of its folder, or a file of its own folder that is
not there.  The build sees to the same for the headers of a floor a
library does not link; this also holds where a file would reach past
that with a path of its own.
Usage: floors.py SOURCE-DIRECTORY"""

import os
import re
import sys

import target

# Each floor, and the floors below it that it may include.
# The core, numerals/, is in rooms, each a floor of its own.
BASE = {"numerals/base", "bytes"}
ANSWER = {"numerals/answer", "numerals/read", "numerals/packed",
          "numerals/exact"} | BASE
BELOW = {
    "bytes": set(),
    "console": {"bytes"},
    "numerals/base": {"bytes"},
    "numerals/read": BASE,
    "numerals/packed": BASE,
    "numerals/exact": BASE,
    "numerals/answer": ANSWER - {"numerals/answer"},
    "dialogue": {"numerals/read", "numerals/packed", "console"} | BASE,
    "cli": ANSWER | {"console"},
    "web": ANSWER,
    # The main routine, on top.
    "": {"cli", "dialogue", "console"} | ANSWER,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def sources(top):
    """(floor, path) of every C++ file of the program."""
    yield "", "main.cpp"
    for floor in BELOW:
        if not floor:
            continue
        for name in sorted(os.listdir(os.path.join(top, floor))):
            if name.endswith((".cpp", ".h")):
                yield floor, os.path.join(floor, name)


def check(top, floor, path):
    with open(os.path.join(top, path), encoding="utf-8") as f:
        text = f.read()
    problems = []
    for name in INCLUDE.findall(text):
        parts = name.split("/")
        if ".." in parts or name.startswith("/"):
            problems.append(f"{name}: a path out of the folder")
        elif len(parts) == 1:
            if not os.path.exists(os.path.join(top, floor, name)):
                problems.append(f"{name}: not in {floor or 'the top'}/")
        elif "/".join(parts[:-1]) not in BELOW:
            problems.append(f"{name}: not a floor's header")
        elif "/".join(parts[:-1]) != floor and \
                "/".join(parts[:-1]) not in BELOW[floor]:
            problems.append(f"{name}: {'/'.join(parts[:-1])}/ is above or "
                            f"beside {floor or 'the main routine'}")
    return problems


def main():
    top = sys.argv[1]
    target.report([(path, floor, path) for floor, path in sources(top)],
                  lambda row: check(top, row[1], row[2]))


if __name__ == "__main__":
    main()
