#!/usr/bin/env python3
"""Throughput: 200,000 numerals typed ahead, converted from base 10 to base
16 by radix68 and by bc (obase=16), in alternating runs; prints the medians
and their ratio, and radix68 against cat writing the same output bytes.
Usage: bench.py PROGRAM [RUNS]"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

COUNT = 200000


def timed(argv, infile):
    with open(infile, "rb") as f:
        start = time.perf_counter()
        subprocess.run(argv, stdin=f, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - start


def main():
    prog = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    if shutil.which("bc") is None:
        sys.exit("bc is missing: apt-get install bc")
    rng = random.Random(16)
    numerals = [f"{rng.randrange(2, 100000000)}.{rng.randrange(10000):04d}"
                for _ in range(COUNT)]
    with tempfile.TemporaryDirectory() as tmp:
        ours = os.path.join(tmp, "radix68.in")
        theirs = os.path.join(tmp, "bc.in")
        written = os.path.join(tmp, "radix68.out")
        with open(ours, "w") as f:
            f.write("10 16\n" + "\n".join(numerals) + "\n0\n0\n")
        with open(theirs, "w") as f:
            f.write("obase=16\n" + "\n".join(numerals) + "\n")
        with open(ours, "rb") as i, open(written, "wb") as o:
            subprocess.run([prog], stdin=i, stdout=o, check=True)
        t_ours, t_bc, t_cat = [], [], []
        for _ in range(runs):
            t_ours.append(timed([prog], ours))
            t_bc.append(timed(["bc", "-q"], theirs))
            t_cat.append(timed(["cat", written], "/dev/null"))
        ours_s = statistics.median(t_ours)
        bc_s = statistics.median(t_bc)
        cat_s = statistics.median(t_cat)
        size = os.path.getsize(written) / 1e6
    print(f"{COUNT} numerals, base 10 to base 16, median of {runs} runs")
    print(f"radix68  {ours_s * 1000:8.1f} ms")
    print(f"bc       {bc_s * 1000:8.1f} ms   radix68 is {bc_s / ours_s:.1f} times as fast")
    print(f"cat      {cat_s * 1000:8.1f} ms   writing radix68's {size:.1f} MB; "
          f"radix68 takes {ours_s / cat_s:.1f} times as long")


if __name__ == "__main__":
    main()
