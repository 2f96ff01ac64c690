#!/usr/bin/env python3
"""The bounds that the arithmetic's comments rest on and the compiler
cannot check, redone in exact arithmetic: sums of reals and roundings,
powers too large for any integer type, and the digit bound of every
place value.  What the compiler can check stands beside the code as a
static_assert instead.

Each row names the file and the function (or table) whose comment writes
the bound, and the bound itself, built from the constants of the code it
checks: the enums and constants of the headers, and the literals in the
function's own body, each read from the source.  A row fails if the
inequality does not hold, or if its text, with those constants in it, is
no longer written there: so a constant that changes under an unchanged
comment fails, and so does a comment whose arithmetic slips.  The text is
looked for in the comments around the function: from the definition
before it to the one after it, or up to the first definition for the
file's opening comment (named "file").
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


class Source:
    """The program's sources, and the constants and literals in them."""

    HEADERS = ["numerals/base/binary64.h", "numerals/base/layout.h",
               "numerals/base/numerals.h", "numerals/exact/bignum.h",
               "numerals/exact/expand.h", "numerals/exact/floats.h"]

    def __init__(self, top):
        self.top = top
        self.defs = {}
        for path in self.HEADERS:
            for name, expr in re.findall(
                    r"(?:^|\{)\s*(?:const\s+\w+\s+)?([A-Z][A-Z0-9_]*)\s*=\s*"
                    r"([^,;/}\n]+)", self.read(path), re.M):
                self.defs[name] = expr.strip()

    def read(self, path):
        with open(os.path.join(self.top, path), encoding="utf-8") as f:
            return f.read()

    def const(self, name):
        """The value of an enum or a constant of the headers."""
        expr = re.sub(r"\((?:u?int\d+_t|unsigned|int)\)", "",
                      self.defs[name])
        expr = re.sub(r"\b([A-Z][A-Z0-9_]*)\b",
                      lambda m: str(self.const(m.group(1))), expr)
        return int(eval(expr, {"__builtins__": {}}))

    def layouts(self):
        """(top base, bits, ndigits) of each row of the layout table."""
        table = self.read("numerals/base/layout.h")
        table = table[table.index("layouts[][3]"):]
        table = table[:table.index("};")]
        return [tuple(map(int, row)) for row in
                re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", table)]

    def formats(self):
        """(bits, expbits, fracbits, bias, specials) of each row of the
        float formats, and of e15m112, the widest eXmY: every other has
        no larger a float and no smaller a subnormal."""
        table = self.read("numerals/exact/floats.h")
        table = table[table.index("floatformats[FLOATFORMATS]"):]
        table = table[:table.index("};")]
        rows = [(int(b), int(e), int(f), int(bias), kind) for b, e, f, bias,
                _, kind in re.findall(
                    r"\{\s*\"\w+\",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),"
                    r"\s*(\d),\s*(\w+)\s*\}", table)]
        x, y = self.const("MAXEXMYX"), self.const("MAXEXMYY")
        return rows + [(1 + x + y, x, y, 2 ** (x - 1) - 1, "FIEEE")]

    def table(self, path, name):
        """The numbers of a table, in its order."""
        text = self.read(path)
        text = text[text.index(name + "[MAXBASE + 1] ="):]
        text = text[text.index("{"):text.index("};")]
        return [int(v) for v in re.findall(r"\d+", text)]

    def body(self, path, function):
        """The body of a function: from its definition to the next."""
        text = self.read(path)
        m = re.search(r"^" + re.escape(function) + r"\(", text, re.M)
        if m is None:
            raise AssertionError(f"no {function}() in {path}")
        end = DEFINITION.search(text, m.end())
        return text[m.start():end.start() if end else len(text)]

    def literal(self, path, function, pattern):
        """The number that the group of pattern finds in a function's
        body: a hexadecimal floating literal 0x1pN gives N."""
        m = re.search(pattern, self.body(path, function))
        if m is None:
            raise AssertionError(f"{pattern!r} is not in {function}()")
        return int(m.group(1))


def places(base, count):
    """The place values of a base, as the table has them: each the one
    before over the base, rounded once (Python's division rounds as IEEE
    754 does), which the unit tests check of the table on every target."""
    p = [1.0]
    for _ in range(count - 1):
        p.append(p[-1] / base)
    return p


def digitbound(lo, hi, count):
    """The double just below P_(k-1) is below base * P_k, for every base
    and every k of the table."""
    for b in range(lo, hi + 1):
        p = places(b, count)
        for k in range(1, count):
            if not F(math.nextafter(p[k - 1], 0)) < b * F(p[k]):
                return False
    return True


def longestfloat(formats, shortest):
    """The longest numeral the program writes of a float's value, over
    every format and base: its exact value where it ends (in an even
    base), or its shortest numeral, 0., the zeros before the first digit
    and at most shortest digits; and the integer digits of the largest
    finite either way.  Returns it, and the longest in an odd base."""
    most = odd = 0
    for bits, eb, fb, bias, kind in formats:
        low = bias - 1 + fb          # the least subnormal is 2^-low
        top = 2 ** eb - 1 - (kind == "FIEEE")
        frac = 2 ** fb - 1 - (kind == "FONENAN")
        largest = (2 ** fb + frac) * 2 ** (top - bias - fb)
        for base in range(2, 65 + 3):
            whole = 0
            n = largest
            while n:
                n //= base
                whole += 1
            twos = (base & -base).bit_length() - 1
            if twos:
                length = max(whole, 2 + -(-low // twos))
            else:
                # The zeros before 2^-low's first digit: base^z <= 2^low.
                z = 0
                while base ** (z + 1) <= 2 ** low:
                    z += 1
                length = max(whole, 2 + z + shortest)
                odd = max(odd, length)
            most = max(most, length)
    return most, odd


def hundredths(digits, base):
    """digits log2(base), written with two decimals."""
    return f"{digits * math.log2(base):.2f}"


def rows(s):
    """(path, function, text, holds) for every bound, from the code."""
    FRACBITS, DIGITS = s.const("FRACBITS"), s.const("DIGITS")
    WIDE, EXTRA, BIAS = s.const("WIDE"), s.const("EXTRA"), s.const("BIAS")
    MAXBASE, MINBASE = s.const("MAXBASE"), s.const("MINBASE")
    LONGEST = s.const("NUMBUF") - 1       # the most digits of a numeral
    INTBITS = s.const("RANGEBITS")
    MAXLEN, BIGBITS = s.const("MAXLEN"), s.const("BIGBITS")
    # The bits of the largest integer part of MAXLEN digits.
    LONGBITS = (MAXBASE ** MAXLEN - 1).bit_length()
    # The bits of a digit, and of the largest power-of-two base.
    D = (MAXBASE - 1).bit_length()
    B = MAXBASE.bit_length() - 1
    NDIGITS = max(n for _, _, n in s.layouts())
    LOG = hundredths(LONGEST, MAXBASE)
    # The bits of the conversion's count of roundings, k + 3.
    R = (NDIGITS + 3 - 1).bit_length()
    # The literals of the reader's short way, as its code has them.
    sums = "numerals/packed/sums.cpp"
    cleared = s.literal(sums, "product", r"\(\(uint64_t\)1 << (\d+)\) - 1")
    near = s.literal(sums, "fromresidue", r"rho \* \(1 \+ 0x1p-(\d+)\)")
    tie = s.literal(sums, "fromresidue", r"gap \* 0x1p-(\d+)")
    beyond = s.literal(sums, "nearboundary", r"gap \* \(1 \+ 0x1p-(\d+)\)")
    exactw = s.literal(sums, "addup", r"weight < 0x1p(\d+)")
    lowest = -INTBITS - (DIGITS + 1)
    PRECISION = s.const("MAXPRECISION")
    SHORTEST = s.const("SHORTEST")
    widest = max(f + 1 for _, _, f, _, _ in s.formats())
    LONGEST_FLOAT, LONGEST_ODD = longestfloat(s.formats(), SHORTEST)
    # The rooms of an exponent in each base, worked out exactly.
    rooms = "numerals/base/rooms.h"
    introom, tinyroom, floatroom = (s.table(rooms, t) for t in
                                    ("introom", "tinyroom", "floatroom"))
    BASES = range(MINBASE, MAXBASE + 1)
    DECIMALS, FLOATPLACES = s.const("MAXDECIMALS"), s.const("FLOATPLACES")
    return [
        ("numerals/base/rooms.h", "introom",
         "the largest d with b^d at most 2^MAXINTBITS",
         lambda: len(introom) == MAXBASE + 1 and all(
             b ** introom[b] <= 2 ** s.const("MAXINTBITS") and
             (introom[b] == DECIMALS or b ** (introom[b] + 1) >
              2 ** s.const("MAXINTBITS")) and introom[b] <= DECIMALS
             for b in BASES)),
        ("numerals/base/rooms.h", "introom",
         "the smallest t with b^t at least 2^16495",
         lambda: all(b ** tinyroom[b] >= 2 ** 16495 >
                     b ** (tinyroom[b] - 1) for b in BASES)),
        ("numerals/base/rooms.h", "introom",
         "the largest f with b^f below 2^100419, at most FLOATPLACES",
         lambda: all(floatroom[b] == FLOATPLACES and b ** floatroom[b] <
                     2 ** 100419 or b ** floatroom[b] < 2 ** 100419 <=
                     b ** (floatroom[b] + 1) for b in BASES) and
         100419 + 64 <= BIGBITS),
        # The longest numeral of a float, which must read back.
        ("numerals/base/numerals.h", "MAXLEN",
         f"0. and {s.const('MAXLEN') - 2} digits",
         lambda: LONGEST_FLOAT == s.const("MAXLEN")),
        ("numerals/base/numerals.h", "MAXLEN",
         f"{LONGEST_ODD} in all", lambda: LONGEST_ODD <= s.const("MAXLEN")),
        # The digits of a float's shortest numeral: after n digits the
        # unit of the last is below 2^(e + 2 - n), and they end once it is
        # at most 2^(e - precision - 1), for every format.
        ("numerals/exact/floats.h", "SHORTEST",
         "so by precision + 3 digits",
         lambda: widest <= PRECISION and SHORTEST >= PRECISION + 3 and
         all(P(2 - n) <= P(-p - 1) for p in range(1, PRECISION + 1)
             for n in [p + 3])),
        # The range of the values, and of the largest integer part.
        ("numerals/base/numerals.h", "RANGEBITS",
         f"{MAXBASE}^{LONGEST} < 2^{INTBITS}",
         lambda: MAXBASE ** LONGEST < 2 ** INTBITS),
        ("numerals/base/numerals.h", "RANGEBITS",
         f"{LONGEST} log2 {MAXBASE} = {LOG}",
         lambda: F(LOG) - F(1, 200) <= LONGEST * math.log2(MAXBASE) <
         F(LOG) + F(1, 200) and 2 ** (INTBITS - 1) < MAXBASE ** LONGEST),
        # The integer digits an exponent may give: every numeral of
        # that many is below 2^MAXINTBITS, and one more digit need not be.
        ("numerals/base/numerals.h", "MAXDECIMALS",
         f"10^{s.const('MAXDECIMALS')} < 2^{s.const('MAXINTBITS')} < "
         f"10^{s.const('MAXDECIMALS') + 1}",
         lambda: 10 ** s.const("MAXDECIMALS") < 2 ** s.const("MAXINTBITS")
         < 10 ** (s.const("MAXDECIMALS") + 1) and
         16 ** s.const("MAXHEXITS") == 2 ** s.const("MAXINTBITS") and
         s.const("MAXINTBITS") < BIGBITS),
        ("numerals/exact/bignum.h", "BIGBITS",
         f"{MAXBASE}^{MAXLEN} < 2^{LONGBITS}",
         lambda: MAXBASE ** MAXLEN < 2 ** LONGBITS and LONGBITS <= BIGBITS),
        # The digits that read back: the first m with outbase^m above
        # inbase^k is at most the bits of the largest, in base 2.
        ("numerals/exact/expand.h", "FRACDIGITS",
         f"{MAXBASE}^{MAXLEN} < 2^{LONGBITS}, so fewer than {LONGBITS + 1}",
         lambda: all(c ** LONGBITS > b ** MAXLEN for b, c in
                     ((MAXBASE, 2), (MAXBASE, 3))) and
         s.const("FRACDIGITS") >= LONGBITS + 1),
        (sums, "file", f"{LONGEST} log2({MAXBASE}) = {LOG} < {INTBITS}",
         lambda: MAXBASE ** LONGEST < 2 ** INTBITS),
        (sums, "file", f"2^-{INTBITS} * 2^-{DIGITS + 1} = 2^{lowest} > "
         f"2^-{BIAS - 1}", lambda: lowest > -(BIAS - 1)),
        # The long way.
        (sums, "addexact", f"({MAXBASE - 1} < 2^{D}): below "
         f"2^{DIGITS + D}", lambda: MAXBASE - 1 < 2 ** D),
        (sums, "addexact", f"at most {DIGITS + D} significant bits "
         f"({DIGITS} times {D}, or {DIGITS}), so the last "
         f"{WIDE - DIGITS - D} bits",
         lambda: DIGITS + D < WIDE and WIDE - DIGITS - D >= 1),
        # The product split in two.
        (sums, "product", f"{cleared} + {DIGITS - cleared} = {DIGITS} bits",
         lambda: cleared >= D),
        (sums, "product", f"{D} + {cleared} = {D + cleared} bits",
         lambda: D + cleared <= DIGITS),
        (sums, "product", f"1 - 2^-{DIGITS - cleared - 1} - u > 1/2",
         lambda: 1 - P(-(DIGITS - cleared - 1)) - u > F(1, 2)),
        # The short way's decisions.
        (sums, "fromresidue",
         f"|r| <= g (1 + 2^-{EXTRA}) / ((1 + 2^-{near}) (1 - u)^2) < "
         f"g (1 - 2^-{EXTRA - 1})",
         lambda: (1 + P(-EXTRA)) / ((1 + P(-near)) * (1 - u) ** 2) <
         1 - P(-(EXTRA - 1))),
        (sums, "fromresidue",
         f"g (1 - 2^-{EXTRA - 1} + 2^-{EXTRA}) < g",
         lambda: 1 - P(-(EXTRA - 1)) + P(-EXTRA) < 1),
        (sums, "fromresidue", f"g (2^-{tie} + 2u) < 2^-{EXTRA} g",
         lambda: P(-tie) + 2 * u < P(-EXTRA)),
        (sums, "nearboundary",
         f"|r| > g (1 + 2^-{beyond}) (1 - u) > g (1 + 2^-{EXTRA})",
         lambda: (1 + P(-beyond)) * (1 - u) > 1 + P(-EXTRA)),
        (sums, "nearboundary",
         f"|r| < 2g (1 + u), so x lies within 2^-{FRACBITS - 1} g of the "
         f"neighbour", lambda: 2 * (1 + u) - 2 <= P(-(FRACBITS - 1))),
        # The reader's loops.
        (sums, "addup", "(base - 1) p <= (base - 1) / base (1 + u) P < P",
         lambda: all(F(b - 1, b) * (1 + u) < 1
                     for b in range(MINBASE, MAXBASE + 1))),
        (sums, "addup",
         f"d * w < 2^{D} * 2^{exactw} = 2^{D + exactw}",
         lambda: MAXBASE - 1 < 2 ** D and D + exactw <= DIGITS),
        (sums, "addup", f"{MAXBASE} * 2^{exactw} < 2^{DIGITS}",
         lambda: MAXBASE * 2 ** exactw < 2 ** DIGITS),
        # The sums of a power-of-two base.
        ("numerals/packed/intsums.cpp", "fraction",
         f"below 2^({DIGITS} + {B}), exact in {WIDE} bits",
         lambda: DIGITS + B <= WIDE),
        ("numerals/packed/intsums.cpp", "fraction",
         f"m 2^s + d < 2^{DIGITS} * 2^{EXTRA} = 2^{WIDE}",
         lambda: DIGITS + EXTRA == WIDE),
        ("numerals/packed/intsums.cpp", "fraction",
         f"2^(s - {B}) + 2^(s - {EXTRA + 1}) < 2^(s - 1)",
         lambda: P(-B) + P(-(EXTRA + 1)) < P(-1)),
        ("numerals/packed/intsums.cpp", "fraction",
         f"2^(s - 2) + 2^(s - {EXTRA + 1}) < 2^(s - 1)",
         lambda: P(-2) + P(-(EXTRA + 1)) < P(-1)),
        ("numerals/packed/intsums.cpp", "fraction",
         "s >= r + 2b >= 1 + 2b, so d < 2^b <= 2^(s - 2)",
         lambda: all(b <= s - 2 for b in range(1, B + 1)
                     for s in range(1 + 2 * b, LONGEST + 1))),
        ("numerals/packed/intsums.cpp", "fixedsum",
         f"l <= {FRACBITS - 1} and l + {EXTRA + 1} <= {WIDE - 1}",
         lambda: FRACBITS - 1 + EXTRA + 1 <= WIDE - 1),
        ("numerals/packed/intsums.cpp", "intsum",
         f"a cut of {FRACBITS} + {EXTRA + 1} = {WIDE} bits",
         lambda: FRACBITS + EXTRA + 1 == WIDE),
        ("numerals/packed/intsums.cpp", "intsum",
         f"the cut of l + {EXTRA + 1} bits stays below {WIDE}",
         lambda: FRACBITS - 1 + EXTRA + 1 < WIDE),
        # The conversion's digits.
        ("numerals/packed/digits.cpp", "fracplaces",
         f"R < outbase (1 + u) m < 2^{D} * 2^{DIGITS} = 2^{D + DIGITS}",
         lambda: MAXBASE * (1 + u) * 2 ** DIGITS < 2 ** (D + DIGITS) and
         D + DIGITS < WIDE - 1),
        ("numerals/packed/digits.cpp", "fracplaces",
         f"{MAXBASE} ((1 + u)^(k + 2) - 1) < {MAXBASE} * {NDIGITS + 3} u "
         f"< 2^{D} * 2^{R} * 2^-{DIGITS} = 2^-{DIGITS - D - R}",
         lambda: MAXBASE * ((1 + u) ** (NDIGITS + 2) - 1) <
         MAXBASE * (NDIGITS + 3) * u and
         MAXBASE * (NDIGITS + 3) * u < P(D) * P(R) * P(-DIGITS)),
        ("numerals/packed/digits.cpp", "fracplaces",
         f"(k is at most {NDIGITS})", lambda: NDIGITS <= 32),
        ("numerals/packed/digits.cpp", "fracplaces",
         f"for every base from {MINBASE} to {MAXBASE} and every k up to "
         f"{LONGEST} that double is below outbase * P_k",
         lambda: digitbound(MINBASE, MAXBASE, LONGEST + 1)),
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
    s = Source(sys.argv[1])

    def check(row):
        name, path, function, text, holds = row
        where = region(s.read(path), function)
        problems = []
        if where is None:
            problems.append(f"no {function}() in {path}")
        elif normal(text) not in normal(where):
            problems.append(f"{text!r} is not written at {function}()")
        if not holds():
            problems.append("does not hold")
        return problems

    target.report([(f"{path} {function}: {text}", path, function, text,
                    holds) for path, function, text, holds in rows(s)],
                  check)


if __name__ == "__main__":
    main()
