#!/usr/bin/env python3
"""Numerals as code and logs write them, against Python's exact
rationals (fractions), never against the program's own output:
- random decimals with exponents, and hexadecimal floats, written with
  -r in bases where they end;
- _ between digits, and e, E, p and _ read as digits where they are;
- the rooms of an exponent, one digit either side, and the refusals;
- the packed forms of a numeral with an exponent, those of the double
  nearest its value;
- -F: random numerals with exponents, hexadecimal floats and repeating
  digits into every format, against an exact model of the nearest float
  and, for binary64, struct; the patterns padded in the bases that are
  powers of two; inf and nan, and where they are numerals; the JSON's
  float; -F with what it cannot go with.
Usage: floats.py PROGRAM"""

import random
import sys
from fractions import Fraction

import json
import struct

import programmer
from floats_cases import FORMATS, nearest
from repeats import check, columns, parse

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


def padded(p, base, bits):
    """A pattern in base, padded to the format's bits in a base 2^b."""
    text = programmer.digits(p, base) or "0"
    b = base.bit_length() - 1
    if base == 1 << b:
        text = text.rjust(-(-bits // b), "0")
    return text


def patterns(prog, rng, problems):
    """Random numerals into every format, against the model."""
    texts, values = [], []
    for _ in range(200):
        t, v = decimal(rng)
        texts.append(t)
        values.append(v)
    for _ in range(100):
        t, v = hexfloat(rng)
        texts.append(t)
        values.append(v)
    # Near the ends of the formats' ranges.
    for e in (-16500, -16494, -1075, -1074, -150, -149, -25, -24, 15, 16,
              127, 128, 1023, 1024, 16383, 16384):
        for m in ("1", "1.8", "0.fffff", "1.00001"):
            t = f"0x{m}p{e}"
            texts.append(t)
            values.append(Fraction(int(m.replace(".", ""), 16),
                                   16 ** len(m.partition(".")[2])) *
                          Fraction(2) ** e)
    for t in ("0.(3)", "-0.1(6)", "0.(9)", "1.(142857)"):
        texts.append(t)
        values.append(parse(t, 10))
    for name, (eb, fb) in FORMATS.items():
        bits = 1 + eb + fb
        want = []
        for t, v in zip(texts, values):
            p = nearest(v, eb, fb)[0]
            want.append("\t".join(padded(p, b, bits) for b in (16, 2, 10, 8,
                                                               32, 3)))
        check(prog, ["-F", name, "-o", "16,2,10,8,32,3"], texts, want,
              problems)
    # binary64 against Python's own correctly rounded float().
    plain = [t for t in texts[:200]]
    want = [struct.pack(">d", float(t)).hex().upper() for t in plain]
    check(prog, ["-F", "64"], plain, want, problems)


def examples(prog, problems):
    """The forms as the README gives them, and the words."""
    rows = [
        (["-F", "32", "-o", "16", "0.1"], ["3DCCCCCD"]),
        (["-F", "64", "0.1"], ["3FB999999999999A"]),
        (["-F", "32", "-o", "2", "-g", "4", "--", "-1.5"],
         ["1011'1111'1100'0000'0000'0000'0000'0000"]),
        (["-F", "32", "--prefix", "1"], ["0x3F800000"]),
        (["-F", "32", "--", "inf", "-inf", "+inf", "nan", "-nan"],
         ["7F800000", "FF800000", "7F800000", "7FC00000", "FFC00000"]),
        (["-F", "64", "nan", "inf"], ["7FF8000000000000",
                                      "7FF0000000000000"]),
        (["-F", "16", "nan", "65504", "65520", "65519.99", "-0"],
         ["7E00", "7BFF", "7C00", "7BFF", "8000"]),
        (["-F", "b16", "nan", "1", "3.140625"], ["7FC0", "3F80", "4049"]),
        (["-F", "128", "nan"], ["7FFF8000000000000000000000000000"]),
        (["-F", "16", "-i", "23", "nan"], ["7E00"]),
        # Past base 23 the words are numerals of the base.
        (["-F", "16", "-i", "24", "nan"],
         ["%04X" % nearest(Fraction(int("nan", 24)), 5, 10)[0]]),
        (["-F", "32", "-i", "36", "inf"],
         ["%08X" % nearest(Fraction(int("inf", 36)), 8, 23)[0]]),
    ]
    for args, want in rows:
        got, st, err = programmer.run(prog, args, [])
        if got != want or st != 0:
            problems.append(f"{args}: status {st}, wrote {got}, "
                            f"expected {want}")


def jsonfloat(prog, problems):
    got, st, err = programmer.run(prog, ["-F", "32", "--json", "--",
                                         "0.1", "-1e40", "1e-45", "-0",
                                         "nan"], [])
    want = [
        ("normal", 0, -4, "4CCCCD", "3DCCCCCD", True, False),
        ("infinity", 1, None, "000000", "FF800000", True, True),
        ("subnormal", 0, -126, "000001", "00000001", True, False),
        ("zero", 1, None, "000000", "80000000", False, False),
        ("nan", 0, None, "400000", "7FC00000", False, False),
    ]
    keys = ("class", "sign", "exponent", "fraction", "pattern", "inexact",
            "overflow")
    for line, w in zip(got, want):
        f = json.loads(line)["results"][0]["float"]
        if f["format"] != "32" or tuple(f[k] for k in keys) != w:
            problems.append(f"--json: {f}, expected {w}")
    if len(got) != len(want):
        problems.append(f"--json: {len(got)} lines")


def refusals(prog, problems):
    for args, message in (
            (["-F", "33", "1"],
             "float format must be 16, b16, 32, 64 or 128: 33"),
            (["-F", "32", "-t", "8", "1"],
             "-F cannot go with -t, -s, -p, -w, -f, -d or -r"),
            (["-F", "32", "-d", "3", "1"],
             "-F cannot go with -t, -s, -p, -w, -f, -d or -r"),
            (["-F", "32", "-r", "-d", "3", "1"],
             "-F cannot go with -t, -s, -p, -w, -f, -d or -r"),
            (["-F", "32", "-w", "1"],
             "-F cannot go with -t, -s, -p, -w, -f, -d or -r")):
        got, st, err = programmer.run(prog, args, [])
        if st != 2 or not err.decode().startswith(f"radix68: {message}\n"):
            problems.append(f"{args}: status {st}, {err[:80]!r}")
    # A word that is no numeral, and no infinity, is refused.
    got, st, err = programmer.run(prog, ["-F", "32", "--", "infinity",
                                         "na"], [])
    if st != 1 or got != ["", ""]:
        problems.append(f"infinity: status {st}, {got}")


def main():
    prog = sys.argv[1]
    rng = random.Random(32)
    problems = []
    exponents(prog, rng, problems)
    for part in (separators, rooms, packed, examples, jsonfloat, refusals):
        part(prog, problems)
    patterns(prog, rng, problems)
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} problems")
        sys.exit(1)
    print("floats: every line as the exact rationals have it")


if __name__ == "__main__":
    main()
