#!/usr/bin/env python3
"""Throughput on six workloads, each against cat on the same bytes: cat
writing radix68's output for the three batches, and cat reading the same
input for the long word.  The first batch is also run through bc, through
the packed filter (radix68 -p -o 16) against the dialogue, and through
the exact filter (radix68 -o 16) against the packed one; and 200k
integers of 1 to 20 digits go through the exact filter against bc.  With
the page built, in the folder WEB, the module's speed under node and the
page's times in headless Chromium follow.  The commands run in turn, one after the other, RUNS times; each figure is the
median of the CPU time (user and system) of its runs, and each ratio the
median of the ratios of runs side by side.  Given an EARLIER build of the
program, each workload runs through it too, in turn with this one.
Usage: bench.py PROGRAM [RUNS [EARLIER]]"""

import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

COUNT = 200000
from target import ALPHABET


def decimals(rng):
    return [f"{rng.randrange(2, 100000000)}.{rng.randrange(100000):05d}"
            for _ in range(COUNT)]


def integers(rng):
    """Integers of 1 to 20 decimal digits, the range of 64 bits, in equal
    numbers of each length."""
    return [str(rng.randrange(10 ** (n - 1) if n > 1 else 0, 10 ** n))
            for n in (1 + k % 20 for k in range(COUNT))]


def numerals(rng, base, length, most_whole):
    """Numerals of length characters with a point and up to most_whole
    digits before it, so that the integer part fits a word."""
    out = []
    for _ in range(COUNT):
        k = rng.randrange(0, most_whole + 1)
        digits = "".join(rng.choice(ALPHABET[:base]) for _ in range(length - 1))
        out.append(digits[:k] + "." + digits[k:])
    return out


def cputime(argv, infile, outfile=None, env=None):
    """The CPU time of one run of argv, in seconds; or of each of a list
    of them, one after another, together."""
    if argv and isinstance(argv[0], list):
        return sum(cputime(a, infile, outfile, env) for a in argv)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(infile, "rb") as i, open(outfile or os.devnull, "wb") as o:
        subprocess.run(argv, stdin=i, stdout=o, stderr=subprocess.DEVNULL,
                       check=True, env=env)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def compare(runs, ours, others):
    """Runs ours and each of others in turn; returns the median times and
    the median ratios of ours to each."""
    times = [[] for _ in range(1 + len(others))]
    for _ in range(runs):
        for k, (argv, infile) in enumerate([ours] + others):
            times[k].append(cputime(argv, infile))
    medians = [statistics.median(t) for t in times]
    ratios = [statistics.median(a / b for a, b in zip(times[0], t))
              for t in times[1:]]
    return medians, ratios


# Python's own conversions of a whole number, as a script does them.
PYTOHEX = ("import sys\nw = sys.stdout.write\nfor l in sys.stdin:\n"
           "    w(format(int(l), 'X') + '\\n')\n")
PYFROMHEX = ("import sys\nw = sys.stdout.write\nfor l in sys.stdin:\n"
             "    w(str(int(l, 16)) + '\\n')\n")


def keys(prog, runs, tmp, rng):
    """10,000 numerals of 617 decimal digits, a 2048-bit key's, into base
    16 and back, beside Debian's python3 and bc; bc, which takes a minute,
    runs once each way."""
    dec = [str(rng.randrange(10 ** 616, 10 ** 617)) for _ in range(10000)]
    hexs = [format(int(d), "X") for d in dec]
    files = {}
    for name, lines, head in (("dec", dec, "obase=16\n"),
                              ("hex", hexs, "ibase=16\n")):
        files[name] = os.path.join(tmp, name)
        with open(files[name], "w") as f:
            f.write("\n".join(lines) + "\n")
        files["bc" + name] = os.path.join(tmp, "bc" + name)
        with open(files["bc" + name], "w") as f:
            f.write(head + "\n".join(lines) + "\n")
    bcenv = dict(os.environ, BC_LINE_LENGTH="0")
    for way, args, script in (("dec", ["-o", "16"], PYTOHEX),
                              ("hex", ["-i", "16"], PYFROMHEX)):
        (t, py), (pyratio,) = compare(
            runs, ([prog, *args], files[way]),
            [(["/usr/bin/python3", "-c", script], files[way])])
        bc = cputime(["bc", "-q"], files["bc" + way], env=bcenv)
        print("\n10k numerals of 617 decimal digits, " +
              ("10 to 16" if way == "dec" else "16 to 10"))
        print(f"  radix68 {t * 1000:8.1f} ms")
        print(f"  python3 {py * 1000:8.1f} ms  radix68 takes {pyratio:.3f} "
              f"times as long ({1 / pyratio:.1f} times as fast)")
        print(f"  bc      {bc * 1000:8.1f} ms  one run; radix68 takes "
              f"{t / bc:.4f} times as long ({bc / t:.0f} times as fast)")


# Python finding a numeral's repeating digits in base 3 by remainders, a
# table of those seen, as a script does it with its integers: the numeral
# read as a fraction, 0.pre(rep) = (prerep - pre) / (10^a (10^m - 1)).
PYREPEAT = """import sys
from math import gcd
w = sys.stdout.write
D = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
for l in sys.stdin:
    whole, _, frac = l.strip().partition(".")
    pre, _, rep = frac.partition("(")
    rep = rep.rstrip(")")
    a, m = len(pre), len(rep)
    if m:
        num = int(pre + rep) - int(pre or "0")
        den = 10 ** a * (10 ** m - 1)
    else:
        num, den = int(pre or "0"), 10 ** a
    g = gcd(num, den)
    num, den = num // g, den // g
    n = int(whole or "0") + num // den
    num %= den
    ds = ""
    while n:
        ds = D[n % 3] + ds
        n //= 3
    ds = ds or "0"
    seen, out = {}, []
    while num and num not in seen:
        seen[num] = len(out)
        num *= 3
        out.append(D[num // den])
        num %= den
    if num:
        k = seen[num]
        ds += "." + "".join(out[:k]) + "(" + "".join(out[k:]) + ")"
    elif out:
        ds += "." + "".join(out)
    w(ds + "\\n")
"""

# Python stepping the remainders of a decimal fraction in base 7 until they
# come round or pass the most digits, and saying so.
PYBOUND = """import sys
sys.set_int_max_str_digits(0)
for l in sys.stdin:
    frac = l.strip().partition(".")[2]
    num, den = int(frac), 10 ** len(frac)
    r, k = num, 0
    while k < 100000:
        r = r * 7 % den
        k += 1
        if r == num or r == 0:
            break
    print("repeats within the most" if k < 100000 else "over")
"""


def repeats(prog, runs, tmp, rng):
    """10,000 fractions p/q, q up to 1,000, typed with their repeat, into
    base 3 with -r, beside python3 finding the same by remainders; and a
    decimal numeral of 10,000 characters whose repeat into base 7 passes
    the most digits, beside python3 stepping its remainders that far."""
    lines = []
    for _ in range(10000):
        q = rng.randrange(2, 1001)
        p = rng.randrange(1, q)
        num, seen, out = p, {}, []
        while num and num not in seen:
            seen[num] = len(out)
            num *= 10
            out.append(str(num // q))
            num %= q
        text = "0." + "".join(out)
        if num:
            k = seen[num]
            text = "0." + "".join(out[:k]) + "(" + "".join(out[k:]) + ")"
        lines.append(text)
    infile = os.path.join(tmp, "fractions")
    with open(infile, "w") as f:
        f.write("\n".join(lines) + "\n")
    ours = os.path.join(tmp, "ours")
    theirs = os.path.join(tmp, "theirs")
    with open(infile) as i, open(ours, "w") as o:
        subprocess.run([prog, "-o", "3", "-r"], stdin=i, stdout=o, check=True)
    with open(infile) as i, open(theirs, "w") as o:
        subprocess.run(["/usr/bin/python3", "-c", PYREPEAT], stdin=i,
                       stdout=o, check=True)
    with open(ours) as a, open(theirs) as b:
        same = a.read() == b.read()
    (t, py), (ratio,) = compare(
        runs, ([prog, "-o", "3", "-r"], infile),
        [(["/usr/bin/python3", "-c", PYREPEAT], infile)])
    print("\n10k fractions p/q, q up to 1000, typed with their repeat, "
          "into base 3 with -r")
    print(f"  radix68 {t * 1000:8.1f} ms")
    print(f"  python3 {py * 1000:8.1f} ms  by remainders"
          f"{'' if same else ' (ITS DIGITS DIFFER)'}; radix68 takes "
          f"{ratio:.3f} times as long ({1 / ratio:.1f} times as fast)")
    longfile = os.path.join(tmp, "longfraction")
    with open(longfile, "w") as f:
        f.write("0." + "".join(str(rng.randrange(10)) for _ in range(9997)) +
                "1\n")
    (t, py), (ratio,) = compare(
        runs, ([prog, "-o", "7", "-r"], longfile),
        [(["/usr/bin/python3", "-c", PYBOUND], longfile)])
    print("\na decimal fraction of 10,000 characters into base 7 with -r, "
          "its repeat past the most")
    print(f"  radix68 {t * 1000:8.1f} ms")
    print(f"  python3 {py * 1000:8.1f} ms  stepping remainders to the most; "
          f"radix68 takes {ratio:.3f} times as long "
          f"({1 / ratio:.1f} times as fast)")


# Python's own floats, a line at a time: a decimal to its binary64
# pattern, a pattern to its shortest decimal (repr() is shortest round
# trip) and to its exact value.
PYTOFLOAT = ("import sys, struct\nw = sys.stdout.write\nfor l in sys.stdin:\n"
             "    w(struct.pack('>d', float(l)).hex() + '\\n')\n")
PYSHORTEST = ("import sys, struct\nw = sys.stdout.write\nfor l in sys.stdin:\n"
              "    w(repr(struct.unpack('>d', bytes.fromhex(l[:16]))[0]) + "
              "'\\n')\n")
PYEXACT = ("import sys, struct, decimal\nw = sys.stdout.write\n"
           "for l in sys.stdin:\n"
           "    w(str(decimal.Decimal(struct.unpack('>d', "
           "bytes.fromhex(l[:16]))[0])) + '\\n')\n")


def floats(prog, runs, tmp, rng):
    """A million decimals of up to 17 significant digits with exponents
    to binary64 patterns, and a million finite binary64 patterns to their
    shortest decimals and to their exact values, each beside python3
    doing the same a line at a time."""
    decimals = os.path.join(tmp, "floatdecimals")
    with open(decimals, "w") as f:
        for _ in range(1000000):
            d = str(rng.randrange(1, 10 ** rng.randrange(1, 18)))
            f.write(f"{d[0]}.{d[1:]}e{rng.randrange(-320, 309)}\n")
    patterns = os.path.join(tmp, "floatpatterns")
    with open(patterns, "w") as f:
        for _ in range(1000000):
            p = rng.getrandbits(64)
            while (p >> 52) & 0x7FF == 0x7FF:
                p = rng.getrandbits(64)
            f.write(f"{p:016X}\n")
    # The answers agree: the patterns all, the shortest decimals on the
    # first thousand, as exact rationals.
    ours = subprocess.run([prog, "-F", "64"], stdin=open(decimals),
                          capture_output=True, check=True).stdout.split()
    theirs = subprocess.run(["/usr/bin/python3", "-c", PYTOFLOAT],
                            stdin=open(decimals), capture_output=True,
                            check=True).stdout.upper().split()
    same = ours == theirs
    from fractions import Fraction
    with open(patterns) as f:
        head = "".join(f.readline() for _ in range(1000))
    ours = subprocess.run([prog, "-P", "64", "--shortest"], input=head,
                          capture_output=True, text=True, check=True)
    theirs = subprocess.run(["/usr/bin/python3", "-c", PYSHORTEST],
                            input=head, capture_output=True, text=True,
                            check=True)
    shortsame = all(Fraction(a) == Fraction(b) and
                    len(a.lstrip("-0.").replace(".", "").rstrip("0")) ==
                    len(b.split("e")[0].lstrip("-0.").replace(".", "")
                        .rstrip("0"))
                    for a, b in zip(ours.stdout.split(), theirs.stdout.split()))
    for name, ours, theirs, infile, agree in (
            ("a million decimals with exponents to binary64 patterns",
             [prog, "-F", "64"], PYTOFLOAT, decimals, same),
            ("a million binary64 patterns to their shortest decimals",
             [prog, "-P", "64", "--shortest"], PYSHORTEST, patterns,
             shortsame),
            ("the same patterns to their exact values",
             [prog, "-P", "64"], PYEXACT, patterns, True)):
        (t, py), (ratio,) = compare(
            runs, (ours, infile),
            [(["/usr/bin/python3", "-c", theirs], infile)])
        print(f"\n{name}")
        print(f"  radix68 {t * 1000:8.1f} ms")
        print(f"  python3 {py * 1000:8.1f} ms"
              f"{'' if agree else ' (ITS ANSWERS DIFFER)'}; radix68 takes "
              f"{ratio:.3f} times as long ({1 / ratio:.1f} times as fast)")


def everybase(prog, runs, tmp, rng):
    """One numeral of 10,000 decimal digits into each base from 2 to 68,
    a run each: the sum and the slowest."""
    infile = os.path.join(tmp, "long")
    with open(infile, "w") as f:
        f.write(str(rng.randrange(1, 10)) + "".join(
            str(rng.randrange(10)) for _ in range(9999)) + "\n")
    times = {b: statistics.median(cputime([prog, "-o", str(b)], infile)
                                  for _ in range(runs))
             for b in range(2, 69)}
    slow = max(times, key=times.get)
    print("\none numeral of 10,000 decimal digits into every base")
    print(f"  radix68 {sum(times.values()) * 1000:8.1f} ms  in all, 67 "
          f"runs; the slowest, base {slow}, {times[slow] * 1000:.1f} ms")


def columns(prog, runs, filterin):
    """The 200k decimals into four bases at once, beside four runs."""
    bases = ["2", "8", "10", "16"]
    (t, four), (ratio,) = compare(
        runs, ([prog, "-o", ",".join(bases)], filterin),
        [([[prog, "-o", b] for b in bases], filterin)])
    print(f"\n{COUNT // 1000}k decimals into bases 2, 8, 10 and 16 at once")
    print(f"  radix68 {t * 1000:8.1f} ms  -o 2,8,10,16")
    print(f"  four    {four * 1000:8.1f} ms  a run for each base; at once "
          f"takes {ratio:.2f} times as long")


def against(earlier, t, e, ratio):
    """The line of the earlier build's figure."""
    if earlier:
        print(f"  earlier {e * 1000:8.1f} ms  {earlier}; this build takes "
              f"{ratio:.2f} times as long ({1 / ratio:.2f} times as fast)")


def packedfilter(prog, runs, tmp, rng, earlier):
    """4 million decimals through the packed filter, -p, where a run of
    words is judged once: with an EARLIER build, side by side with it."""
    path = os.path.join(tmp, "packed4m")
    with open(path, "w") as f:
        for _ in range(20):
            f.write("\n".join(decimals(rng)) + "\n")
    args = ["-p", "-o", "16"]
    others = [([earlier, *args], path)] if earlier else []
    (t, *e), ratios = compare(runs, ([prog, *args], path), others)
    print("\n4M decimals, 10 to 16, through the packed filter (-p)")
    print(f"  radix68 {t * 1000:8.1f} ms")
    if earlier:
        against(earlier, t, e[0], ratios[0])


def main():
    prog = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    earlier = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    if shutil.which("bc") is None:
        sys.exit("bc is missing: apt-get install bc")
    rng = random.Random(16)
    batches = [
        ("200k decimals, 10 to 16", 10, 16, decimals(rng)),
        ("200k base-2 numerals of 79 characters, 2 to 68", 2, 68,
         numerals(rng, 2, 79, 32)),
        ("200k base-68 numerals of 15 characters, 68 to 2", 68, 2,
         numerals(rng, 68, 15, 5)),
    ]
    print(f"CPU time, median of {runs} runs in turn; ratios are medians of "
          f"the runs side by side")
    with tempfile.TemporaryDirectory() as tmp:
        for name, inbase, outbase, words in batches:
            infile = os.path.join(tmp, "in")
            outfile = os.path.join(tmp, "out")
            with open(infile, "w") as f:
                f.write(f"{inbase} {outbase}\n" + "\n".join(words) +
                        "\n0\n0\n")
            cputime([prog], infile, outfile)
            others = [(["cat", outfile], os.devnull)]
            if inbase == 10:
                bcin = os.path.join(tmp, "bc")
                with open(bcin, "w") as f:
                    f.write(f"obase={outbase}\n" + "\n".join(words) + "\n")
                others.append((["bc", "-q"], bcin))
            if earlier:
                others.append(([earlier], infile))
            (t, *rest), ratios = compare(runs, ([prog], infile), others)
            size = os.path.getsize(outfile) / 1e6
            print(f"\n{name}")
            print(f"  radix68 {t * 1000:8.1f} ms")
            print(f"  cat     {rest[0] * 1000:8.1f} ms  writing the same "
                  f"{size:.1f} MB; radix68 takes {ratios[0]:.1f} times as long")
            if inbase == 10:
                print(f"  bc      {rest[1] * 1000:8.1f} ms  radix68 takes "
                      f"{ratios[1]:.3f} times as long "
                      f"({1 / ratios[1]:.1f} times as fast)")
            against(earlier, t, rest[-1], ratios[-1])
        # The first batch again, through the filter.
        name, inbase, outbase, words = batches[0]
        dialogin = os.path.join(tmp, "in")
        with open(dialogin, "w") as f:
            f.write(f"{inbase} {outbase}\n" + "\n".join(words) + "\n0\n0\n")
        filterin = os.path.join(tmp, "filter")
        with open(filterin, "w") as f:
            f.write("\n".join(words) + "\n")
        outfile = os.path.join(tmp, "out")
        filterargs = [prog, "-p", "-i", str(inbase), "-o", str(outbase)]
        cputime(filterargs, filterin, outfile)
        (t, d, c), (dratio, cratio) = compare(
            runs, (filterargs, filterin),
            [([prog], dialogin), (["cat", outfile], os.devnull)])
        print(f"\n{name}, through the packed filter (-p)")
        print(f"  filter  {t * 1000:8.1f} ms")
        print(f"  dialog  {d * 1000:8.1f} ms  the same numerals; the filter "
              f"takes {dratio:.2f} times as long")
        print(f"  cat     {c * 1000:8.1f} ms  writing the same "
              f"{os.path.getsize(outfile) / 1e6:.1f} MB; the filter takes "
              f"{cratio:.1f} times as long")
        exactargs = [prog, "-i", str(inbase), "-o", str(outbase)]
        (t, p), (pratio,) = compare(runs, (exactargs, filterin),
                                    [(filterargs, filterin)])
        print(f"\n{name}, the exact values")
        print(f"  exact   {t * 1000:8.1f} ms")
        print(f"  packed  {p * 1000:8.1f} ms  the same numerals; the exact "
              f"values take {pratio:.2f} times as long")
        intin = os.path.join(tmp, "integers")
        with open(intin, "w") as f:
            f.write("\n".join(integers(rng)) + "\n")
        bcin = os.path.join(tmp, "bc")
        with open(bcin, "w") as f:
            f.write("obase=16\n")
            with open(intin) as i:
                f.write(i.read())
        intargs = [prog, "-o", "16"]
        cputime(intargs, intin, outfile)
        (t, b, c), (bratio, cratio) = compare(
            runs, (intargs, intin),
            [(["bc", "-q"], bcin), (["cat", outfile], os.devnull)])
        print("\n200k integers of 1 to 20 decimal digits, 10 to 16, "
              "the exact values")
        print(f"  radix68 {t * 1000:8.1f} ms")
        print(f"  bc      {b * 1000:8.1f} ms  radix68 takes {bratio:.3f} "
              f"times as long ({1 / bratio:.1f} times as fast)")
        print(f"  cat     {c * 1000:8.1f} ms  writing the same "
              f"{os.path.getsize(outfile) / 1e6:.1f} MB; radix68 takes "
              f"{cratio:.1f} times as long")
        infile = os.path.join(tmp, "in")
        with open(infile, "wb") as f:
            f.write(b"10 16 ")
            block = b"7" * (1 << 20)
            for _ in range(256):
                f.write(block)
            f.write(b"\n0 0\n")
        others = [(["cat"], infile)] + ([([earlier], infile)] if earlier
                                        else [])
        (t, c, *e), ratios = compare(runs, ([prog], infile), others)
        print("\none word of 256 MiB at the number prompt")
        print(f"  radix68 {t * 1000:8.1f} ms")
        print(f"  cat     {c * 1000:8.1f} ms  reading the same input; "
              f"radix68 takes {ratios[0]:.1f} times as long")
        against(earlier, t, e[-1] if e else 0, ratios[-1])
        packedfilter(prog, runs, tmp, rng, earlier)
        columns(prog, runs, filterin)
        keys(prog, runs, tmp, rng)
        repeats(prog, runs, tmp, rng)
        floats(prog, runs, tmp, rng)
        everybase(prog, max(1, runs // 3), tmp, rng)
        web = os.environ.get("WEB")
        if web and os.path.exists(os.path.join(web, "radix68.js")):
            page(web, filterin, exactargs, runs)


def page(web, numerals, exactargs, runs):
    """The module's conversions a second under node beside the native
    exact filter's on the same decimals, and the page's times in headless
    Chromium, where Debian's python3 has selenium."""
    here = os.path.dirname(os.path.abspath(__file__))
    loop = ("const r = require(process.argv[1]);"
            "const w = require('fs').readFileSync(process.argv[2], 'utf8')"
            ".split('\\n').filter(x => x);"
            "const t = process.hrtime.bigint();"
            "for (const n of w) r.convert(n, 10, 16);"
            "console.log(Number(process.hrtime.bigint() - t) / 1e9);")
    module = os.path.abspath(os.path.join(web, "radix68.js"))
    secs = statistics.median(float(subprocess.run(
        ["node", "--no-experimental-fetch", "-e", loop, module, numerals],
        stdout=subprocess.PIPE, check=True).stdout) for _ in range(runs))
    native = statistics.median(cputime(exactargs, numerals)
                               for _ in range(runs))
    print(f"\n{COUNT // 1000}k decimals, 10 to 16, the exact values in "
          f"the page's module")
    print(f"  module  {COUNT / secs / 1e6:8.2f} M conversions a second "
          f"under node")
    print(f"  native  {COUNT / native / 1e6:8.2f} M conversions a second, "
          f"the exact filter, reading and writing")
    print("\nthe page")
    if subprocess.run(["/usr/bin/python3", "-c", "import selenium"],
                      stderr=subprocess.DEVNULL).returncode != 0:
        print("  not timed: Debian's python3-selenium is missing")
        return
    subprocess.run(["/usr/bin/python3", os.path.join(here, "browser.py"),
                    "--bench", web], check=True)


if __name__ == "__main__":
    main()
