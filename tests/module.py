#!/usr/bin/env python3
"""The page's module under node against the native program: the same
random numerals over many base pairs, with signs, points, refused bytes
and numerals too long, through the module and through the program's
exact filter and its packed filter with the words (-w).  The exact
digits, the packed digits, the two words and the words of every refusal
must be the same, byte for byte.
Usage: module.py PROGRAM MODULE [PAIRS [SEED]]"""

import json
import os
import random
import subprocess
import sys

import target

ALPHABET = target.ALPHABET


def numeral(rng, base):
    """A numeral of the base, now and then with a sign, a byte that is no
    digit, or more than 79 digits."""
    kind = rng.randrange(12)
    if kind == 0:
        return "".join(rng.choice(ALPHABET + "+-.xyz~") for _ in
                       range(rng.randrange(1, 8)))
    if kind == 1:
        return ALPHABET[base - 1] * rng.randrange(75, 85)
    whole = "".join(rng.choice(ALPHABET[:base]) for _ in
                    range(rng.choice((0, 1, 3, 8, 14, 30))))
    frac = "".join(rng.choice(ALPHABET[:base]) for _ in
                   range(rng.randrange(0, 79 - len(whole))))
    s = whole + ("." + frac if frac or rng.randrange(3) == 0 else "")
    return rng.choice(("", "", "", "-", "+")) + (s or "0")


def run(args, words):
    r = subprocess.run(args, input="\n".join(words).encode(),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=60)
    return (target.text(r.stdout).decode().split("\n")[:-1],
            target.text(r.stderr).decode().split("\n")[:-1])


def pair(prog, module, rng):
    """One base pair; returns a line for each difference."""
    i, o = rng.randrange(2, 69), rng.randrange(2, 69)
    d = rng.choice((None, 0, 3, 20))
    words = [numeral(rng, i) for _ in range(rng.randrange(10, 40))]
    args = [prog, "-i", str(i), "-o", str(o)]
    exact, exacterr = run(args + (["-d", str(d)] if d is not None else []),
                          words)
    packed, packederr = run(args + ["-w"], words)
    asks = "".join(json.dumps({"n": w, "i": i, "o": o, "d": d}) + "\n"
                   for w in words)
    r = subprocess.run(["node", "--no-experimental-fetch",
                        os.path.join(os.path.dirname(__file__), "module.js"),
                        module], input=asks.encode(), stdout=subprocess.PIPE,
                       check=True, timeout=60)
    got = [json.loads(line) for line in r.stdout.decode().splitlines()]
    problems = []
    for w, m, e, p in zip(words, got, exact, packed):
        if "error" in m:
            want_e = want_p = ""
        else:
            want_e = m["exact"]
            want_p = "" if m["missing"] else (m["packed"] + " " +
                                              m["intouthex"] + " " +
                                              m["fracouthex"])
        if (e, p) != (want_e, want_p):
            problems.append(f"-i {i} -o {o} {w!r}: program {e!r} {p!r}, "
                            f"module {want_e!r} {want_p!r}")
    # Each refusal on standard error, "radix68: NUMERAL: REASON" or
    # "radix68: REASON", ends in the module's words.
    said = [m["error"]["message"] for m in got if "error" in m]
    if [line.rsplit(": ", 1)[-1] for line in exacterr] != said:
        problems.append(f"-i {i} -o {o}: refusals {exacterr[:3]!r}, "
                        f"module {said[:3]!r}")
    missing = [m["error"]["message"] if "error" in m else
               m["missing"]["message"] for m in got
               if "error" in m or m["missing"]]
    if [line.rsplit(": ", 1)[-1] for line in packederr] != \
            [s.rsplit(": ", 1)[-1] for s in missing]:
        problems.append(f"-i {i} -o {o} -w: refusals {packederr[:3]!r}, "
                        f"module {missing[:3]!r}")
    if len(got) != len(words) or len(exact) != len(words) or \
            len(packed) != len(words):
        problems.append(f"-i {i} -o {o}: {len(got)}, {len(exact)} and "
                        f"{len(packed)} lines for {len(words)} numerals")
    return problems


def main():
    prog, module = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 68)
    target.report([(f"base pair {k + 1}", k) for k in range(pairs)],
                  lambda row: pair(prog, module, rng))


if __name__ == "__main__":
    main()
