#!/usr/bin/env python3
"""The program at the edges of its platform: the command line, standard
input that cannot be read or is nonblocking, and standard output that
cannot be written.  Each row says how the program is started and what it
must write to standard output and standard error, and its exit status.
Usage: platform.py PROGRAM VERSION"""

import fcntl
import os
import signal
import subprocess
import sys
import time

import target

USAGE = b"usage: radix68 [--help | --version]\n"
PROMPT = b"Enter Input Base (In decimal):"
ANSWERS = b"10 16 255.5 0 0\n"
CONVERSION = b"Base 16 equals: FF.80000000\nintout= 00 00 00 FF\n"


def run(prog, args=(), data=ANSWERS, stdin=subprocess.PIPE,
        stdout=subprocess.PIPE, before=None):
    if stdin is subprocess.PIPE:
        stdin = None
    else:
        data = None
    p = subprocess.run([prog, *args], input=data, stdin=stdin, stdout=stdout,
                       stderr=subprocess.PIPE, preexec_fn=before, timeout=20)
    return p.returncode, target.text(p.stdout or b""), target.text(p.stderr)


def nonblocking(prog):
    """Answers through a nonblocking pipe, in two parts 0.4 s apart."""
    r, w = os.pipe()
    fcntl.fcntl(r, fcntl.F_SETFL, fcntl.fcntl(r, fcntl.F_GETFL) | os.O_NONBLOCK)
    p = subprocess.Popen([prog], stdin=r, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    os.close(r)
    os.write(w, ANSWERS[:6])
    time.sleep(0.4)
    os.write(w, ANSWERS[6:])
    os.close(w)
    out, err = p.communicate(timeout=20)
    return p.returncode, out, err


def closed_pipe(prog, sigpipe):
    """Standard output a pipe that nobody reads any more."""
    r, w = os.pipe()
    os.close(r)

    def before():
        signal.signal(signal.SIGPIPE, sigpipe)
    try:
        return run(prog, stdout=w, before=before)
    finally:
        os.close(w)


def close(fd):
    return lambda: os.close(fd)


def cannot(what, reason):
    return b"radix68: cannot " + what + b": " + reason + b"\n"


def posix(prog):
    """Descriptors that fail, or do not block."""
    return [
        ("standard input a directory",
         lambda: run(prog, stdin=os.open("/", os.O_RDONLY)), 1,
         lambda o: o.endswith(PROMPT + b"\n"),
         cannot(b"read standard input", b"Is a directory")),
        ("standard input closed", lambda: run(prog, stdin=None,
                                               before=close(0)), 1,
         lambda o: o.endswith(PROMPT + b"\n"),
         cannot(b"read standard input", b"Bad file descriptor")),
        ("standard input nonblocking, fed in two parts",
         lambda: nonblocking(prog), 0,
         lambda o: CONVERSION in o and o.endswith(PROMPT), b""),
        ("standard output full",
         lambda: run(prog, stdout=os.open("/dev/full", os.O_WRONLY)), 1,
         None, cannot(b"write standard output", b"No space left on device")),
        ("standard output closed", lambda: run(prog, stdout=None,
                                                before=close(1)), 1,
         None, cannot(b"write standard output", b"Bad file descriptor")),
        ("standard output a closed pipe, SIGPIPE ignored",
         lambda: closed_pipe(prog, signal.SIG_IGN), 1, None,
         cannot(b"write standard output", b"Broken pipe")),
        ("standard output a closed pipe, SIGPIPE as it comes",
         lambda: closed_pipe(prog, signal.SIG_DFL), -signal.SIGPIPE, None,
         b""),
    ]


def main():
    prog, version = sys.argv[1], sys.argv[2].encode()
    rows = [
        # (name, how to run, status, what stdout holds or ends with, stderr)
        ("--help", lambda: run(prog, ["--help"]), 0,
         lambda o: o.startswith(USAGE) and b"standard input" in o and
         b"man radix68" in o, b""),
        ("--version", lambda: run(prog, ["--version"]), 0,
         lambda o: o == b"radix68 " + version + b"\n", b""),
    ]
    for args in (["-h"], ["foo"], ["--verbose"], [""], ["--help", "x"],
                 ["--version", "--help"], ["-"], ["--"]):
        rows.append((f"argument {args!r}", lambda a=args: run(prog, a), 2,
                     lambda o: o == b"", USAGE))
    # POSIX descriptors; Windows has none that fail or do not block so.
    if target.WINDOWS:
        print("skip  failing and nonblocking descriptors: not on Windows")
    else:
        rows += posix(prog)
    target.report(rows, check)


def check(row):
    name, how, status, stdout, stderr = row
    problems = []
    got, out, err = how()
    if got != status:
        problems.append(f"exit status {got}, not {status}")
    if stdout is not None and not stdout(out):
        problems.append(f"standard output {out[-200:]!r}")
    if err != stderr:
        problems.append(f"standard error {err[:200]!r}")
    return problems


if __name__ == "__main__":
    main()
