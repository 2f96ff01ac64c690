#!/usr/bin/env python3
"""Drives the program behind a pipe and behind a pseudo-terminal, where it
reads lines plainly (TERM=dumb) and through its line editor (TERM=xterm),
as a person would: waits for each prompt before typing the answer.  A prompt that has
not arrived within a few seconds is a prompt held back while the program
waits, which is a hang for the person at the console."""

import os
import select
import subprocess
import sys
import time

import target
from target import IN, OUT

NUM10 = target.number(10)
NUM16 = target.number(16)
EOF = None  # as an answer: end the input
HOLD = "hold"  # as an answer: read nothing for a moment

# Each dialogue is a list of (text to wait for, answer to type or "").
DIALOGUES = {
    "one answer at each prompt": [
        (IN, b"10\n"), (OUT, b"16\n"),
        (b"Last Output digit is F", b""),
        (NUM10, b"255.5\n"),
        (b"Base 16 equals: FF.80000000", b""),
        (b"fracout= 80 00 00 00", b""),
        (NUM10, b"0\n"), (IN, b"1\n"),
    ],
    "answers typed ahead": [
        (IN, b"16 10 FF ff\n"), (OUT, b""), (NUM16, b""),
        (b"Base 10 equals: 255.00000000", b""), (NUM16, b""),
        (b"'digit' f too big for base 16", b""), (NUM16, b"0 10 16 .5\n"),
        (IN, b""), (OUT, b""), (NUM10, b""), (b".80000000", b""),
        (NUM10, b"0 0\n"), (IN, b""),
    ],
    "end of input at the number prompt": [
        (IN, b"10 16\n"), (NUM10, EOF),
    ],
    "end of input at the input base prompt": [
        (IN, EOF),
    ],
    # Thousands of rejected digits, whose messages fill the terminal's or
    # the pipe's buffer while nothing is read: the program waits to write
    # them out, between two answers, and the end of the input comes then.
    "end of input while the program waits to write": [
        (IN, b"10 16\n"), (NUM10, b"x " * 1000 + b"\n"),
        (NUM10, b"x " * 1000 + b"\n" + b"x " * 1000 + b"\n"),
        (b"'digit' x too big for base 10", HOLD), (b"", EOF),
    ],
    # The filter answers each line as it comes, as a coprocess would
    # have it: radix68 -o 16.
    "a filter, line by line": [
        (b"", b"255.5\n"), (b"FF.8", b"0.1 15\n"),
        (b"0.1999999A", b""), (b"F\n", b"0.5\n"), (b"0.8\n", EOF),
    ],
    # A refused numeral's line is empty, so that a coprocess that writes
    # a numeral and reads one line never waits for ever.
    "a filter, a refused numeral answered by an empty line": [
        (b"", b"10\n"), (b"A\n", b"1F\n"), (b"\n", b"20\n"),
        (b"14\n", EOF),
    ],
    "the packed filter, line by line": [
        (b"", b"255.5\n"), (b"FF.80000000", b"0.1 1\n"),
        (b".19999999", b""), (b"1.00000000", b"0\n"), (b".00000000", EOF),
    ],
}
# The arguments of the dialogues that have any, and whether the program
# ends with status 1, for a refused numeral.
ARGS = {"a filter, line by line": ["-o", "16"],
        "a filter, a refused numeral answered by an empty line": ["-o", "16"],
        "the packed filter, line by line": ["-p", "-o", "16"]}
REFUSES = {"a filter, a refused numeral answered by an empty line"}


def converse(prog, mode, script, args, want=0):
    """Runs one dialogue; a line break awaited is CR LF at a terminal,
    and on Windows."""
    if mode == "pipe":
        proc = subprocess.Popen([prog, *args], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        rfd, wfd = proc.stdout.fileno(), proc.stdin.fileno()
    else:
        master, slave = target.openpty()
        env = dict(os.environ, TERM="dumb" if mode == "pty" else "xterm")
        proc = subprocess.Popen([prog, *args], stdin=slave, stdout=slave,
                                stderr=subprocess.DEVNULL, close_fds=True,
                                env=env)
        os.close(slave)
        rfd = wfd = master
    seen = b""
    try:
        for text, answer in script:
            if mode != "pipe" or target.WINDOWS:
                text = text.replace(b"\n", b"\r\n")
            seen = target.waitfor(rfd, seen, text)
            if answer is EOF:
                if mode == "pipe":
                    proc.stdin.close()
                else:
                    os.write(wfd, b"\x04")
            elif answer is HOLD:
                time.sleep(0.5)
            elif answer:
                os.write(wfd, answer)
        # What is left is read, so that the program never waits to write.
        deadline = time.monotonic() + target.WAIT
        while proc.poll() is None and time.monotonic() < deadline:
            if select.select([rfd], [], [], 0.1)[0]:
                try:
                    chunk = os.read(rfd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
        status = proc.wait(timeout=target.WAIT)
        if status != want:
            raise AssertionError(f"exit status {status}")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        if mode != "pipe":
            os.close(master)


def main():
    prog = sys.argv[1]
    rows = []
    for mode in ("pipe", "pty", "pty with editor"):
        if mode != "pipe" and target.WINDOWS:
            print(f"skip  {mode}: Windows has no pseudo-terminals")
            continue
        rows += [(f"{mode}: {name}", mode, script, ARGS.get(name, []))
                 for name, script in DIALOGUES.items()]

    def check(row):
        name, mode, script, args = row
        # raises what goes wrong
        converse(prog, mode, script, args, 1 if name.split(": ", 1)[1]
                 in REFUSES else 0)
        return []

    target.report(rows, check)


if __name__ == "__main__":
    main()
