#!/usr/bin/env python3
"""The page's module under node against the native program: the same
random numerals over many base pairs and every mode, with signs, points,
prefixes, separators, refused characters and numerals too long, exponents and repeats
whose counts pass 2^31 and 2^32, two's complement, signed reading, several output bases, grouping and prefixes,
repeating digits read and written, exponents and hexadecimal floats,
every float format, saturated too,
through the module and through the program, whose JSON lines and exact
lines the module's results must match, field by field and byte for byte.
Usage: module.py PROGRAM MODULE [PAIRS [SEED]]"""

import json
import os
import random
import subprocess
import sys

import target

ALPHABET = target.ALPHABET


def numeral(rng, base):
    """A numeral of the base, now and then with a sign, a prefix, a
    separator, a character that is no digit, or many digits."""
    kind = rng.randrange(14)
    if kind == 0:
        return "".join(rng.choice(ALPHABET + "+-.'xyz~\u2212\u200b\u00e9")
                       for _ in range(rng.randrange(1, 8)))
    if kind == 1:
        return ALPHABET[base - 1] * rng.choice((75, 80, 85, 10000, 10001))
    if kind == 2:
        return rng.choice(("0x1F", "-0b101.1", "0o17", "0x", "1'000",
                           "1''0", "0.(", "0.()", "1(2)", "0.(1)2",
                           "1_000", "0xDEAD_BEEF", "1e-7", "-6.02E23",
                           "1.5e+3", "1e", "1e99999", "0x1.8p3",
                           "0x1.99999ap-4", "0x1p-1074", "1e5", "1/3",
                           "-22/7", "1/0", "Inf", "@nan@", "-@inf@",
                           "1e-20000", "1@-30", "-2.1@5", "0b1@64",
                           "1@", "@1", "1@x"))
    if kind == 3:
        pre = "".join(rng.choice(ALPHABET[:base]) for _ in
                      range(rng.randrange(0, 4)))
        rep = "".join(rng.choice(ALPHABET[:base]) for _ in
                      range(rng.randrange(1, 7)))
        return rng.choice(("", "-")) + "0." + pre + "(" + rep + ")"
    whole = "".join(rng.choice(ALPHABET[:base]) for _ in
                    range(rng.choice((0, 1, 3, 8, 14, 30, 200))))
    frac = "".join(rng.choice(ALPHABET[:base]) for _ in
                   range(rng.randrange(0, 79)))
    s = whole + ("." + frac if frac or rng.randrange(3) == 0 else "")
    return rng.choice(("", "", "", "-", "+")) + (s or "0")


def programmer_digits(n, base):
    """n in base, as the program writes it."""
    out = ""
    while n:
        out = ALPHABET[n % base] + out
        n //= base
    return out or "0"


def run(args, words):
    r = subprocess.run(args, input="\n".join(words).encode(),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=120)
    return target.text(r.stdout).decode().split("\n")[:-1]


def options(rng):
    """A random set of options: the program's and the module's."""
    args, opts = [], {}
    d = rng.choice((None, None, 0, 3, 20))
    if d is not None:
        args += ["-d", str(d)]
        opts["digits"] = d
    elif rng.randrange(3) == 0:
        args += ["-r"]
        opts["repeat"] = True
    if rng.randrange(3) == 0:
        t = rng.choice((1, 8, 32, 64, 100))
        args += ["-t", str(t)]
        opts["width"] = t
        if rng.randrange(3) == 0:
            args += ["-s"]
            opts["signed"] = True
    if rng.randrange(3) == 0:
        g = rng.choice((1, 3, 4, "auto", "none"))
        args += ["-g", str(g)]
        opts["group"] = g
    if rng.randrange(3) == 0:
        args += ["--prefix"]
        opts["prefix"] = True
    if rng.randrange(4) == 0:
        args += ["--exponent"]
        opts["exponent"] = True
    # Now and then a float written or read, without what it cannot go
    # with.
    kind = rng.randrange(6)
    if kind < 2:
        args = [a for a in args if a not in ("-s", "-r")]
        for o, name in (("-d", "digits"), ("-t", "width")):
            if o in args:
                k = args.index(o)
                del args[k:k + 2]
                opts.pop(name)
        opts.pop("signed", None)
        opts.pop("repeat", None)
        f = rng.choice(tuple(FORMATBITS))
        if kind == 0:
            args += ["-F", f]
            opts["float"] = f
            if rng.randrange(3) == 0:
                args += ["--saturate"]
                opts["saturate"] = True
            order = rng.choice((None, None, "little", "big"))
            if order:
                args += ["--bytes" if order == "little" else "--big-endian"]
                opts["bytes"] = order
        else:
            args += ["-P", f]
            opts["fromFloat"] = f
            if rng.randrange(2) == 0 and "-d" not in args:
                args += ["--shortest"]
                opts["shortest"] = True
    return args, opts


# The float formats, each with its width: the named ones and a few eXmY.
FORMATBITS = {"16": 16, "b16": 16, "32": 32, "64": 64, "128": 128,
              "x87": 80, "e5m2": 8, "e4m3": 8, "e4m3fnuz": 8, "e5m2fnuz": 8,
              "e3m2": 6, "e2m3": 6, "e2m1": 4, "e6m9": 16, "e11m4": 16,
              "e2m112": 115}


def pair(prog, module, rng):
    """One set of bases and options; returns a line for each difference."""
    i = rng.choice((None, rng.randrange(2, 69), rng.randrange(2, 69)))
    o = [rng.randrange(2, 69) for _ in range(rng.choice((1, 1, 2, 4)))]
    args, opts = options(rng)
    words = [numeral(rng, i or 10) for _ in range(rng.randrange(10, 30))]
    if "fromFloat" in opts:
        bits = FORMATBITS[opts["fromFloat"]]
        words += [programmer_digits(rng.getrandbits(bits), i or 16)
                  for _ in range(10)]
    return compare(prog, module, i, o, args, opts, words)


# Exponents of 2^31 - 1, 2^31, 2^31 + 1, 2^32 - 1, 2^32, 2^32 + 1,
# 2^32 + 5, 2^63 and 2^64: where a count of 32 bits wraps, the module,
# which runs the core as 32-bit WebAssembly, must still find each past
# the rooms, and zero still zero.
HUGE = ("2147483647", "2147483648", "2147483649", "4294967295",
        "4294967296", "4294967297", "4294967301", "9223372036854775808",
        "18446744073709551616")
HOSTILE = [
    (None, [16], [], {},
     [(m + e, "large") for e in HUGE for m in
      ("1e", "1e-", "10e", "0.1e-", "-1.5e+", "0x1p", "0x1p-", "0x10p",
       "-0x1.8p-", "1@", "1@-", "-1.5@+", "0x1@-", "0b1@")] +
     [("0e" + e, "0") for e in HUGE] + [("0x0p-" + e, "0") for e in HUGE] +
     [("0@-" + e, "0") for e in HUGE]),
    (3, [10], [], {}, [(m + e, "large") for e in HUGE for m in
                       ("1@", "1@-", "-2.1@")]),
    # Repeats whose period's orders multiply past 2^31, or past 2^32 to
    # wrap: past the most digits, the default digits, of an exact model.
    (6, [7], ["-r"], {"repeat": True},
     [("0.0000000000000050213", "0.000000000000102055")]),
    (35, [18], ["-r"], {"repeat": True}, [("0.00000001", "0.0000000002")]),
    (20, [51], ["-r"], {"repeat": True}, [("0.000000001", "0.0000002")]),
    (30, [41], ["-r"], {"repeat": True}, [("0.00000001", "0.0000000C")]),
]


def hostile(prog, module, row):
    """A set of hostile numerals: the module as the program, and each as
    it must be, its digits or its error's kind."""
    i, o, args, opts, cases = row
    words = [w for w, _ in cases]
    problems = compare(prog, module, i, o, args, opts, words)
    got = convert(module, i, o, opts, words)
    for (w, want), m in zip(cases, got):
        found = (m.get("error") or {}).get("kind") or \
            m["results"][0]["exact"]
        if found != want:
            problems.append(f"{w}: {found!r}, not {want!r}")
    return problems[:5]


def convert(module, i, o, opts, words):
    """The module's results for the words."""
    asks = "".join(json.dumps({"n": w, "i": i, "o": o, "opts": opts}) + "\n"
                   for w in words)
    r = subprocess.run(["node", "--no-experimental-fetch",
                        os.path.join(os.path.dirname(__file__), "module.js"),
                        module], input=asks.encode(), stdout=subprocess.PIPE,
                       check=True, timeout=120)
    return [json.loads(line) for line in r.stdout.decode().splitlines()]


def compare(prog, module, i, o, args, opts, words):
    """The words through the program and the module alike; returns a line
    for each difference."""
    base = ["-o", ",".join(map(str, o))] + (["-i", str(i)] if i else [])
    js = run([prog, "--json", *base, *args], words)
    shown = run([prog, *base, *args], words)
    got = convert(module, i, o, opts, words)
    where = f"{' '.join(base + args)}"
    if not len(got) == len(js) == len(shown) == len(words):
        return [f"{where}: {len(got)}, {len(js)} and {len(shown)} lines for "
                f"{len(words)} numerals"]
    problems = []
    for w, m, j, s in zip(words, got, js, shown):
        p = json.loads(j)
        if "error" in p:
            # The program counts characters, the module a string's units.
            want = dict(p["error"])
            if want["index"] >= 0:
                want["index"] = len(w[:want["index"]].encode(
                    "utf-16-le")) // 2
            if m.get("error") != want:
                problems.append(f"{where} {w[:40]!r}: program {want}, "
                                f"module {m.get('error')}")
            if s != "":
                problems.append(f"{where} {w[:40]!r}: line {s[:60]!r}")
            continue
        results = m.get("results")
        if results is None:
            problems.append(f"{where} {w[:40]!r}: module {str(m)[:100]}")
            continue
        columns = []
        for pr, mr in zip(p["results"], results):
            for key in ("outbase", "digits", "rounded", "repeat", "packed",
                        "float"):
                if pr.get(key) != mr.get(key):
                    problems.append(f"{where} {w[:40]!r} {key}: program "
                                    f"{str(pr[key])[:60]}, module "
                                    f"{str(mr[key])[:60]}")
            for key in ("intout", "fracout"):
                if pr[key] != mr[key + "hex"]:
                    problems.append(f"{where} {w[:40]!r} {key}")
            if (pr["missing"] or {}).get("message") != \
                    (mr["missing"] or {}).get("message") or \
                    (pr.get("error") or {}).get("message") != \
                    (mr.get("error") or {}).get("message"):
                problems.append(f"{where} {w[:40]!r}: missing or error")
            columns.append(mr["exact"] if mr["exact"] is not None else "")
        if "\t".join(columns) != s:
            problems.append(f"{where} {w[:40]!r}: line {s[:60]!r}, module "
                            f"{chr(9).join(columns)[:60]!r}")
    return problems[:5]


def main():
    prog, module = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 68)
    target.report([(f"hostile {k + 1}", row) for k, row in
                   enumerate(HOSTILE)] +
                  [(f"set {k + 1}", None) for k in range(pairs)],
                  lambda row: hostile(prog, module, row[1]) if row[1] else
                  pair(prog, module, rng))


if __name__ == "__main__":
    main()
