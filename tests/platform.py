#!/usr/bin/env python3
"""The program at the edges of its platform: the command line, with the
conversions it asks for, standard input that cannot be read or is
nonblocking, and standard output that cannot be written.  Each row says how
the program is started and what it must write to standard output and
standard error, and its exit status.
Usage: platform.py PROGRAM VERSION"""

import fcntl
import os
import signal
import subprocess
import sys
import time

import target

USAGE = b"usage: radix68 [-hV] [-w | -f] [-i base] [-o base] [numeral ...]\n"
PROMPT = target.IN
ANSWERS = b"10 16 255.5 0 0\n"
CONVERSION = b"Base 16 equals: FF.80000000\nintout= 00 00 00 FF\n"


def refused(numeral, why):
    return b"radix68: " + numeral + b": " + why + b"\n"


def wrong(what):
    return b"radix68: " + what + b"\n" + USAGE


# The pictures of -f, worked out by hand from the layouts: 255.5 in base
# 10 fills both words with 4-bit fields; 124.68 in base 5 leaves 5 bits
# unused, the top ones of intout and the bottom ones of fracout; 1000.5 in
# base 68 has 7-bit fields and 4 bits unused.
FIELDS10 = b"""255.49999999
intout   0000 0000 0000 0000 0000 0010 0101 0101
            0    0    0    0    0    2    5    5
fracout  0100 1001 1001 1001 1001 1001 1001 1001
            4    9    9    9    9    9    9    9

"""
FIELDS5 = b"""444.320000000
intout   00000 000 000 000 000 000 000 100 100 100
                 0   0   0   0   0   0   4   4   4
fracout  011 010 000 000 000 000 000 000 000 00000
           3   2   0   0   0   0   0   0   0

"""
FIELDS68 = b"""Eg.Y000
intout   0000 0000000 0000000 0001110 0110000
                    0       0       E       g
fracout  0100010 0000000 0000000 0000000 0000
               Y       0       0       0

"""

# (name, arguments, standard input, standard output, standard error,
# status) for the conversions asked for on the command line.
CONVERSIONS = [
    ("one numeral, both bases", ["-o", "16", "255.5"], b"",
     b"FF.80000000\n", b"", 0),
    ("both bases default to 10", ["255.5", "12.34"], b"",
     b"255.49999999\n12.33999999\n", b"", 0),
    ("long options", ["--inbase=2", "--outbase", "16", "1010.0101"], b"",
     b"A.50000000\n", b"", 0),
    ("options after numerals, a value joined to its option",
     ["1295.5", "-o36", "-i", "010"], b"", b"ZZ.I0000\n", b"", 0),
    ("0, 1 and a lone point are numbers like any other",
     ["-o", "16", "0", "1", "1.0", "."], b"",
     b".00000000\n1.00000000\n1.00000000\n.00000000\n", b"", 0),
    ("the words in hexadecimal", ["-w", "-o", "16", "255.5", "0.1"], b"",
     b"FF.80000000 000000FF 80000000\n.19999999 00000000 19999999\n",
     b"", 0),
    ("the words of base 10", ["--words", "255.5"], b"",
     b"255.49999999 00000255 49999999\n", b"", 0),
    ("a bad numeral among good ones", ["-i", "16", "FF", "ff", "10"], b"",
     b"255.00000000\n16.00000000\n",
     refused(b"ff", b"'f' is not a digit of base 16"), 1),
    ("integer parts too large", ["-o", "8", "134217728", "4294967296",
                                 "134217727"], b"",
     b"777777777.000000000\n",
     refused(b"134217728", b"integer part too large for base 8") +
     refused(b"4294967296", b"integer part too large for base 8"), 1),
    ("a numeral of 80 characters", ["1" * 79, "1" * 80], b"", b"",
     refused(b"1" * 79, b"integer part too large for base 10") +
     refused(b"1" * 79 + b"...", b"more than 79 characters"), 1),
    ("an empty numeral", [""], b"", b"", b"radix68: an empty numeral\n", 1),
    ("a sign, after --", ["--", "-5", "5"], b"", b"5.00000000\n",
     refused(b"-5", b"'-' is not a digit of base 10"), 1),
    ("bytes that would steer a terminal", ["\x1b[31m", "7\x7f"], b"", b"",
     refused(b"\\x1B[31m", b"'\\x1B' is not a digit of base 10") +
     refused(b"7\\x7F", b"'\\x7F' is not a digit of base 10"), 1),
    ("a filter, in all kinds of white space", ["-o", "16"],
     b"255.5\t0.1\r\n ff\v\f7", b"FF.80000000\n.19999999\n7.00000000\n",
     refused(b"ff", b"'f' is not a digit of base 10"), 1),
    ("a filter with words", ["-w", "-i", "2", "-o", "4"], b"11.01\n",
     b"3.1000000000000000 00000003 40000000\n", b"", 0),
    ("a filter given nothing", ["-o", "2"], b"", b"", b"", 0),
    ("a word of 10 MB in a filter", ["-o", "16"],
     b"7" * 10000000 + b" 7", b"7.00000000\n",
     refused(b"7" * 79 + b"...", b"more than 79 characters"), 1),
    ("fields of base 10", ["-f", "255.5"], b"", FIELDS10, b"", 0),
    ("fields of base 5", ["--fields", "-o", "5", "124.68"], b"", FIELDS5,
     b"", 0),
    ("fields of base 68", ["-f", "-o", "68", "1000.5", "ff"], b"",
     FIELDS68, refused(b"ff", b"'f' is not a digit of base 10"), 1),
    # What is wrong on the command line.
    ("an unknown option", ["-x", "5"], b"", b"",
     wrong(b"unknown option '-x'"), 2),
    ("an unknown option among known ones", ["-wx", "5"], b"", b"",
     wrong(b"unknown option '-x'"), 2),
    ("an unknown long option", ["--verbose=2"], b"", b"",
     wrong(b"unknown option '--verbose'"), 2),
    ("an output base above 68", ["-o", "69", "5"], b"", b"",
     wrong(b"output base must be 2 to 68: 69"), 2),
    ("an input base below 2", ["--inbase=1", "5"], b"", b"",
     wrong(b"input base must be 2 to 68: 1"), 2),
    ("an input base that is no number", ["-i", "0x10"], b"", b"",
     wrong(b"input base must be 2 to 68: 0x10"), 2),
    ("a base with a sign", ["-o", "+16"], b"", b"",
     wrong(b"output base must be 2 to 68: +16"), 2),
    ("no base after -i", ["5", "-i"], b"", b"",
     wrong(b"option '-i' needs a base"), 2),
    ("no base after --outbase", ["5", "--outbase"], b"", b"",
     wrong(b"option '--outbase' needs a base"), 2),
    ("a value for --words", ["--words=3", "5"], b"", b"",
     wrong(b"option '--words' takes no value"), 2),
    ("-w and -f together", ["-w", "-f", "5"], b"", b"",
     wrong(b"-w and -f cannot go together"), 2),
]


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
    def helps(o):
        return o.startswith(USAGE) and all(
            opt in o for opt in (b"--inbase", b"--outbase", b"--words",
                                 b"--fields", b"--help", b"--version",
                                 b"man radix68"))
    rows = [
        # (name, how to run, status, what stdout holds or ends with, stderr)
        (f"argument {args!r}", lambda a=args: run(prog, a), 0, helps, b"")
        for args in (["--help"], ["-h"], ["--he"], ["-o", "16", "-h", "5"],
                     ["--help", "--version"])
    ] + [
        (f"argument {args!r}", lambda a=args: run(prog, a), 0,
         lambda o: o == b"radix68 " + version + b"\n", b"")
        for args in (["--version"], ["-V"], ["-V", "-x"])
    ] + [
        (name, lambda a=args, d=data: run(prog, a, d), status,
         lambda o, want=stdout: o == want, stderr)
        for name, args, data, stdout, stderr, status in CONVERSIONS
    ]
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
