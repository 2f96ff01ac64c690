#!/usr/bin/env python3
"""Every shell example in the README and the manual runs as written: each
line that starts with "$ " is run by sh, in a folder of its own, with the
program first on the path as radix68, and must write what follows it up to
the next such line (standard error and standard output together, empty
lines at the end aside).  The manual's examples are read from between its
.EX and .EE lines, with the roff escapes they use undone.
Usage: examples.py PROGRAM README MANUAL"""

import os
import re
import subprocess
import sys
import tempfile

import target

ROFF = [("\\(aq", "'"), ("\\(ga", "`"), ("\\(ha", "^"), ("\\-", "-"),
        ("\\&", ""), ("\\e", "\\")]


def readme(path):
    """The lines of the README's indented code blocks, a list per block."""
    blocks, block = [], None
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("    ") or (block is not None and not line):
            if block is None:
                block = []
                blocks.append(block)
            block.append(line[4:])
        else:
            block = None
    return blocks


def manual(path):
    """The lines between .EX and .EE, a list per block, unescaped, and a
    line that ends in \\c joined to the next, as roff joins them."""
    blocks, block, held = [], None, ""
    for line in open(path, encoding="utf-8").read().splitlines():
        if line == ".EX":
            block = []
            blocks.append(block)
        elif line == ".EE":
            block = None
        elif block is not None:
            if line.endswith("\\c"):
                held += line[:-2]
                continue
            line, held = held + line, ""
            for escape, text in ROFF:
                line = line.replace(escape, text)
            block.append(line)
    return blocks


def examples(name, blocks):
    """(name, command, expected output) for each "$ " line."""
    rows = []
    for block in blocks:
        for i, line in enumerate(block):
            if not line.startswith("$ "):
                continue
            out = []
            for more in block[i + 1:]:
                if more.startswith("$ "):
                    break
                out.append(more)
            while out and not out[-1]:
                out.pop()
            rows.append((f"{name}: {line[2:]}", line[2:], out))
    return rows


def main():
    prog, readmefile, manfile = sys.argv[1:4]
    if target.WINDOWS:
        print("skipped: the examples are for a POSIX shell")
        sys.exit(77)
    rows = examples("README", readme(readmefile)) + \
        examples("manual", manual(manfile))
    if not rows:
        sys.exit("no examples found")
    with tempfile.TemporaryDirectory() as tmp:
        bindir = os.path.join(tmp, "bin")
        os.mkdir(bindir)
        wrapper = os.path.join(bindir, "radix68")
        with open(wrapper, "w") as f:
            f.write(f'#!/bin/sh\nexec "{os.path.abspath(prog)}" "$@"\n')
        os.chmod(wrapper, 0o755)
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ["PATH"],
                   LC_ALL="C")
        work = os.path.join(tmp, "work")
        os.mkdir(work)

        def check(row):
            name, command, want = row
            r = subprocess.run(["sh", "-c", "exec 2>&1; " + command], cwd=work,
                               env=env, stdout=subprocess.PIPE, timeout=20)
            got = r.stdout.decode("utf-8", "replace").split("\n")
            while got and not got[-1]:
                got.pop()
            if got != want:
                return [f"wrote {got!r}, not {want!r}"]
            return []

        target.report(rows, check)


if __name__ == "__main__":
    main()
