#!/usr/bin/env python3
"""Numerals as code and logs write them, against Python's exact
rationals (fractions), never against the program's own output:
- random decimals with exponents, and hexadecimal floats, written with
  -r in bases where they end;
- _ between digits, and e, E, p and _ read as digits where they are;
- the rooms of an exponent, one digit either side, and the refusals;
- the packed forms of a numeral with an exponent, those of the double
  nearest its value.
Usage: floats.py PROGRAM"""

import random
import sys
from fractions import Fraction

import programmer
from repeats import check, columns

# Bases where the values end: those with 2 and 5 for decimals, even ones
# for hexadecimal floats.
DECIMALBASES = [10, 20, 30, 60]
HEXBASES = [2, 6, 10, 16, 68]


def decimal(rng):
    """A random decimal with an exponent, and its exact value."""
    digits = "".join(rng.choice("0123456789")
                     for _ in range(rng.randint(1, 20)))
    point = rng.randint(0, len(digits))
    e = rng.randint(-40, 40)
    sign = rng.choice(["", "-", "+"])
    mantissa = digits[:point] + ("." + digits[point:] if point < len(digits)
                                 else "")
    text = sign + mantissa + rng.choice("eE") + \
        rng.choice(["", "+"] if e >= 0 else ["-"]) + str(abs(e))
    v = Fraction(int(digits), 10 ** (len(digits) - point)) * \
        Fraction(10) ** e
    return text, -v if sign == "-" else v


def hexfloat(rng):
    """A random hexadecimal float and its exact value."""
    digits = "".join(rng.choice("0123456789abcdefABCDEF")
                     for _ in range(rng.randint(1, 16)))
    point = rng.randint(0, len(digits))
    e = rng.randint(-80, 80)
    mantissa = digits[:point] + "." + digits[point:]
    text = "0x" + mantissa + rng.choice("pP") + str(e)
    v = Fraction(int(digits, 16), 16 ** (len(digits) - point)) * \
        Fraction(2) ** e
    return text, v


def exponents(prog, rng, problems):
    for make, bases in ((decimal, DECIMALBASES), (hexfloat, HEXBASES)):
        texts, values = [], []
        for _ in range(300):
            t, v = make(rng)
            texts.append(t)
            values.append(v)
        columns(prog, ["-r"], texts, values, bases, problems)


def separators(prog, problems):
    """_ as ' is, and the letters read as digits where they are."""
    rows = [
        ([], ["1_000_000", "1_0.2_5", "0xDEAD_BEEF", "-0b1_1"],
         ["1000000", "10.25", "3735928559", "-3"]),
        (["-i", "16"], ["1e5", "1E5", "0x1p3"], ["485", "485", "8"]),
        (["-i", "40"], ["1_0"], ["40"]),
        (["-i", "41"], ["1_0"], [str(41 * 41 + 40 * 41)]),
        (["-i", "64"], ["1e5"], [str(64 * 64 + 46 * 64 + 5)]),
    ]
    for args, texts, want in rows:
        got, st, err = programmer.run(prog, [*args, "--", *texts], [])
        if got != want:
            problems.append(f"{args} {texts}: wrote {got}, expected {want}")


def rooms(prog, problems):
    """19728 decimal and 16384 hexadecimal integer digits, 10000
    fraction digits, and one past each."""
    ok = [("1e19727", "10", "1" + "0" * 19727),
          ("9.9e19727", "10", "99" + "0" * 19726),
          ("1e-10000", "10", "0." + "0" * 9999 + "1"),
          ("0x8p65532", "16", "8" + "0" * 16383),
          ("0x1p-40000", "16", "0." + "0" * 9999 + "1"),
          ("0x1p65535", "2", "1" + "0" * 65535)]
    for text, base, want in ok:
        got, st, err = programmer.run(prog, ["-o", base, "--", text], [])
        if st != 0 or got != [want]:
            problems.append(f"{text}: status {st}, "
                            f"{got[0][:40] if got else ''}")
    for text, most in (("1e19728", 19728), ("1e-10001", 19728),
                       ("0x1p65536", 16384), ("0x1p-40004", 16384),
                       ("1.5e-10000", 19728)):
        got, st, err = programmer.run(prog, ["--", text], [])
        want = (f"radix68: {text}: its exponent takes it past 10000 "
                f"fraction digits or {most} integer digits")
        if st != 1 or err.decode().strip() != want:
            problems.append(f"{text}: status {st}, {err!r}")
    check(prog, ["--json", "--", "1e99999"], ["1e99999"],
          ['{"numeral":"1e99999","inbase":10,"error":{"kind":"large",'
           '"index":-1,"message":"its exponent takes it past 10000 '
           'fraction digits or 19728 integer digits"}}'], problems, 1)
    for text, index in (("1e", 1), ("1e+", 1), ("e5", 0), ("1e5x", 3),
                        ("0.(3)e1", 5), ("1.8p3", 1)):
        got, st, err = programmer.run(prog, ["--", text], [])
        if st != 1 or got != [""]:
            problems.append(f"{text}: status {st}, wrote {got}")


def packed(prog, problems):
    """-w of a numeral with an exponent in base 16: the words of the
    double nearest its value, as Python's float() and fromhex() round."""
    texts = ["1e-1", "2.5e-1", "1e9", "4.294967295e9", "4.294967296e9",
             "0x1.8p3", "1e-400", "123456789e-17", "0x1.fffffffffffff8p1",
             "0x1.fffffffffffff7p1", "0x1.fffffffffffff9p-1"]
    want = []
    for t in texts:
        x = float.fromhex(t) if t.startswith("0x") else float(t)
        i = int(x)
        f = int((x - i) * 2 ** 32)
        want.append("" if i >= 2 ** 32 else
                    f"{'%X' % i if i else ''}.{f:08X} {i:08X} {f:08X}")
    check(prog, ["-w", "-o", "16", "--", *texts], texts, want, problems,
          status=1)


def main():
    prog = sys.argv[1]
    rng = random.Random(32)
    problems = []
    exponents(prog, rng, problems)
    for part in (separators, rooms, packed):
        part(prog, problems)
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} problems")
        sys.exit(1)
    print("floats: every line as the exact rationals have it")


if __name__ == "__main__":
    main()
