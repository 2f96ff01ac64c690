#!/usr/bin/env python3
"""Numerals as code and logs write them, against Python's exact
rationals (fractions), never against the program's own output:
- random decimals with exponents, and hexadecimal floats, written with
  -r in bases where they end;
- _ between digits, and e, E, p and _ read as digits where they are;
- the rooms of an exponent, one digit either side, and the refusals;
  under -F, past them, zero and infinity;
- an exponent, a separator or a repeat across the end of the filter's
  buffer, split after each of its characters;
- the packed forms of a numeral with an exponent, those of the double
  nearest its value;
- -F: random numerals with exponents, hexadecimal floats and repeating
  digits into every format, against an exact model of the nearest float
  and, for binary64, struct; the patterns padded in the bases that are
  powers of two; inf and nan, and where they are numerals; the JSON's
  float; -F with what it cannot go with;
- labels that say a float's exact value is rounded; inf and nan in
  every base, both ways; -F past the rooms; -0 and -d; the digits of a
  numeral with an exponent; the messages of words, formats and prefixes;
  a pattern's bytes; NaN payloads kept and top-aligned;
- -P: random binary64, binary32 and binary16 patterns and the edges of
  every format, their exact values in bases 2, 10 and 16 against
  fractions; their shortest numerals against Python's repr() for
  binary64 and against a model that tries every numeral of each length
  in bases 10, 3, 7 and 36; odd bases past the most repeating digits,
  written as the shortest numeral and marked; patterns refused.
Usage: floats.py PROGRAM"""

import random
import sys
from fractions import Fraction

import json
import os
import struct
import subprocess

import programmer
import target
from floats_cases import FORMATS, nearest
from repeats import check, columns, parse, written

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
        # @ and a decimal exponent, times the base to it, in every base.
        ([], ["2.5@2", "-1@-2", "1@+0"], ["250", "-0.01", "1"]),
        (["-i", "2"], ["1.1@3", "0b1@-2"], ["12", "0.25"]),
        (["-i", "16"], ["1.8@1", "0x1@-1"], ["24", "0.0625"]),
        (["-i", "36"], ["Z@1", "1_0@1"], ["1260", "1296"]),
        (["-i", "68"], ["z@1", "1.@-0"], ["4556", "1"]),
        # A float rounds @ in any base: the least subnormal, half of it
        # (a tie to even, 0), and past either end.
        (["-F", "64", "-i", "2"], ["1@-1074", "1@-1075", "1.1@-1075"],
         ["0000000000000001", "0000000000000000", "0000000000000001"]),
        (["-F", "16", "-i", "36"], ["1@99999", "-1@-99999"],
         ["7C00", "8000"]),
        (["-F", "32", "-i", "3"], ["1@-5000000000"], ["00000000"]),
    ]
    for args, texts, want in rows:
        got, st, err = programmer.run(prog, [*args, "--", *texts], [])
        if got != want:
            problems.append(f"{args} {texts}: wrote {got}, expected {want}")


def rooms(prog, problems):
    """19728 decimal and 16384 hexadecimal integer digits, MAXLEN
    fraction digits, and one past each."""
    m = target.MAXLEN
    ok = [("1e19727", "10", "1" + "0" * 19727),
          ("9.9e19727", "10", "99" + "0" * 19726),
          (f"1e-{m}", "10", "0." + "0" * (m - 1) + "1"),
          ("0x8p65532", "16", "8" + "0" * 16383),
          (f"0x1p-{4 * m}", "16", "0." + "0" * (m - 1) + "1"),
          ("0x1p65535", "2", "1" + "0" * 65535)]
    for text, base, want in ok:
        got, st, err = programmer.run(prog, ["-o", base, "--", text], [])
        if st != 0 or got != [want]:
            problems.append(f"{text}: status {st}, "
                            f"{got[0][:40] if got else ''}")
    for text, most in (("1e19728", 19728), (f"1e-{m + 1}", 19728),
                       ("0x1p65536", 16384), (f"0x1p-{4 * m + 4}", 16384),
                       (f"1.5e-{m}", 19728)):
        got, st, err = programmer.run(prog, ["--", text], [])
        want = (f"radix68: {text}: its exponent takes it past {m} "
                f"fraction digits or {most} integer digits")
        if st != 1 or err.decode().strip() != want:
            problems.append(f"{text}: status {st}, {err!r}")
    check(prog, ["--json", "--", "1e99999"], ["1e99999"],
          ['{"numeral":"1e99999","inbase":10,"error":{"kind":"large",'
           f'"index":-1,"message":"its exponent takes it past {m} '
           'fraction digits or 19728 integer digits"}}'], problems, 1)
    for text, index in (("1e", 1), ("1e+", 1), ("e5", 0), ("1e5x", 3),
                        ("0.(3)e1", 5), ("1.8p3", 1)):
        got, st, err = programmer.run(prog, ["--", text], [])
        if st != 1 or got != [""]:
            problems.append(f"{text}: status {st}, wrote {got}")


def straddling(prog, problems):
    """A word of standard input whose exponent, separator or repeat
    stands across the end of the reader's buffer of 2^18 bytes, split
    after each of its characters: read whole, as the word it is, from a
    file, which fills the buffer whole."""
    words = [("1e123", Fraction(10) ** 123), ("6.02E+23", Fraction(602) *
             Fraction(10) ** 21), ("25e-3", Fraction(1, 40)),
             ("0x1.8p-3", Fraction(3, 16)), ("0xAp+10", Fraction(10240)),
             ("1_000_000", Fraction(10 ** 6)), ("0x1_F", Fraction(31)),
             ("0.1(23)", parse("0.1(23)", 10)), ("-0.(3)", Fraction(-1, 3))]
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"),
                        f"radix68-straddle-{os.getpid()}")
    try:
        for word, value in words:
            for k in range(1, len(word)):
                with open(path, "wb") as f:
                    f.write(b" " * ((1 << 18) - k) + word.encode() + b"\n")
                with open(path, "rb") as f:
                    r = subprocess.run([prog, "-r"], stdin=f,
                                       stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, timeout=60)
                got = target.text(r.stdout).decode()
                want = written(value, 10) + "\n"
                if r.returncode != 0 or got != want:
                    problems.append(f"{word} split after {k}: status "
                                    f"{r.returncode}, {got[:40]!r}, "
                                    f"{target.text(r.stderr)[:60]!r}")
    finally:
        os.remove(path)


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
            # A numeral of 0 with a minus is the float's negative zero,
            # which a Fraction, with no sign of its own, cannot say.
            if v == 0 and t.startswith("-"):
                p |= 1 << (bits - 1)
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


def pictures(prog, problems):
    """-f with -F: the fields drawn, worked out by hand: 0.1 as binary32
    is 0 01111011 10011001100110011001101, an exponent of 123 - 127;
    -2 as binary16 is 1 10000 0000000000; binary64 in two rows."""
    check(prog, ["-F", "32", "-f", "--", "0.1", "-0"], ["0.1"] + [""] * 13, [
        "3DCCCCCD",
        "float 32: normal, sign 0, exponent -4",
        "bits 31-0      0 01111011 10011001100110011001101",
        "fields         s eeeeeeee fffffffffffffffffffffff",
        "exact          0.100000001490116119384765625",
        "shortest       0.1",
        "",
        "80000000",
        "float 32: zero, sign 1",
        "bits 31-0      1 00000000 00000000000000000000000",
        "fields         s eeeeeeee fffffffffffffffffffffff",
        "exact          -0",
        "shortest       -0",
        ""], problems)
    check(prog, ["-F", "16", "-f", "-o", "2", "-i", "3", "--", "-2",
                 "0.1"], ["-2"] + [""] * 13, [
        "1100000000000000",
        "float 16: normal, sign 1, exponent 1",
        "bits 15-0      1 10000 0000000000",
        "fields         s eeeee ffffffffff",
        "exact          -2",
        "shortest       -2",
        "",
        # A third, 1.0101010101 times 2^-2, rounded up at its last bit:
        # 0x3555 + 1.
        "0011010101010101",
        "float 16: normal, sign 0, exponent -2",
        "bits 15-0      0 01101 0101010101",
        "fields         s eeeee ffffffffff",
        "exact          " + written(decode(0x3555, 5, 10), 3),
        "shortest       " + shortestmodel(0x3555, 5, 10, 3),
        ""], problems)
    got, st, err = programmer.run(prog, ["-F", "64", "-f", "0.1"], [])
    if got[2:6] != ["bits 63-32     0 01111111011 10011001100110011001",
                    "fields         s eeeeeeeeeee ffffffffffffffffffff",
                    "bits 31-0      10011001100110011001100110011010",
                    "fields         ffffffffffffffffffffffffffffffff"]:
        problems.append(f"-F 64 -f: {got}")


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


def errors(prog, problems):
    """The JSON's error under -F: the float less the numeral, exactly,
    repeating where it does not end; null for an infinity, a NaN, or
    digits that repeat past the most."""
    rows = [("32", "0.1"), ("32", "-0.1"), ("32", "1"), ("32", "0.(3)"),
            ("32", "1e-45"), ("32", "1e-50"), ("64", "0.1"),
            ("16", "65519"), ("b16", "3.14159"), ("128", "0.1"),
            ("64", "-2.5e-320")]
    # Floats across a whole number from the numeral, up from below it and
    # down from above it, of both signs: the error's sign is the float's
    # side of the numeral, not the whole parts' or the fractions'.
    for name, below, above in (
            ("16", "1.9999", "2.0001"), ("b16", "1.999", "2.001"),
            ("32", "1.99999999", "2.0000001"),
            ("64", "1.99999999999999999", "2.0000000000000001"),
            ("128", "1." + "9" * 36, "2." + "0" * 33 + "1")):
        rows += [(name, below), (name, "-" + below), (name, above),
                 (name, "-" + above)]
    for name, text in rows:
        eb, fb = FORMATS[name]
        v = parse(text, 10) if "(" in text else Fraction(text)
        p = nearest(v, eb, fb)[0]
        if text.startswith("-") and p == 0:
            p = 1 << (eb + fb)
        err = decode(p, eb, fb) - v
        got, st, _ = programmer.run(prog, ["-F", name, "--json", "-o",
                                           "10,2,6", "--", text], [])
        results = json.loads(got[0])["results"]
        for r, base in zip(results, (10, 2, 6)):
            # Those that repeat past the most are none.
            want = boundedwritten(err, base)
            if r["float"]["error"] != want:
                problems.append(f"-F {name} {text} base {base}: error "
                                f"{str(r['float']['error'])[:50]}, "
                                f"expected {want[:50]}")
    got, st, _ = programmer.run(prog, ["-F", "16", "--json", "--", "1e9",
                                       "nan"], [])
    for line in got:
        if json.loads(line)["results"][0]["float"]["error"] is not None:
            problems.append(f"-F 16 error of {line[:40]}: not null")


def boundedwritten(x, base, most=100000):
    """What -r writes for x, or None where the digits before the repeat
    and the repeat pass most."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    whole = x.numerator // x.denominator
    num, den = x.numerator - whole * x.denominator, x.denominator
    seen, out = {}, []
    while num and num not in seen:
        if len(out) >= most:
            return None
        seen[num] = len(out)
        num *= base
        out.append(programmer.digits(num // den, base) or "0")
        num %= den
    text = sign + (programmer.digits(whole, base) or "0")
    if out:
        k = seen[num] if num else len(out)
        text += "." + "".join(out[:k]) + \
            (f"({''.join(out[k:])})" if num else "")
    return text


def refusals(prog, problems):
    for args, message in (
            (["-F", "33", "1"],
             "float format must be 16, b16, 32, 64, 128, x87, e4m3fnuz, e5m2fnuz or eXmY: 33"),
            (["-F", "32", "-t", "8", "1"],
             "-F cannot go with -t, -s, -d, -r, -p or -w"),
            (["-F", "32", "-d", "3", "1"],
             "-F cannot go with -t, -s, -d, -r, -p or -w"),
            (["-F", "32", "-r", "-d", "3", "1"],
             "-F cannot go with -t, -s, -d, -r, -p or -w"),
            (["-F", "32", "-w", "1"],
             "-F cannot go with -t, -s, -d, -r, -p or -w")):
        got, st, err = programmer.run(prog, args, [])
        if st != 2 or not err.decode().startswith(f"radix68: {message}\n"):
            problems.append(f"{args}: status {st}, {err[:80]!r}")
    # A word that is no numeral, and no word of a float, is refused.
    got, st, err = programmer.run(prog, ["-F", "32", "--", "infinit",
                                         "na", "@inf", "inf@"], [])
    if st != 1 or got != ["", "", "", ""]:
        problems.append(f"no words: status {st}, {got}")


def decode(p, eb, fb):
    """The value of a finite pattern, as a fraction, or None."""
    bias = 2 ** (eb - 1) - 1
    sign = -1 if p >> (eb + fb) else 1
    field = (p >> fb) & (2 ** eb - 1)
    frac = p & (2 ** fb - 1)
    if field == 2 ** eb - 1:
        return None
    if field == 0:
        return sign * Fraction(frac) * Fraction(2) ** (1 - bias - fb)
    return sign * Fraction(frac + 2 ** fb) * Fraction(2) ** (field - bias - fb)


def positional(v, base, fracdigits):
    """v, which ends within fracdigits digits, written out."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    n = v * base ** fracdigits
    assert n.denominator == 1
    n = n.numerator
    whole = programmer.digits(n // base ** fracdigits, base) or "0"
    frac = programmer.digits(n % base ** fracdigits + base ** fracdigits,
                             base)[1:].rstrip("0")
    return sign + whole + ("." + frac if frac else "")


def shortestmodel(p, eb, fb, base):
    """The shortest numeral of base that reads back to pattern p: of
    each length, the two numerals either side of the value, the nearer
    first, a tie the even; with the model's own nearest()."""
    v = decode(p, eb, fb)
    sign = "-" if p >> (eb + fb) else ""
    a = abs(v)
    if a == 0:
        return sign + "0"
    top = 0
    while Fraction(base) ** top <= a:
        top += 1
    while Fraction(base) ** (top - 1) > a:
        top -= 1
    for n in range(1, 130):
        t = top - n        # the place of the last digit
        scaled = a / Fraction(base) ** t
        lo = scaled.numerator // scaled.denominator
        # The nearer; of two as near, the one whose last digit is even.
        cands = sorted({lo, lo + 1},
                       key=lambda c: (abs(c - scaled), c % base % 2, c))
        for c in cands:
            w = c * Fraction(base) ** t
            if w != 0 and nearest(w, eb, fb)[0] == p & ~(1 << (eb + fb)):
                f = max(0, -t)
                return sign + positional(w, base, f)
    raise AssertionError("no numeral")


def frompatterns(prog, rng, problems):
    """-P: exact values and shortest numerals."""
    rows = {}
    for name, (eb, fb) in FORMATS.items():
        bits = 1 + eb + fb
        bias = 2 ** (eb - 1) - 1
        ps = [0, 1, 2 ** fb - 1, 2 ** fb, bias << fb, (2 ** eb - 2) << fb |
              (2 ** fb - 1), 2 << fb, (2 << fb) - 1, 3 << fb,
              ((bias + 1) << fb) - 1]
        ps += [p | 1 << (bits - 1) for p in ps[:4]]
        count = 60 if name in ("64", "32", "16") else 10
        ps += [rng.getrandbits(bits) for _ in range(count)]
        ps = [p for p in ps if decode(p, eb, fb) is not None]
        rows[name] = ps
    for name, ps in rows.items():
        eb, fb = FORMATS[name]
        digits = -(-(1 + eb + fb) // 4)
        texts = [f"{p:0{digits}X}" for p in ps]
        # Exact values in even bases: they end within 2^-... digits.
        want = []
        for p in ps:
            v = decode(p, eb, fb)
            sign = "-" if p >> (eb + fb) and v == 0 else ""
            cols = []
            for b in (2, 10, 16):
                cols.append(sign + positional(v, b, 20000).rstrip("."))
            want.append("\t".join(cols))
        check(prog, ["-P", name, "-o", "2,10,16"], texts, want, problems)
        bases = (10, 3, 7, 36) if name != "128" else (10, 3)
        want = ["\t".join(shortestmodel(p, eb, fb, b) for b in bases)
                for p in ps]
        check(prog, ["-P", name, "--shortest", "-o",
                     ",".join(map(str, bases))], texts, want, problems)
    # binary64's shortest decimals as Python writes them.
    ps = [rng.getrandbits(64) for _ in range(2000)]
    ps = [p for p in ps if decode(p, 11, 52) is not None]
    texts = [f"{p:016X}" for p in ps]
    want = []
    for p in ps:
        x = struct.unpack(">d", p.to_bytes(8, "big"))[0]
        r = repr(x)
        if "e" in r or "inf" in r:
            v = Fraction(r) if "inf" not in r else None
            r = positional(v, 10, 400)
        elif r.endswith(".0"):
            r = r[:-2]
        want.append(r)
    check(prog, ["-P", "64", "--shortest"], texts, want, problems)


def oddbases(prog, problems):
    """The exact value of 0.1 as a float repeats past the most in base
    3: the shortest numeral, marked rounded, and the note."""
    got, st, err = programmer.run(prog, ["-P", "32", "-o", "3", "--json",
                                         "3DCCCCCD"], [])
    r = json.loads(got[0])["results"][0]
    want = shortestmodel(0x3DCCCCCD, 8, 23, 3)
    if r["digits"] != want or r["rounded"] != len(want) - 2 or \
            r["repeat"] != {"over": 100000}:
        problems.append(f"-P 32 -o 3: {r}")
    got, st, err = programmer.run(prog, ["-P", "32", "-o", "3",
                                         "3DCCCCCD"], [])
    if got != [want] or b"repeat after more than 100000" not in err:
        problems.append(f"-P 32 -o 3: {got} {err!r}")
    # Where the repeat is short: 2^-1 in base 3 is 0.(1).
    check(prog, ["-P", "32", "-o", "3"], ["3F000000", "3E800000"],
          ["0.(1)", "0.(02)"], problems)
    check(prog, ["-P", "32", "-o", "10", "-d", "3"], ["3DCCCCCD", "3F7FFFFF"],
          ["0.1", "1"], problems)
    for args, text in ((["-P", "32"], "100000000"), (["-P", "32"], "-1"),
                       (["-P", "32"], "1.8"), (["-P", "16"], "10000"),
                       (["-P", "32", "-i", "10"], "4294967296")):
        got, st, err = programmer.run(prog, [*args, "--", text], [])
        bits = 16 if "16" in args else 32
        if st != 1 or err.decode() != (f"radix68: {text}: a bit pattern is "
                                       f"a whole number below 2^{bits}\n"):
            problems.append(f"{args} {text}: {st} {err!r}")
    check(prog, ["-P", "32", "-i", "10"], ["4294967295", "1e3"],
          ["-nan", positional(decode(1000, 8, 23), 10, 200)], problems)
    # inf and nan are words: grouping and prefixes leave them alone,
    # and dress the digits beside them.
    check(prog, ["-P", "32", "-g", "2", "--prefix", "-o", "16,2"],
          ["7F800000", "FFC00000", "3F800000", "41000000"],
          ["inf\tinf", "-nan\t-nan", "0x1\t0b1", "0x8\t0b10'00"],
          problems)
    check(prog, ["-P", "64", "-F", "32"], ["3FB999999999999A",
                                           "7FF0000000000001", "FFF0000000000000"],
          ["3DCCCCCD", "7FC00000", "FF800000"], problems)


def labels(prog, problems):
    """A float's exact value whose digits are not all written is marked
    rounded, with its repeat, in -f's picture and the JSON, and the note
    names the base it is written in."""
    got, st, err = programmer.run(prog, ["-F", "32", "-f", "-i", "3",
                                         "0.1"], [])
    if st != 0 or got[4][:15] != "rounded        " or \
            not err.decode().endswith("(base 3)\n"):
        problems.append(f"-F 32 -f -i 3 0.1: {got[4:6]}, {err!r}")
    got, st, err = programmer.run(prog, ["-F", "32", "-f", "0.1"], [])
    if got[4] != "exact          0.100000001490116119384765625":
        problems.append(f"-F 32 -f 0.1: {got[4]!r}")
    rows = [
        # 0.1 in base 3: its repeat passes the most digits.
        (["-F", "32", "-o", "3"], "0.1", True, {"over": 100000}),
        # 2^-17: a repeat of 32768 digits in base 3, past a numeral's.
        (["-P", "32", "-o", "3"], "37000000", True,
         {"over": target.MAXLEN - 1}),
        # 2^-14: a repeat of 4096, written.
        (["-P", "32", "-o", "3"], "38800000", None,
         {"start": 0, "length": 4096}),
        (["-F", "32", "-o", "10"], "0.1", None, None),
    ]
    for args, text, rounded, repeat in rows:
        got, st, err = programmer.run(prog, ["--json", *args, "--", text],
                                      [])
        f = json.loads(got[0])["results"][0]["float"]
        # The digits of a shortest numeral written in its place.
        if rounded is not None:
            rounded = len(f["exact"].partition(".")[2])
        if f["rounded"] != rounded or f["repeat"] != repeat:
            problems.append(f"{args} {text}: rounded {f['rounded']}, "
                            f"repeat {f['repeat']}")


def words(prog, problems):
    """Infinity and NaN: inf and nan up to base 23, @inf@ and @nan@ from
    24 up, read both ways and in any case, the long forms where they can
    be no digits."""
    for base, inf, nan in ((23, "inf", "nan"), (24, "@inf@", "@nan@"),
                           (36, "@inf@", "@nan@"), (68, "@inf@", "@nan@")):
        check(prog, ["-P", "16", "-o", str(base)], ["7C00", "FC00", "7E00"],
              [inf, "-" + inf, nan], problems)
        check(prog, ["-F", "16", "-i", str(base), "--"],
              [inf, "-" + inf, nan, "-" + nan, "@Inf@", "-@INFINITY@",
               "@NaN@"],
              ["7C00", "FC00", "7E00", "FE00", "7C00", "FC00", "7E00"],
              problems)
    check(prog, ["-F", "16", "--"], ["Inf", "INF", "Infinity", "-infinity",
                                     "NaN", "-NAN"],
          ["7C00", "7C00", "7C00", "FC00", "7E00", "FE00"], problems)
    # From base 24 up the bare words are numerals.
    check(prog, ["-F", "32", "-i", "24", "-o", "10"], ["inf"],
          [str(struct.unpack(">I", struct.pack(">f", 18 * 576 + 23 * 24 +
                                               15))[0])], problems)
    # Accepted, a word lacks no packed form.
    for args in (["-F", "32", "nan"], ["-P", "16", "7C01"],
                 ["-P", "16", "FC00"]):
        got, st, err = programmer.run(prog, ["--json", *args], [])
        r = json.loads(got[0])["results"][0]
        if (r["missing"], r["packed"], r["intout"]) != (None, None, None):
            problems.append(f"{args}: missing {r['missing']}")


def beyond(prog, problems):
    """-F rounds a numeral past the exact engine's rooms: below half the
    least subnormal to zero, above every float to infinity, inexact; and
    one of many digits near binary128's underflow threshold, exactly."""
    texts = ["1e-20000", "-1e-20000", "1e20000", "-1e20000",
             "0x1p-80001", "-0x1p99999", "123e-4970"]
    half = Fraction(1, 2 ** 16495)
    # The threshold, a tie that rounds to 0, a hair below and above it,
    # in 16000 significant digits.
    digits = 16000
    scale = Fraction(10) ** (4965 + digits)
    low = (half * scale).numerator // (half * scale).denominator
    texts += [f"0.{low}e-4965", f"0.{low + 1}e-4965"]
    for name, (eb, fb) in FORMATS.items():
        want = []
        for t in texts:
            if "0x" in t:
                mantissa, _, e = t.partition("p")
                v = None
            else:
                v = Fraction(t) if abs(int(t.split("e")[1])) < 9999 else \
                    None
            if v is None:
                big = not t.lstrip("-").split("e" if "e" in t else "p")[1] \
                    .startswith("-")
                p = ((2 ** eb - 1) << fb) if big else 0
                p |= (1 << (eb + fb)) if t.startswith("-") else 0
            else:
                p = nearest(v, eb, fb)[0]
                if t.startswith("-") and p == 0:
                    p = 1 << (eb + fb)
            want.append(format(p, "X").rjust((1 + eb + fb + 3) // 4, "0"))
        check(prog, ["-F", name, "--"], texts, want, problems)
    # Each format's thresholds, half its least subnormal and the
    # largest finite and a half unit, and one unit of the 12000th digit
    # either side, in numerals past what the rooms once held.
    for name, (eb, fb) in FORMATS.items():
        bias = 2 ** (eb - 1) - 1
        under = Fraction(1, 2 ** (bias - 1 + fb + 1))
        over = (2 - Fraction(1, 2 ** (fb + 1))) * Fraction(2) ** bias
        texts, want = [], []
        for edge in (under, over):
            # edge = 0.d1d2... times 10^k, its first digit d1.
            k = 0
            while Fraction(10) ** k <= edge:
                k += 1
            while Fraction(10) ** (k - 1) > edge:
                k -= 1
            unit = Fraction(10) ** (k - 12000)
            scaled = edge / unit
            m = scaled.numerator // scaled.denominator
            for n in (m - 1, m, m + 1):
                if n * unit == edge or n != m:
                    texts.append(f"0.{n}e{k}")
                    want.append(format(nearest(n * unit, eb, fb)[0],
                                        "X").rjust((1 + eb + fb + 3) // 4,
                                                   "0"))
        check(prog, ["-F", name, "--"], texts, want, problems)
    got, st, err = programmer.run(prog, ["--json", "-F", "64", "--",
                                         "1e20000", "1e-20000"], [])
    for line, over in zip(got, (True, False)):
        f = json.loads(line)["results"][0]["float"]
        if not f["inexact"] or f["overflow"] != over or f["error"]:
            problems.append(f"JSON past the rooms: {line[:100]}")


def signs(prog, problems):
    """-0 only for a negative zero; a negative value rounded to zero by -d
    is 0; the digits of a numeral with an exponent count its typed
    trailing zeros."""
    check(prog, ["-P", "16", "-d", "0"], ["B4CD", "8000", "BC00", "34CD"],
          ["0", "-0", "-1", "0"], problems)
    check(prog, ["-P", "16", "-d", "1"], ["B4CD"], ["-0.3"], problems)
    rng = random.Random(6)
    plain, typed = [], []
    for _ in range(300):
        digits = str(rng.randrange(1, 10 ** 6)) + "0" * rng.randrange(4)
        e = rng.randrange(1, 30)
        typed.append(f"{digits[0]}.{digits[1:]}e-{e}")
        point = e - 1
        plain.append("0." + "0" * point + digits)
    want, _, _ = programmer.run(prog, ["-o", "3"], plain)
    check(prog, ["-o", "3"], typed, want, problems)


def messages(prog, problems):
    """The hints and refusals of the words, formats and prefixes."""
    rows = [
        (["-F", "32", "-inf"], "input base must be 2 to 68: nf; to "
         "convert the numeral -inf, put -- before it"),
        (["-F", "32", "-nan"], "unknown option '-n'; to convert the "
         "numeral -nan, put -- before it"),
        (["-F", "", "1"], "float format must be 16, b16, 32, 64, 128, x87, e4m3fnuz, e5m2fnuz or eXmY: ''"),
        (["-P", "32", "-P", "64", "1"], "-P is given two formats, 32 and 64"),
        (["--bytes", "1"], "--bytes needs -F"),
    ]
    for args, message in rows:
        got, st, err = programmer.run(prog, args, [])
        if st != 2 or not err.decode().startswith(f"radix68: {message}\n"):
            problems.append(f"{args}: status {st}, {err[:100]!r}")
    got, st, err = programmer.run(prog, ["-P", "16", "0b0011110000000000"],
                                  [])
    if st != 1 or not err.decode().endswith(
            "below 2^16 (0b is read as digits of base 16)\n"):
        problems.append(f"-P 16 0b...: {err!r}")
    check(prog, ["-F", "32", "-F", "32"], ["1"], ["3F800000"], problems)
    check(prog, ["-F", "32", "--", "-@inf@"], ["-@inf@"], ["FF800000"],
          problems)


def bytesrows(prog, problems):
    """A pattern's bytes in either order, and a NaN's payload and quiet
    bit, kept through -P X -F X and top-aligned into another format."""
    rng = random.Random(8)
    values = [rng.uniform(-1e6, 1e6) for _ in range(20)] + [0.1, -0.0]
    for order, fmt in (("--bytes", "<"), ("--big-endian", ">")):
        want = [" ".join(f"{b:02X}" for b in struct.pack(fmt + "d", v))
                for v in values]
        check(prog, ["-F", "64", order, "--"], [repr(v) for v in values],
              want, problems)
        want = [" ".join(f"{b:08b}" for b in struct.pack(fmt + "f", v))
                for v in values[:3]]
        check(prog, ["-F", "32", order, "-o", "2", "--"],
              [repr(float(struct.unpack("f", struct.pack("f", v))[0]))
               for v in values[:3]], want, problems)
    # Signalling and quiet NaNs with payloads, as they are.
    for p in ("7F800001", "7FC00123", "FFA00000", "7FBFFFFF"):
        n = int(p, 16)
        got, st, err = programmer.run(prog, ["--json", "-P", "32", p], [])
        f = json.loads(got[0])["results"][0]["float"]
        quiet = bool(n >> 22 & 1)
        payload = format(n & (2 ** 22 - 1), "X").rjust(6, "0")
        if f["quiet"] != quiet or f["payload"] != payload:
            problems.append(f"-P 32 {p}: quiet {f['quiet']}, payload "
                            f"{f['payload']}")
        check(prog, ["-P", "32", "-F", "32"], [p], [p], problems)
        # Into binary64: quiet, the payload at the top of the field.
        wide = (n >> 31) << 63 | 0x7FF << 52 | 1 << 51 | \
            (n & (2 ** 23 - 1)) << 29
        check(prog, ["-P", "32", "-F", "64"], [p], [f"{wide:016X}"],
              problems)
        # And back into binary16: its top bits.
        narrow = (n >> 31) << 15 | 0x1F << 10 | 1 << 9 | \
            (n & (2 ** 23 - 1)) >> 13
        check(prog, ["-P", "32", "-F", "16"], [p], [f"{narrow:04X}"],
              problems)
    got, st, err = programmer.run(prog, ["-F", "32", "-f", "nan"], [])
    if got[1] != "float 32: nan, sign 0, quiet, payload 0x0":
        problems.append(f"-F 32 -f nan: {got[1]!r}")
    got, st, err = programmer.run(prog, ["--json", "-P", "32", "3F800000"],
                                  [])
    f = json.loads(got[0])["results"][0]["float"]
    if f["quiet"] is not None or f["payload"] is not None:
        problems.append(f"-P 32 1: quiet {f['quiet']}")


# The prefix of each base that has one.
PREFIXES = {2: "0b", 8: "0o", 16: "0x"}


def expform(m, k, base, prefix):
    """The value m * base^k, m a whole number above 0 that the base does
    not divide, in exponent form: in base 16 the C hexadecimal float,
    1.hhh and the power of 2, worked out from the value; in base 10 e and
    the power of 10; in the others @ and the power of the base, after 0b
    or 0o with a prefix."""
    d = programmer.digits(m, base)
    power = len(d) - 1 + k
    if base == 16:
        v = Fraction(m) * Fraction(16) ** k
        e = v.numerator.bit_length() - v.denominator.bit_length()
        if Fraction(2) ** e > v:
            e -= 1
        f, hexes = v / Fraction(2) ** e - 1, ""
        while f:
            f *= 16
            hexes += programmer.digits(int(f), 16) or "0"
            f -= int(f)
        return "0x1" + ("." + hexes if hexes else "") + f"p{e}"
    pre = PREFIXES.get(base, "") if prefix else ""
    return pre + d[0] + ("." + d[1:] if len(d) > 1 else "") + \
        ("e" if base == 10 else "@") + str(power)


def plainform(m, k, base, prefix):
    """The same written out, with a prefix where asked."""
    d = programmer.digits(m, base)
    if k >= 0:
        text = d + "0" * k
    elif -k < len(d):
        text = d[:k] + "." + d[k:]
    else:
        text = "0." + "0" * (-k - len(d)) + d
    return (PREFIXES.get(base, "") if prefix else "") + text


def exponentform(prog, rng, problems):
    """--exponent: each value written with an exponent where that is
    shorter than its places, as the model writes it, and read back to
    the same value; at 20 and 21 zeros either side of the point, and on
    random values of every size, negative ones too, with a prefix."""
    for base in (2, 3, 8, 10, 16, 36, 68):
        for prefix in ((False, True) if base in (2, 8, 16) else (False,)):
            cases = [(1, k) for k in (-22, -21, -20, 19, 20, 21)]
            for _ in range(40):
                m = rng.randrange(1, base ** rng.randrange(1, 12))
                while m % base == 0:
                    m //= base
                cases.append((m, rng.randrange(-40, 40)))
            args = ["-i", str(base), "-o", str(base)] + \
                (["--prefix"] if prefix else [])
            texts, want = [], []
            for m, k in cases:
                sign = "-" if rng.randrange(4) == 0 else ""
                plain = sign + plainform(m, k, base, prefix)
                form = sign + expform(m, k, base, prefix)
                texts.append(plain)
                want.append(form if len(form) < len(plain) else plain)
            got, st, err = programmer.run(prog, args + ["--exponent", "--",
                                                        *texts], [])
            if got != want:
                bad = [(t, g, w) for t, g, w in zip(texts, got, want)
                       if g != w]
                problems.append(f"--exponent {args}: {bad[:2]}")
                continue
            back, st, err = programmer.run(prog, args + ["--", *got], [])
            if back != texts:
                bad = [(g, b, t) for g, b, t in zip(got, back, texts)
                       if b != t]
                problems.append(f"read back {args}: {bad[:2]}")


def main():
    prog = sys.argv[1]
    # Numerals of thousands of digits are read as whole numbers.
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    rng = random.Random(32)
    problems = []
    exponents(prog, rng, problems)
    exponentform(prog, rng, problems)
    for part in (separators, rooms, straddling, packed, examples, pictures,
                 jsonfloat, errors, refusals, labels, words, beyond, signs,
                 messages, bytesrows):
        part(prog, problems)
    patterns(prog, rng, problems)
    frompatterns(prog, rng, problems)
    oddbases(prog, problems)
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} problems")
        sys.exit(1)
    print("floats: every line as the exact rationals have it")


if __name__ == "__main__":
    main()
