#!/usr/bin/env python3
"""One table of hostile input.  Each row gives the bytes sent to the program
and what everything it writes after the start-up screen must end with.
Every row must also exit with status 0, write nothing to standard error,
write nothing but printable ASCII and line breaks, and end within a few
seconds."""

import random
import subprocess
import sys

import target

P = target.IN
O = target.OUT
NOTNUM = b"Base must be a decimal number!\n"
TOOBIG = b"Base must be <=68!\n"
TOOLONG = b"Number entered too long!\n"


def layout(lastin, bits, lastout):
    return (b"Last Input digit is " + lastin + b"\nBits per  Output digit= " +
            bits + b"  Last Output digit is " + lastout)


def num(base):
    return b"\n\n" + target.number(int(base))


def digit(c, base=b"10"):
    """The message naming byte c: printable ASCII as itself, any other
    byte as \\x and two upper-case hexadecimal digits."""
    shown = c if 32 <= c[0] <= 126 else b"\\x%02X" % c[0]
    return b"'digit' " + shown + b" too big for base " + base + b"\n"


PLAIN = set(range(32, 127)) | {10}
TEN16 = P + O + layout(b"9", b"4", b"F")
N10 = num(b"10")
BIG = b"Base 16 equals: Number entered too large!\nintout= 00 00 00 00\nfracout= 00 00 00 00\n"

garbage = random.Random(68)
GARBAGE = bytes(garbage.randrange(256) for _ in range(1 << 16))

ROWS = [
    # The end of the input at each prompt, even in the middle of an answer.
    ("end at the input base prompt", b"", P + b"\n"),
    ("end at the output base prompt", b"10", P + O + b"\n"),
    ("end at the number prompt", b"10 16 ", TEN16 + N10 + b"\n"),
    ("end in a numeral", b"10 16 255.5", TEN16 + N10 +
     b"Base 16 equals: FF.80000000\nintout= 00 00 00 FF\nfracout= 80 00 00 00\n" +
     N10 + b"\n"),
    ("end after a lone sign", b"-", P + NOTNUM + P + b"\n"),
    # Words and out-of-range numbers at the base prompts.
    ("a word at the input base prompt", b"hex 1", P + NOTNUM + P),
    ("a word at the output base prompt", b"10 hex 1", P + O + NOTNUM + P),
    ("a lone minus, then bases", b"- 10 16 0 1",
     P + NOTNUM + TEN16 + N10 + P),
    ("two signs", b"+-5 1", P + NOTNUM + P),
    ("0x10 at the input base prompt reads as 0", b"0x10", P),
    ("0x10 at the output base prompt", b"10 0x10 1", P + O + P + NOTNUM + P),
    ("digits stop at a letter", b"16abc 1", P + O + NOTNUM + P),
    ("leading zeros and a plus sign", b"010 +016 0 1", TEN16 + N10 + P),
    ("huge positive input base", b"99999999999999999999 1", P + TOOBIG + P),
    ("huge positive output base", b"10 2147483648 1", P + O + TOOBIG + P),
    ("huge negative input base ends", b"-99999999999999999999 10 16", P),
    ("huge negative output base", b"10 -2147483649 1", P + O + P),
    ("a NUL at the input base prompt", b"\x0010", P + NOTNUM + P + b"\n"),
    # Overlong numerals.
    ("a numeral of 79 bytes", b"10 16 " + b"1" * 79 + b" 0 1",
     TEN16 + N10 + BIG + N10 + P),
    ("a numeral of 80 bytes", b"10 16 " + b"1" * 80 + b" 0 1",
     TEN16 + N10 + TOOLONG + N10 + P),
    ("a numeral of 10 MB", b"10 16 " + b"7" * 10000000 + b"\n0 1",
     TEN16 + N10 + TOOLONG + N10 + P),
    ("an overlong numeral at the end", b"10 16 " + b"7" * 100000,
     TEN16 + N10 + TOOLONG + N10 + b"\n"),
    # Bytes that are no digits.
    ("signs in numerals", b"10 16 -5 +5 5- 0 1",
     TEN16 + N10 + digit(b"-") + N10 + digit(b"+") + N10 + digit(b"-") +
     N10 + P),
    ("a second point", b"10 16 1.2.3 .. 0 1",
     TEN16 + N10 + digit(b".") + N10 + digit(b".") + N10 + P),
    ("the codes between 9 and A", b"68 16 : ; < = > ? @ 0 1",
     P + O + layout(b"z", b"4", b"F") + b"".join(
         num(b"68") + digit(bytes([c]), b"68") for c in b":;<=>?@") +
     num(b"68") + P),
    ("bytes of 128 and above", b"10 16 \x80 5\xff 0 1",
     TEN16 + N10 + digit(b"\x80") + N10 + digit(b"\xff") + N10 + P),
    ("NUL bytes in numerals", b"10 16 5\x009 \x00 0 1",
     TEN16 + N10 + digit(b"\x00") + N10 + digit(b"\x00") + N10 + P),
    # Bytes that would steer a terminal are never written back raw.
    ("escape sequences", b"10 16 \x1b[31m \x1b]0;title\x07 \x1bc 0 1",
     TEN16 + N10 + digit(b"\x1b") + N10 + digit(b"\x1b") + N10 +
     digit(b"\x1b") + N10 + P),
    ("control codes and DEL", b"10 16 1\x08 \x07 \x7f 9\x7f 0 1",
     TEN16 + N10 + digit(b"\x08") + N10 + digit(b"\x07") + N10 +
     digit(b"\x7f") + N10 + digit(b"\x7f") + N10 + P),
    ("C1 codes, raw and in UTF-8", b"10 16 \x9b31m \xc2\x9b31m \x85 0 1",
     TEN16 + N10 + digit(b"\x9b") + N10 + digit(b"\xc2") + N10 +
     digit(b"\x85") + N10 + P),
    ("UTF-8 and broken UTF-8", b"10 16 \xc3\xa9 5\xc3 \xe2\x82 \xff\xfe 0 1",
     TEN16 + N10 + digit(b"\xc3") + N10 + digit(b"\xc3") + N10 +
     digit(b"\xe2") + N10 + digit(b"\xff") + N10 + P),
    # Binary garbage.
    ("all 256 bytes at the input base prompt", bytes(range(256)),
     P + NOTNUM + P + NOTNUM + P + NOTNUM + P + b"\n"),
    ("all 256 bytes at the number prompt", b"10 16 " + bytes(range(256)),
     TEN16 + N10 + digit(b"\x00") + N10 + digit(b"\x0e") + N10 + TOOLONG +
     N10 + b"\n"),
    # Where random bytes end the dialogue is their own affair.
    ("random bytes", GARBAGE, b""),
    ("random bytes after bases", b"36 68 " + GARBAGE, b""),
]

# On Windows a Ctrl-Z byte ends the input, as the platform's text streams
# have it; these rows hold one.
ON_WINDOWS = {
    "all 256 bytes at the input base prompt":
        P + NOTNUM + P + NOTNUM + P + b"\n",
    "all 256 bytes at the number prompt":
        TEN16 + N10 + digit(b"\x00") + N10 + digit(b"\x0e") + N10 + b"\n",
}


def main():
    prog = sys.argv[1]
    screen = target.text(subprocess.run([prog], input=b"1",
                                        stdout=subprocess.PIPE,
                                        timeout=10).stdout)[:-len(P)]

    def check(row):
        name, data, tail = row
        if target.WINDOWS:
            tail = ON_WINDOWS.get(name, tail)
        problems = []
        r = subprocess.run([prog], input=data, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=20)
        out = target.text(r.stdout)
        if r.returncode != 0:
            problems.append(f"exit status {r.returncode}")
        if r.stderr:
            problems.append(f"standard error {r.stderr[:200]!r}")
        if any(b not in PLAIN for b in out):
            problems.append("a byte that is not printable ASCII")
        if not out.startswith(screen):
            problems.append("no start-up screen")
        elif not out[len(screen):].endswith(tail):
            problems.append(f"ends {out[-300:]!r}")
        return problems

    target.report(ROWS, check)


if __name__ == "__main__":
    main()
