#!/usr/bin/env python3
"""The command line's exact values at the edges where a < could be a <=,
against Python's integers and the exact model, never against the
program's own output:
- whole numbers of special form, into every output base: 64-bit limbs of
  all ones and of zeros, multiples of 2^64 and one either side, each
  output base's largest power below 2^64 and its square, cube and eighth
  power, one either side, and numbers that leave the division by that
  power its largest remainder, or none, at every step;
- numerals of special form in every input base: runs of the highest
  digit, a 1 and zeros, across the limbs of the number they make;
- fractions built so that reading the default digits back lands exactly
  halfway between two numerals of the typed length, on both of them;
- the longest numeral, with separators, a prefix and white space after
  it, and one character more; the packed form's 79 characters and 80.
Usage: edges.py PROGRAM"""

import math
import random
import sys
from fractions import Fraction

import programmer
import target
from model import ALPHABET, convert, exact, fracdigits, layout, readnum, \
    value

# The most output bases of one run.
MOST = 16
# The longest numeral of the command line, separators not counted, and
# the longest the packed forms read.
MAXLEN = target.MAXLEN
PACKLEN = 79


def digits(n, base):
    """A whole number's digits in a base, "0" for 0."""
    return programmer.digits(n, base) or "0"


def run(prog, args, texts):
    """The program's output lines for the numerals, one a line, its status
    and its standard error as text."""
    got, status, err = programmer.run(prog, args, texts)
    return got, status, err.decode("ascii")


def compare(args, texts, want, got, status, err):
    """The lines written otherwise than wanted, the status and standard
    error included."""
    refused = any(w is None for w in want)
    problems = []
    if status != (1 if refused else 0) or (err and not refused):
        problems.append(f"{' '.join(args)}: status {status}, {err[:200]!r}")
    if len(got) != len(want):
        return problems + [f"{' '.join(args)}: {len(got)} lines for "
                           f"{len(want)}"]
    return problems + [f"{' '.join(args)} {t[:40]}: wrote {g[:60]!r}, "
                       f"expected {(w or '')[:60]!r}"
                       for t, g, w in zip(texts, got, want)
                       if g != (w if w is not None else "")]


def bases(first, last):
    """The output bases from first to last in runs of at most MOST."""
    every = list(range(first, last + 1))
    return [every[i:i + MOST] for i in range(0, len(every), MOST)]


def largest(base):
    """The largest power of a base below 2^64."""
    p = base
    while p * base < 2 ** 64:
        p *= base
    return p


def wholes():
    """Whole numbers whose limbs are all ones or all zeros, or that sit
    one unit beside a base's largest power or a multiple of 2^64."""
    values = {0, 1}
    for limbs in (1, 2, 3, 4, 5, 8, 10, 65):
        top = 2 ** (64 * limbs)
        values |= {top - 1, top, top + 1, top - 2 ** (64 * (limbs - 1))}
        # Limbs of ones and zeros by turns, either way round.
        turns = sum(2 ** (128 * i) for i in range((limbs + 1) // 2))
        values |= {(2 ** 64 - 1) * turns, (2 ** 64 - 1) * turns << 64}
    for k in (3, 2 ** 32 - 1, 2 ** 63, 2 ** 64 - 1):
        values |= {k * 2 ** 64 - 1, k * 2 ** 64, k * 2 ** 64 + 1}
    for base in range(2, 69):
        p = largest(base)
        for q in (p, p * p, p ** 3, p ** 8):
            values |= {q - 1, q, q + 1}
        # Every remainder of the division by p its largest, p - 1, or 0.
        for q in (p, p ** 3):
            values |= {(2 ** 64 - 1) * q - 1, (2 ** 64 - 1) * q}
    return sorted(values)


def wholerun(prog, outbases, texts, values):
    args = ["-i", "16", "-o", ",".join(map(str, outbases))]
    want = ["\t".join(digits(v, b) for b in outbases) for v in values]
    return compare(args, texts, want, *run(prog, args, texts))


def specials(base):
    """Numerals of special form in a base, with their values: runs of the
    highest digit and a 1 with zeros after it, as long as makes numbers
    beside each multiple of 64 bits up to 320, and at 640 and 4160."""
    top = ALPHABET[base - 1]
    lengths = set()
    for bits in (64, 128, 192, 256, 320, 640, 4160):
        n = math.ceil(bits / math.log2(base))
        lengths |= {n - 1, n, n + 1}
    out = []
    for n in sorted(lengths):
        if n < 1:
            continue
        out += [(top * n, base ** n - 1), ("1" + "0" * n, base ** n),
                ("1" + "0" * (n - 1) + "1", base ** n + 1),
                (top * n + "0" * n, (base ** n - 1) * base ** n)]
    return out


# Fractions whose default digits, read back, land on a tie.


def ties(rng, inbase, outbase):
    """Numerals of inbase beside a value y / outbase^m that lies exactly
    halfway between two numerals of k digits, t / inbase^k and (t + 1) /
    inbase^k, for m the least digits a word holds and a little more, and
    k the fewest with inbase^k > outbase^m, so that y is where rounding
    the numeral at m digits lands.  y / outbase^m = s / (2 inbase^k) for
    an odd s is such a value where 2 inbase^k / gcd(2 inbase^k,
    outbase^m) is odd.  Both neighbours are given; whichever is even
    reads back."""
    out = []
    least = layout(outbase)[1]
    for m in (least, least + 1, least + 3):
        k = 1
        while inbase ** k <= outbase ** m:
            k += 1
        den = 2 * inbase ** k
        g = den // math.gcd(den, outbase ** m)
        if g % 2 == 0:
            continue
        for _ in range(2):
            j = rng.randrange(1, den // g, 2)
            s = g * j
            if s >= den:
                continue
            t = (s - 1) // 2
            for n in (t, t + 1):
                if 0 < n < inbase ** k:
                    out.append("0." + digits(n, inbase).rjust(k, "0"))
    return out


def tied(text, inbase, outbase):
    """Whether the default digits of a numeral, read back, land exactly
    halfway between two numerals of its length: the case ties() builds."""
    a = value(text, inbase)
    k = fracdigits(text)
    written = exact(text, inbase, outbase)
    m = fracdigits(written)
    back = Fraction(round(a * outbase ** m), outbase ** m) * inbase ** k
    return back.denominator == 2


def inrun(prog, rng, inbase):
    """One run of an input base: its numerals of special form and its
    built ties, into sixteen even output bases (2, 10 and 16 and the
    base itself among them where it is even)."""
    evens = list(range(2, 69, 2))
    outbases = [2, 10, 16] + ([inbase] if inbase % 2 == 0 and
                              inbase not in (2, 10, 16) else [])
    rest = [b for b in evens if b not in outbases]
    outbases += rng.sample(rest, MOST - len(outbases))
    args = ["-i", str(inbase), "-o", ",".join(map(str, outbases))]
    special = specials(inbase)
    texts = [t for t, _ in special]
    want = ["\t".join(digits(v, b) for b in outbases) for _, v in special]
    built = list(dict.fromkeys(t for b in outbases
                               for t in ties(rng, inbase, b)))
    texts += built
    want += ["\t".join(exact(t, inbase, b) for b in outbases)
             for t in built]
    hits = sum(tied(t, inbase, b) for t in built for b in outbases)
    return compare(args, texts, want, *run(prog, args, texts)), hits


# The longest numerals.


def longest():
    """(numeral, whether read): MAXLEN characters after the sign and
    prefix, separators not counted, a point counted, and one more."""
    n = MAXLEN
    return [("7" * n, True), ("7" * (n + 1), False),
            ("-0x" + "'".join("F" * n), True),
            ("0x" + "'".join("F" * (n + 1)), False),
            ("0x" + "F" * (n - 1) + ".", True), ("0x" + "F" * n + ".", False),
            ("0x." + "8" * (n - 1), True), ("0x." + "8" * n, False)]


def longrun(prog):
    rows = longest()
    # White space after each, which is no part of it.
    texts = [t + " \t" for t, _ in rows]
    want = [exact(t.replace("'", "").replace("0x", ""), 16 if "0x" in t
                  else 10, 16) if read else None for t, read in rows]
    args = ["-o", "16"]
    got, status, err = run(prog, args, texts)
    problems = compare(args, texts, want, got, status, err)
    refusals = err.splitlines()
    if len(refusals) != 4 or not all(
            r.endswith(f"...: more than {MAXLEN} characters")
            for r in refusals):
        problems.append(f"refusals {[r[-40:] for r in refusals]}")
    return problems


def packedrun(prog):
    """-p at the packed form's PACKLEN characters and one more, in base
    10 into 16: a numeral of 79 characters is read into a double, of 80
    refused."""
    n = PACKLEN
    texts = ["." + "9" * (n - 1), "." + "9" * n, "1" * 7 + "." + "3" * (n - 8),
             "1" * 7 + "." + "3" * (n - 7), "0" * n, "0" * (n + 1)]
    want = []
    for t in texts:
        count = len(t)
        want.append(convert(readnum(t, 10), 16)[0].rstrip("\n")
                    if count <= n else None)
    args = ["-p", "-o", "16"]
    got, status, err = run(prog, args, texts)
    problems = compare(args, texts, want, got, status, err)
    if err.count(f"more than {n} characters") != 3:
        problems.append(f"refusals {err!r}")
    return problems


def main():
    prog = sys.argv[1]
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    rng = random.Random(64)
    values = wholes()
    texts = [digits(v, 16) for v in values]
    problems = [p for group in bases(2, 68)
                for p in wholerun(prog, group, texts, values)]
    print(f"wholes: {len(values)} numbers of special form into every base, "
          f"{len(problems)} written otherwise")
    wrong, hits = [], 0
    for inbase in range(2, 69):
        p, h = inrun(prog, rng, inbase)
        wrong += p
        hits += h
    print(f"input bases: {len(wrong)} numerals written otherwise, "
          f"{hits} default digits that read back onto a tie")
    if hits < 500:
        wrong.append(f"only {hits} ties built")
    problems += wrong
    longs = longrun(prog)
    packs = packedrun(prog)
    print(f"longest: {len(longs)} problems; packed: {len(packs)} problems")
    problems += longs + packs
    for line in problems[:10]:
        print("FAIL  " + line)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
