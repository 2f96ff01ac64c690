#!/usr/bin/env python3
"""What the program writes of a float, it reads: random bit patterns of
every named format and one eXmY, and the edges of each (zeros, the least
and the largest subnormal, the least normal, the largest finite, the
infinities), with their exact values (-P) and their shortest numerals
(-P --shortest) in bases 2, 3, 10, 36 and 68, grouped, with a prefix
and with an exponent, each read back (-F) in the same base and format to the same
pattern.  A NaN reads back as a NaN of its sign, and an x87 pattern
whose integer bit contradicts its exponent as processors read it.  The
patterns are checked against themselves, not against what the program
wrote.
Usage: roundtrip.py PROGRAM"""

import random
import subprocess
import sys

import target
from floats_cases import (ALLFORMATS, bitsof, classof, maxfinite,
                          nearestof, valueof)

BASES = [2, 3, 10, 36, 68]
NAMED = ["16", "b16", "32", "64", "128", "x87", "e5m2", "e4m3", "e4m3fnuz",
         "e5m2fnuz", "e3m2", "e2m3", "e2m1", "e6m9"]


def run(prog, args, lines):
    r = subprocess.run([prog, *args], input="\n".join(lines).encode() + b"\n",
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=600)
    return target.text(r.stdout).decode().split("\n")[:-1], r.returncode


def patterns(rng, name):
    """Random patterns of the format, and its edges."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    bits = bitsof(name)
    top = (2 ** eb - 1) << (fb + intbit)
    edges = [0, 1, 2 ** fb - 1, 2 ** fb, top - 1, top, top | 1,
             nearestof(maxfinite(name), name)[0]]
    edges += [p | 1 << (bits - 1) for p in edges]
    # Random ones, and more near the ends, where the numerals are long.
    out = edges + [rng.getrandbits(bits) for _ in range(150)]
    out += [rng.getrandbits(fb + 2) | (rng.getrandbits(1) << (bits - 1))
            for _ in range(30)]
    return bits, [p & (2 ** bits - 1) for p in out]


def same(name, want, got):
    """Whether the pattern read back is the one written: a NaN is any NaN
    of its sign, and an x87 pattern whose integer bit contradicts its
    exponent is what processors make of it, a NaN or the normal float of
    the same value."""
    k = classof(want, name)
    bits = bitsof(name)
    if k in ("nan", "unnormal", "pseudo-infinity", "pseudo-nan"):
        nosign = ALLFORMATS[name][3] == "nanzero"
        return classof(got, name) == "nan" and \
            (nosign or got >> (bits - 1) == want >> (bits - 1))
    if k == "pseudo-denormal":
        return got == nearestof(valueof(want, name), name)[0]
    return got == want


def trip(prog, rng, name, base, extra):
    bits, pats = patterns(rng, name)
    hexes = [format(p, "X") for p in pats]
    problems = []
    for shortest in ([], ["--shortest"]):
        written, st = run(prog, ["-P", name, "-i", "16", "-o", str(base),
                                 *shortest, *extra], hexes)
        if len(written) != len(pats):
            return [f"-P {name} -o {base}: {len(written)} lines for "
                    f"{len(pats)}"]
        back, st = run(prog, ["-F", name, "-i", str(base), "-o", "16"],
                       written)
        if len(back) != len(pats):
            return [f"-F {name} -i {base}: {len(back)} lines for "
                    f"{len(pats)}"]
        for p, w, b in zip(pats, written, back):
            if b == "" or not same(name, p, int(b, 16)):
                problems.append(f"-P {name} -o {base} {' '.join(shortest)}"
                                f"{' '.join(extra)} {p:X}: wrote "
                                f"{w[:40]!r} ({len(w)}), read back {b!r}")
    return problems[:3]


def main():
    prog = sys.argv[1]
    rng = random.Random(42)
    rows = [(f"-P {name} -o {base}", name, base, [])
            for name in NAMED for base in BASES]
    # Grouped, and with a prefix where the base has one.
    rows += [(f"-P {name} -o {base} -g 3 --prefix", name, base,
              ["-g", "3", "--prefix"])
             for name in ("16", "64", "128") for base in (2, 10, 36)]
    # With an exponent, where that is shorter, and with a prefix too.
    rows += [(f"-P {name} -o {base} --exponent", name, base, ["--exponent"])
             for name in ("16", "64", "128", "x87", "e4m3") for base in
             (2, 3, 8, 10, 16, 36, 68)]
    rows += [(f"-P {name} -o {base} --exponent --prefix", name, base,
              ["--exponent", "--prefix"])
             for name in ("64", "128") for base in (2, 8, 16)]
    target.report(rows, lambda row: trip(prog, rng, *row[1:]))


if __name__ == "__main__":
    main()
