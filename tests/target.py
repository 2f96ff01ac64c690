"""What the test scripts share: what they need to know of the system the
program is built for, which CTest tells them in TARGET_SYSTEM (CMake's
system name), and how a table of cases is checked and reported."""

import os
import subprocess
import sys

WINDOWS = os.environ.get("TARGET_SYSTEM") == "Windows"


def text(out):
    """The program's output with its line ends as line feeds.  Windows
    writes every line break as CR LF, and nothing else as CR."""
    if not WINDOWS:
        return out
    if out.count(b"\n") != out.count(b"\r\n") or \
            out.count(b"\r") != out.count(b"\r\n"):
        raise AssertionError("line ends other than CR LF")
    return out.replace(b"\r\n", b"\n")


def report(rows, check):
    """Checks each row of a table, whose first field is its name:
    check(row) returns the row's problems, none when it passes.  A row
    that does not end in time, cannot be started or writes other line ends
    fails too.  Prints a line for each row and a count, then exits with
    status 1 if any row failed."""
    failed = 0
    for row in rows:
        try:
            problems = check(row)
        except subprocess.TimeoutExpired:
            problems = ["did not end in time"]
        except (OSError, AssertionError) as e:
            problems = [str(e)]
        if problems:
            failed += 1
            print(f"FAIL  {row[0]}: " + "; ".join(problems))
        else:
            print(f"ok    {row[0]}")
    print(f"{len(rows) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
