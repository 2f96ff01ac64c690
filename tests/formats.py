#!/usr/bin/env python3
"""Every float format, against the exact model of floats_cases.py, written
from each format's definition, never against the program's own output:
- every pattern of every format of 8 bits or fewer through -P --all
  --json: its class, exact value and shortest numeral, and each value
  read back under -F to its pattern (a NaN to the format's NaN);
- -P e2m1 --all whole against a table written by hand;
- each format's edges into -F with and without --saturate: the
  overflow threshold, a hair either side, past the rooms, inf and nan
  typed, with the JSON's inexact and overflow;
- inf and nan refused where a format has none;
- e5m10 and e8m23 the same as 16 and 32 on random patterns and numerals;
- x87: random patterns' exact values and shortest numerals, the
  pseudo-patterns named and read, and its rounding;
- a pattern of every format rounded into every other (-P A -F B);
- formats refused, and --all's rules.
Usage: formats.py PROGRAM"""

import json
import math
import random
import sys
from fractions import Fraction

import programmer
from floats_cases import (ALLFORMATS, bitsof, classof, largest, maxfinite,
                          nearestof, specialpattern, valueof)
from repeats import check, written

NAMED = ["16", "b16", "32", "64", "128", "x87", "e5m2", "e4m3", "e4m3fnuz",
         "e5m2fnuz", "e3m2", "e2m3", "e2m1"]
SMALL = [n for n in ALLFORMATS if bitsof(n) <= 8]


def hexof(p, name):
    return f"{p:0{-(-bitsof(name) // 4)}X}"


def signbit(p, name):
    return p >> (bitsof(name) - 1)


def word(p, name, what):
    """How the program writes an infinity or a NaN up to base 23: the
    NaN of a format without -0 has no sign."""
    minus = signbit(p, name) and ALLFORMATS[name][3] != "nanzero"
    return ("-" if minus else "") + what


def exactmodel(p, name, base):
    """A pattern's exact value as -P writes it in base (which must be
    one it ends in or repeats within the most digits)."""
    k = classof(p, name)
    if k == "infinity":
        return word(p, name, "inf")
    if valueof(p, name) is None:
        return word(p, name, "nan")
    v = valueof(p, name)
    if v == 0:
        return "-0" if signbit(p, name) else "0"
    if base in (10, 16):
        return ended(v, base)
    return written(v, base)


def ended(v, base):
    """v, whose denominator is a power of 2, in base 10 or 16: every digit
    of its fraction, from Python's own conversion of whole numbers."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    k = v.denominator.bit_length() - 1
    if base == 16:
        k = -(-k // 4)
    n = v.numerator * base ** k // v.denominator
    text = str(n) if base == 10 else f"{n:X}"
    text = text.rjust(k + 1, "0")
    whole, frac = text[:len(text) - k], text[len(text) - k:].rstrip("0")
    return sign + whole + ("." + frac if frac else "")


def shortestmodel(p, name, base):
    """The shortest numeral of base that reads back to pattern p, rounded
    to it and not held there as an overflow: of each length, the two
    numerals either side of the value, the nearer first, a tie the
    even."""
    v = valueof(p, name)
    if v is None:
        return exactmodel(p, name, base)
    if v == 0:
        return exactmodel(p, name, base)
    want = nearestof(v, name)[0]
    sign = -1 if v < 0 else 1
    a = abs(v)
    # The place past the first digit: from the bits' estimate, then
    # made exact.
    top = int((a.numerator.bit_length() - a.denominator.bit_length()) *
              math.log(2) / math.log(base))
    while Fraction(base) ** top <= a:
        top += 1
    while Fraction(base) ** (top - 1) > a:
        top -= 1
    for n in range(1, 130):
        t = top - n        # the place of the last digit
        scaled = a / Fraction(base) ** t
        lo = scaled.numerator // scaled.denominator
        cands = sorted({lo, lo + 1},
                       key=lambda c: (abs(c - scaled), c % base % 2, c))
        for c in cands:
            w = c * Fraction(base) ** t
            p2, inexact, over = nearestof(sign * w, name)
            if w != 0 and p2 == want and not over:
                return written(sign * w, base)
    raise AssertionError("no numeral")


def results(prog, args, texts, problems, status=0):
    """The JSON answers of a run, one a numeral, or [] after a problem."""
    got, st, err = programmer.run(prog, args, texts)
    if st != status:
        problems.append(f"{' '.join(args)}: status {st}, {err[:200]!r}")
    try:
        return [json.loads(g) if g else None for g in got]
    except ValueError:
        problems.append(f"{' '.join(args)}: not JSON")
        return []


def everypattern(prog, problems):
    """-P --all --json in bases 10, 2 and 3 for every format of 8 bits
    or fewer, and each value back under -F.  (In base 3 the exact values
    of the least subnormals repeat past the most digits.)"""
    for name in SMALL:
        bits = bitsof(name)
        for base in (10, 2, 3):
            rows = results(prog, ["-P", name, "--all", "--json", "-o",
                                  str(base)], [], problems)
            if len(rows) != 2 ** bits:
                problems.append(f"{name} --all: {len(rows)} lines")
                continue
            for p, row in enumerate(rows):
                fl = row["results"][0]["float"]
                want = (hexof(p, name), classof(p, name),
                        exactmodel(p, name, base),
                        shortestmodel(p, name, base))
                got = (row["numeral"], fl["class"], fl["exact"],
                       fl["shortest"])
                if base == 3 and fl["rounded"]:
                    want = want[:2] + (fl["exact"],) + want[3:]
                if got != want:
                    problems.append(f"-P {name} --all -o {base}: {got}, "
                                    f"expected {want}")
        # Value, pattern, value: every finite pattern and each NaN.
        texts, want = [], []
        for p in range(2 ** bits):
            texts.append(exactmodel(p, name, 10))
            if valueof(p, name) is None and classof(p, name) == "nan":
                want.append(hexof(specialpattern(
                    name, signbit(p, name) and
                    ALLFORMATS[name][3] != "nanzero", "nan"), name))
            else:
                want.append(hexof(p, name))
        check(prog, ["-F", name, "--"], texts, want, problems)


def handtable(prog, problems):
    """e2m1's sixteen patterns, as its definition lists them."""
    want = """0	zero	0	0
1	subnormal	0.5	0.5
2	normal	1	1
3	normal	1.5	1.5
4	normal	2	2
5	normal	3	3
6	normal	4	4
7	normal	6	6
8	zero	-0	-0
9	subnormal	-0.5	-0.5
A	normal	-1	-1
B	normal	-1.5	-1.5
C	normal	-2	-2
D	normal	-3	-3
E	normal	-4	-4
F	normal	-6	-6""".split("\n")
    got, st, err = programmer.run(prog, ["-P", "e2m1", "--all"], [])
    if st != 0 or got != want:
        problems.append(f"-P e2m1 --all: status {st}, wrote {got}")
    # In base 2, the fractions' bits.
    want = ["\t".join((r.split("\t")[0], r.split("\t")[1],
                       written(Fraction(r.split("\t")[2]), 2),
                       written(Fraction(r.split("\t")[2]), 2)))
            for r in want]
    want[8] = "8\tzero\t-0\t-0"
    got, st, err = programmer.run(prog, ["-P", "e2m1", "--all", "-o", "2"],
                                  [])
    if st != 0 or got != want:
        problems.append(f"-P e2m1 --all -o 2: status {st}, wrote {got}")


def hexnum(v):
    """A value of a power of two denominator as a hexadecimal float."""
    s = "-" if v < 0 else ""
    a = abs(v)
    k = 0
    while a.denominator != 1:
        a *= 2
        k -= 1
    return f"{s}0x{a.numerator:X}p{k}"


def edges(prog, problems):
    """Each format at its overflow threshold, saturated or not, and inf
    and nan typed, with the JSON's flags."""
    for name in ALLFORMATS:
        eb, fb, bias, specials, intbit = ALLFORMATS[name]
        field, most = largest(name)
        top = maxfinite(name)
        ulp = Fraction(2) ** (field - bias - fb)
        tiny = ulp * Fraction(2) ** -60
        values = [top, top + ulp / 2 - tiny, top + ulp / 2,
                  top + ulp / 2 + tiny, top + ulp, 2 * top]
        for saturate in (0, 1):
            args = ["--json", "-F", name] + (["--saturate"] if saturate
                                             else []) + ["--"]
            texts = [hexnum(s * v) for v in values for s in (1, -1)]
            wants = [nearestof(s * v, name, saturate) for v in values
                     for s in (1, -1)]
            # Past the rooms: as far past as a numeral can be.
            texts += ["1e99999", "-1e99999"]
            wants += [nearestof(Fraction(10) ** 99999, name, saturate),
                      nearestof(-Fraction(10) ** 99999, name, saturate)]
            rows = results(prog, args, texts, problems)
            for t, (p, ix, ov), row in zip(texts, wants, rows):
                fl = row["results"][0]["float"]
                got = (row["results"][0]["digits"], fl["inexact"],
                       fl["overflow"])
                if got != (hexof(p, name), bool(ix), bool(ov)):
                    problems.append(f"{' '.join(args)} {t[:30]}: {got}, "
                                    f"expected {hexof(p, name)} {ix} {ov}")
            # inf and nan typed: the pattern, or refused.
            for text in ("inf", "-inf", "nan", "-nan", "Infinity"):
                neg = text.startswith("-")
                if text.lstrip("-").startswith("n"):
                    p = specialpattern(name, neg, "nan")
                    why = "the format has no NaN"
                elif saturate:
                    p = assemble_max(name, neg)
                else:
                    p = specialpattern(name, neg, "inf")
                    why = "the format has no infinity"
                got, st, err = programmer.run(
                    prog, ["-F", name] + (["--saturate"] if saturate
                                          else []) + ["--", text], [])
                if p is None:
                    want = f"radix68: {text}: {why}"
                    if st != 1 or got != [""] or err.decode().strip() != want:
                        problems.append(f"-F {name} {text}: status {st}, "
                                        f"{got}, {err!r}")
                elif st != 0 or got != [hexof(p, name)]:
                    problems.append(f"-F {name} {text} saturate {saturate}: "
                                    f"status {st}, {got}, expected "
                                    f"{hexof(p, name)}")


def assemble_max(name, neg):
    """The largest finite value of a sign's pattern."""
    return nearestof((-1 if neg else 1) * maxfinite(name), name)[0]


def aliases(prog, rng, problems):
    """eXmY is the IEEE format of its layout: e5m10 is 16, e8m23 is 32."""
    for alias, name, bits in (("e5m10", "16", 16), ("e8m23", "32", 32)):
        pats = [rng.getrandbits(bits) for _ in range(200)]
        pats += [0, 1, 2 ** (bits - 1), 2 ** bits - 1]
        texts = [f"{p:X}" for p in pats]
        for extra in ([], ["--shortest", "-o", "10,7"]):
            a, sa, ea = programmer.run(prog, ["-P", alias, *extra], texts)
            b, sb, eb_ = programmer.run(prog, ["-P", name, *extra], texts)
            if a != b or sa != sb:
                problems.append(f"-P {alias} {extra} differs from -P {name}")
        values = [hexnum(Fraction(rng.getrandbits(40) - 2 ** 39,
                                  2 ** rng.randint(0, 60)))
                  for _ in range(200)]
        values += [str(rng.random() * 10 ** rng.randint(-45, 40))
                   for _ in range(200)]
        a, sa, ea = programmer.run(prog, ["-F", alias, "--"], values)
        b, sb, eb_ = programmer.run(prog, ["-F", name, "--"], values)
        if a != b or sa != sb:
            problems.append(f"-F {alias} differs from -F {name}")


def x87(prog, rng, problems):
    """Random x87 patterns, some near either end, and the patterns whose
    integer bit contradicts their exponent."""
    name = "x87"
    pats = []
    for _ in range(40):
        field = rng.choice([rng.randint(1, 32766), rng.randint(1, 40),
                            rng.randint(32700, 32766)])
        pats.append(rng.getrandbits(1) << 79 | field << 64 | 1 << 63 |
                    rng.getrandbits(63))
    pats += [rng.getrandbits(63) for _ in range(5)]          # subnormals
    pats += [0, 1, 2 ** 63 - 1, 2 ** 63 | 1 << 64, 1 << 79,
             0x7FFE_FFFF_FFFF_FFFF_FFFF, 0x3FFF_8000_0000_0000_0000]
    texts = [hexof(p, name) for p in pats]
    check(prog, ["-P", name, "-o", "16,10"], texts,
          ["\t".join(exactmodel(p, name, b) for b in (16, 10))
           for p in pats], problems)
    check(prog, ["-P", name, "--shortest", "-o", "10,36"], texts,
          ["\t".join(shortestmodel(p, name, b) for b in (10, 36))
           for p in pats], problems)
    check(prog, ["-F", name, "--"], [exactmodel(p, name, 10) for p in pats],
          texts, problems)
    # The integer bit against the exponent.
    odd = [(0x0000_8000_0000_0000_0001, "pseudo-denormal"),
           (0x8000_C000_0000_0000_0000, "pseudo-denormal"),
           (0x3FFF_0000_0000_0000_0001, "unnormal"),
           (0x0001_7FFF_FFFF_FFFF_FFFF, "unnormal"),
           (0x7FFF_0000_0000_0000_0000, "pseudo-infinity"),
           (0xFFFF_0000_0000_0000_0000, "pseudo-infinity"),
           (0x7FFF_4000_0000_0000_0000, "pseudo-nan"),
           (0x7FFF_C000_0000_0000_0001, "nan"),
           (0xFFFF_8000_0000_0000_0000, "infinity")]
    rows = results(prog, ["--json", "-P", name, "-o", "16"],
                   [hexof(p, name) for p, k in odd], problems)
    for (p, k), row in zip(odd, rows):
        fl = row["results"][0]["float"]
        if classof(p, name) != k or fl["class"] != k or \
                fl["exact"] != exactmodel(p, name, 16):
            problems.append(f"-P x87 {p:X}: {fl['class']} {fl['exact']}, "
                            f"expected {k} {exactmodel(p, name, 16)}")
    # A pseudo-denormal is the normal of the same value; the others are
    # the NaN processors give.
    want = []
    for p, k in odd:
        v = valueof(p, name)
        if v is not None:
            want.append(hexof(nearestof(v, name)[0] if v != 0 or not
                              signbit(p, name) else p, name))
        elif k == "infinity":
            want.append(hexof(p, name))
        else:
            want.append(hexof(specialpattern(name, signbit(p, name), "nan")
                              if k != "nan" else p, name))
    check(prog, ["-P", name, "-F", name], [hexof(p, name) for p, k in odd],
          want, problems)


def crossings(prog, rng, problems):
    """A few patterns of every format, its edges among them, rounded into
    every other."""
    for src in NAMED:
        bits = bitsof(src)
        eb, fb, bias, specials, intbit = ALLFORMATS[src]
        pats = [0, 1 << (bits - 1), 1, nearestof(maxfinite(src), src)[0]]
        pats += [rng.getrandbits(bits) for _ in range(6)]
        for w in ("inf", "nan"):
            s = specialpattern(src, 0, w)
            if s is not None:
                pats.append(s)
        texts = [hexof(p, src) for p in pats]
        for dst in NAMED:
            for saturate in (0, 1):
                args = ["--json", "-P", src, "-F", dst] + \
                    (["--saturate"] if saturate else [])
                got, st, err = programmer.run(prog, args, texts)
                if len(got) != len(pats):
                    problems.append(f"{' '.join(args)}: {len(got)} lines")
                    continue
                for p, line in zip(pats, got):
                    k = classof(p, src)
                    v = valueof(p, src)
                    sign = signbit(p, src) and specials != "nanzero"
                    if v is not None and v == 0:
                        want = specialpattern(dst, sign, "zero")
                    elif v is not None:
                        want = nearestof(v, dst, saturate)[0]
                    elif k == "infinity":
                        big = (-1 if sign else 1) * Fraction(2) ** 20000
                        want = specialpattern(dst, sign, "inf") \
                            if ALLFORMATS[dst][3] == "ieee" and \
                            not saturate else nearestof(big, dst, 1 if
                                                        saturate else 0)[0]
                    else:
                        want = "nan"
                    fl = json.loads(line)
                    if want == "nan" and specialpattern(dst, 0, "nan") \
                            is None:
                        ok = "error" in fl and \
                            fl["error"]["kind"] == "nonan"
                    elif want == "nan":
                        ok = "results" in fl and \
                            fl["results"][0]["float"]["class"] == "nan"
                    else:
                        ok = "results" in fl and \
                            fl["results"][0]["digits"] == hexof(want, dst)
                    if not ok:
                        problems.append(f"{' '.join(args)} {p:X}: {line}, "
                                        f"expected {want}")


def refusals(prog, problems):
    """Names that are no format, and --all's rules."""
    for bad in ("e1m2", "e16m1", "e2m0", "e2m113", "e02m3", "e3m02",
                "E4M3", "e4m3FNUZ", "e3m4fnuz", "e5m", "em2", "x86", "e4m3 "):
        got, st, err = programmer.run(prog, ["-F", bad, "1"], [])
        want = ("radix68: float format must be 16, b16, 32, 64, 128, x87, "
                f"e4m3fnuz, e5m2fnuz or eXmY: {bad}")
        if st != 2 or not err.decode().startswith(want + "\n"):
            problems.append(f"-F {bad!r}: status {st}, {err[:120]!r}")
    for good in ("e2m1", "e15m112", "e2m112", "e15m1"):
        got, st, err = programmer.run(prog, ["-F", good, "1"], [])
        if st != 0:
            problems.append(f"-F {good}: status {st}, {err!r}")
    for args, want in (
            (["--all"], "--all needs -P, and cannot go with -F"),
            (["-P", "e4m3", "-F", "32", "--all"],
             "--all needs -P, and cannot go with -F"),
            (["-P", "e4m3", "--all", "1"], "--all takes no numeral"),
            (["-P", "e4m3", "--all", "-o", "10,16"],
             "--all takes one output base"),
            (["-P", "32", "--all"], "--all takes a format of 16 bits or "
             "fewer"),
            (["-P", "e8m8", "--all"], "--all takes a format of 16 bits or "
             "fewer"),
            (["--saturate", "1"], "--saturate needs -F")):
        got, st, err = programmer.run(prog, args, [])
        if st != 2 or not err.decode().startswith(f"radix68: {want}\n"):
            problems.append(f"{args}: status {st}, {err[:120]!r}")
    # A format of 16 bits lists all 65536 patterns.
    got, st, err = programmer.run(prog, ["-P", "e7m8", "--all"], [])
    if st != 0 or len(got) != 65536 or got[-1].split("\t")[0] != "FFFF":
        problems.append(f"-P e7m8 --all: status {st}, {len(got)} lines")


def main():
    prog = sys.argv[1]
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    rng = random.Random(41)
    problems = []
    for test in (everypattern, handtable, edges, refusals):
        test(prog, problems)
    for test in (aliases, x87, crossings):
        test(prog, rng, problems)
    for p in problems[:40]:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
