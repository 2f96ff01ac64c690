#!/usr/bin/env python3
"""Every bound that the comments of the arithmetic rest on, redone in
exact arithmetic: each row names the file and the function (or table)
whose comment, or body, writes it, the text as it stands there, and the same inequality
in Python's integers and fractions.  A row fails if the inequality does
not hold, or if the text is no longer where the row says, so that a slip
in a comment's arithmetic, or a change to it that the table does not
follow, fails the test.  The text is looked for in the comments around
the function: from the definition before it to the one after it, or up to
the first definition for the file's opening comment (named "file").
Usage: budgets.py SOURCE-DIRECTORY"""

import math
import os
import re
import sys
from fractions import Fraction as F

import target

u = F(1, 2 ** 53)       # the unit roundoff of a double


def P(e):
    """2^e, exactly, for any integer e."""
    return F(2) ** e


def places(base):
    """The place values of a base, as the table has them: each the one
    before over the base, rounded once (Python's division rounds as IEEE
    754 does), which the unit tests check of the table on every target."""
    p = [1.0]
    for _ in range(79):
        p.append(p[-1] / base)
    return p


def digitbound():
    """The double just below P_(k-1) is below base * P_k, for every base
    and every k up to 79."""
    for b in range(2, 69):
        p = places(b)
        for k in range(1, 80):
            if not F(math.nextafter(p[k - 1], 0)) < b * F(p[k]):
                return False
    return True


def rounds(lo):
    """79 log2(68) written with two decimals as lo/100, rounded: the value
    lies in [lo - 1/2, lo + 1/2) hundredths, so 2^((2 lo - 1)/200) <=
    68^79 < 2^((2 lo + 1)/200), raised to the power 200 in integers."""
    return 2 ** (2 * lo - 1) <= 68 ** (79 * 200) < 2 ** (2 * lo + 1)


# The layouts: for each range of output bases, its highest base and the
# digits of a word.
LAYOUTS = [(2, 32), (4, 16), (8, 9), (16, 8), (32, 6), (64, 5), (68, 4)]

ROWS = [
    # numerals/numerals.h
    ("numerals/numerals.h", "expand", "68^79 < 2^481", lambda: 68 ** 79 < 2 ** 481),
    ("numerals/numerals.h", "expand", "79 log2 68 = 480.91", lambda: rounds(48091)),
    # numerals/sums.cpp
    ("numerals/sums.cpp", "file", "79 log2(68) = 480.91 < 481",
     lambda: rounds(48091) and 68 ** 79 < 2 ** 481),
    ("numerals/sums.cpp", "file", "2^-481 * 2^-54 = 2^-535 > 2^-1022",
     lambda: P(-481) * P(-54) == P(-535) and P(-535) > P(-1022)),
    ("numerals/sums.cpp", "addexact", "(67 < 2^7): below 2^60",
     lambda: 67 < 2 ** 7 and 2 ** 53 * 2 ** 7 == 2 ** 60),
    ("numerals/sums.cpp", "addexact",
     "at most 60 significant bits (53 times 7, or 53), so the last 4 bits",
     lambda: 53 + 7 == 60 and 64 - 60 == 4),
    ("numerals/sums.cpp", "product", "7 + 46 = 53 bits", lambda: 7 + 46 == 53),
    ("numerals/sums.cpp", "product", "7 + 7 = 14 bits", lambda: 7 + 7 == 14),
    ("numerals/sums.cpp", "product", "1 - 2^-45 - u > 1/2",
     lambda: 1 - P(-45) - u > F(1, 2)),
    ("numerals/sums.cpp", "fromresidue",
     "|r| <= g (1 + 2^-11) / ((1 + 2^-9) (1 - u)^2) < g (1 - 2^-10)",
     lambda: (1 + P(-11)) / ((1 + P(-9)) * (1 - u) ** 2) < 1 - P(-10)),
    ("numerals/sums.cpp", "fromresidue", "g (1 - 2^-10 + 2^-11) < g",
     lambda: 1 - P(-10) + P(-11) < 1),
    ("numerals/sums.cpp", "fromresidue", "g (2^-12 + 2u) < 2^-11 g",
     lambda: P(-12) + 2 * u < P(-11)),
    ("numerals/sums.cpp", "nearboundary",
     "|r| > g (1 + 2^-10) (1 - u) > g (1 + 2^-11)",
     lambda: (1 + P(-10)) * (1 - u) > 1 + P(-11)),
    ("numerals/sums.cpp", "nearboundary",
     "|r| < 2g (1 + u), so x lies within 2^-51 g of the neighbour",
     lambda: 2 * (1 + u) - 2 <= P(-51)),
    ("numerals/sums.cpp", "addup",
     "(base - 1) p <= (base - 1) / base (1 + u) P < P",
     lambda: all(F(b - 1, b) * (1 + u) < 1 for b in range(2, 69))),
    ("numerals/sums.cpp", "addup", "d * w < 2^7 * 2^46 = 2^53",
     lambda: 67 < 2 ** 7 and 2 ** 7 * 2 ** 46 == 2 ** 53),
    ("numerals/sums.cpp", "addup", "68 * 2^46 < 2^53",
     lambda: 68 * 2 ** 46 < 2 ** 53),
    # numerals/intsums.cpp
    ("numerals/intsums.cpp", "fraction", "below 2^(53 + 6), exact in 64 bits",
     lambda: 53 + 6 <= 64),
    ("numerals/intsums.cpp", "fraction", "m 2^s + d < 2^53 * 2^11 = 2^64",
     lambda: 2 ** 53 * 2 ** 11 == 2 ** 64),
    ("numerals/intsums.cpp", "fraction",
     "2^(s - 6) + 2^(s - 12) < 2^(s - 1)", lambda: P(-6) + P(-12) < P(-1)),
    ("numerals/intsums.cpp", "fraction",
     "2^(s - 2) + 2^(s - 12) < 2^(s - 1)", lambda: P(-2) + P(-12) < P(-1)),
    ("numerals/intsums.cpp", "fraction",
     "s >= r + 2b >= 1 + 2b, so d < 2^b <= 2^(s - 2)",
     lambda: all(b <= s - 2 for b in range(1, 7)
                 for s in range(1 + 2 * b, 80))),
    ("numerals/intsums.cpp", "fixedsum", "l <= 51 and l + 12 <= 63",
     lambda: 51 + 12 <= 63),
    ("numerals/intsums.cpp", "intsum", "a cut of 52 + 12 = 64 bits",
     lambda: 52 + 12 == 64),
    ("numerals/intsums.cpp", "intsum", "the cut of l + 12 bits stays below 64",
     lambda: 51 + 12 < 64),
    # numerals/digits.cpp
    ("numerals/digits.cpp", "fracplaces", "outbase^k, exact: at most 2^32",
     lambda: all(b ** n <= 2 ** 32 for top, n in LAYOUTS
                 for b in range(2, top + 1))),
    ("numerals/digits.cpp", "fracplaces",
     "R < outbase (1 + u) m < 2^7 * 2^53 = 2^60",
     lambda: 68 * (1 + u) * 2 ** 53 < 2 ** 7 * 2 ** 53 and
     2 ** 7 * 2 ** 53 == 2 ** 60),
    ("numerals/digits.cpp", "fracplaces",
     "68 ((1 + u)^(k + 2) - 1) < 68 * 35 u < 2^7 * 2^6 * 2^-53 = 2^-40",
     lambda: 68 * ((1 + u) ** (32 + 2) - 1) < 68 * 35 * u and
     68 * 35 * u < P(7) * P(6) * P(-53) and P(7) * P(6) * P(-53) == P(-40)),
    ("numerals/digits.cpp", "fracplaces",
     "for every base from 2 to 68 and every k up to 79 that double is below "
     "outbase * P_k", digitbound),
    # numerals/exact.h
    ("numerals/exact.h", "reciprocals", "n c < 2^32 * 2^7 = 2^39 < 2^64",
     lambda: 67 < 2 ** 7 and 2 ** 32 * 2 ** 7 == 2 ** 39 and 2 ** 39 < 2 ** 64),
    ("numerals/exact.h", "tophalf", "below 2^32 * 2^32 = 2^64",
     lambda: 2 ** 32 * 2 ** 32 == 2 ** 64),
    ("numerals/exact.h", "tophalf", "(2^32 - 1)^2 + 2^32 < 2^64",
     lambda: (2 ** 32 - 1) ** 2 + 2 ** 32 < 2 ** 64),
    # numerals/binary64.h
    ("numerals/binary64.h", "firstbits", "e + WIDE < WIDE - DIGITS + 1 = 12",
     lambda: 64 - 53 + 1 == 12),
    # numerals/expand.cpp
    ("numerals/expand.cpp", "file",
     "2^481 > 68^79, the largest integer part: 16 limbs hold 512 bits",
     lambda: 2 ** 481 > 68 ** 79 and 16 * 32 == 512 and 512 >= 481),
    ("numerals/expand.cpp", "makechunks",
     "(2^32 - 1)^2 + 2^32 - 1 < 2^64",
     lambda: (2 ** 32 - 1) ** 2 + 2 ** 32 - 1 < 2 ** 64),
    ("numerals/expand.cpp", "makechunks",
     "below 68 * 2^25 < 2^7 * 2^25 = 2^32",
     lambda: 68 * 2 ** 25 < 2 ** 7 * 2 ** 25 and 2 ** 7 * 2 ** 25 == 2 ** 32),
    ("numerals/expand.cpp", "intdigits",
     "ceil(481 / log2 3) = 304 digits",
     lambda: 3 ** 303 < 2 ** 481 <= 3 ** 304),
    ("numerals/expand.cpp", "intdigits",
     "20 in base 3, so 304 + 20 = 324 <= INTDIGITS",
     lambda: 3 ** 20 < 2 ** 32 <= 3 ** 21 and 304 + 20 == 324 <= 481),
    ("numerals/expand.cpp", "divide", "below d * 2^32 <= 2^64",
     lambda: (2 ** 32 - 1) * 2 ** 32 <= 2 ** 64),
    ("numerals/expand.cpp", "times",
     "(v / base) < ((base - 1) m + m) / base = m",
     lambda: all(F((b - 1) * m + m, b) == m for b in (2, 10, 68)
                 for m in (1, 7, 2 ** 25))),
]

# A definition, in this code's style: the function's name at the start of
# its line.
DEFINITION = re.compile(r"^([a-z_][a-z0-9_]*)\(", re.M)


def normal(text):
    """Text without comment marks, with all white space one space."""
    lines = []
    for line in text.splitlines():
        line = line.strip()
        for mark in ("/*", "*/", "//", "*"):
            if line.startswith(mark):
                line = line[len(mark):]
            if line.endswith("*/"):
                line = line[:-2]
        lines.append(line)
    return " ".join(" ".join(lines).split())


def region(source, function):
    """The part of source around a function's definition: from the
    definition before it to the one after it."""
    starts = [(m.start(), m.group(1)) for m in DEFINITION.finditer(source)]
    if function == "file":
        return source[:starts[0][0] if starts else len(source)]
    for i, (at, name) in enumerate(starts):
        if name == function:
            begin = starts[i - 1][0] if i > 0 else 0
            end = starts[i + 1][0] if i + 1 < len(starts) else len(source)
            return source[begin:end]
    # A function or a table declared in a header: its paragraph.
    m = re.search(r"\b" + re.escape(function) + r"\b", source)
    if m is None:
        return None
    before = source.rfind("\n\n", 0, m.start())
    after = source.find("\n\n", m.start())
    return source[before if before >= 0 else 0:after if after >= 0 else
                  len(source)]


def main():
    top = sys.argv[1]

    def check(row):
        name, path, function, text, holds = row
        with open(os.path.join(top, path), encoding="utf-8") as f:
            source = f.read()
        where = region(source, function)
        problems = []
        if where is None:
            problems.append(f"no {function}() in {path}")
        elif normal(text) not in normal(where):
            problems.append(f"{text!r} is not written at {function}()")
        if not holds():
            problems.append("does not hold")
        return problems

    target.report([(f"{path} {function}: {text}", path, function, text, holds)
                   for path, function, text, holds in ROWS], check)


if __name__ == "__main__":
    main()
