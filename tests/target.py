"""What the test scripts share: what they need to know of the system the
program is built for, which CTest tells them in TARGET_SYSTEM (CMake's
system name); the program's prompts and its digit alphabet; a
pseudo-terminal to run it in and a way to wait for what it writes; and how
a table of cases is checked and reported."""

import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time

WINDOWS = os.environ.get("TARGET_SYSTEM") == "Windows"

# The prompts, as the program writes them.
IN = b"Enter Input Base (In decimal):"
OUT = b"Enter Output Base (In decimal):"


def number(base):
    """The number prompt of an input base, without the two line breaks
    that come before it."""
    return b"Enter Base %d Input Number: " % base


# The most characters of a numeral of the command line, after its sign
# and prefix, separators not counted: numerals.h's MAXLEN, the longest
# numeral the program writes of a float, binary128's least subnormal in
# base 2, 0. and 16494 digits.
MAXLEN = 2 + 16494

# The digit characters of the values 0 to 67, in order.
ALPHABET = ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
            "abcdefghijklmnopqrstuvwxyz")

# How long anything the program should write may take to arrive.
WAIT = 5.0


def text(out):
    """The program's output with its line ends as line feeds.  Windows
    writes every line break as CR LF, and nothing else as CR."""
    if not WINDOWS:
        return out
    if out.count(b"\n") != out.count(b"\r\n") or \
            out.count(b"\r") != out.count(b"\r\n"):
        raise AssertionError("line ends other than CR LF")
    return out.replace(b"\r\n", b"\n")


def openpty(rows=24, cols=80):
    """A pseudo-terminal with a window of rows by cols: (master, slave)."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols,
                                                       0, 0))
    return master, slave


def waitfor(fd, seen, want, log=None):
    """Reads fd, after the bytes seen already, until want has been
    written; returns what came after it.  Everything read is also added to
    log, if given.  Output that ends, or that has not brought want within
    WAIT seconds, fails: for a person at a terminal, a prompt held back
    while the program waits is a hang."""
    deadline = time.monotonic() + WAIT
    while want not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise AssertionError(f"{want!r} did not arrive; last output "
                                 f"{seen[-120:]!r}")
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            raise AssertionError(f"output ended before {want!r}")
        seen += chunk
        if log is not None:
            log += chunk
    return seen[seen.index(want) + len(want):]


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
