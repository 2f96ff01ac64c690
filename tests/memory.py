#!/usr/bin/env python3
"""Peak memory must not grow with the input: a numeral of 256 MiB with no
white space, 300,000 numerals typed ahead or sent through the filter, the
longest exact values, numerals of 10000 digits into 16 bases, 100000
fraction digits and two's complement in 65536 bits must leave the
program's peak resident size within a MiB of where a single numeral
leaves it."""

import subprocess
import sys
import tempfile

import target

MIB = 1 << 20
SLACK_KIB = 1024  # what buffers being filled may add to the peak


def peak_kib(prog, chunks, args=()):
    """Feeds the chunks to the program, run with args; returns its peak
    resident size in KiB.  GNU time measures it: a child forked from this
    script would count the script's own pages from before the exec.  The
    exit status may be 1, for numerals refused by the filter."""
    with tempfile.NamedTemporaryFile() as report:
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o",
                                 report.name, prog, *args],
                                stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        for chunk in chunks:
            proc.stdin.write(chunk)
        proc.stdin.close()
        if proc.wait() not in (0, 1):
            raise AssertionError(f"exit status {proc.returncode}")
        return int(report.read().split()[-1])


def main():
    prog = sys.argv[1]
    block = b"7" * MIB
    one = peak_kib(prog, [b"10 16 255.5 0 0\n"])
    print(f"one numeral: {one} KiB")
    rows = [
        ("a numeral of 256 MiB",
         [b"10 16 "] + [block] * 256 + [b" 255.5 0 0\n"]),
        ("300,000 numerals typed ahead",
         [b"10 16 "] + [b"255.5 0.1 12345.678 ZZ 1\n" * 1000] * 60 +
         [b"0 0\n"]),
        ("300,000 numerals through the packed filter",
         [b"255.5 0.1 12345.678 ZZ 1\n" * 1000] * 60, ["-p", "-o", "16"]),
        ("300,000 numerals through the exact filter",
         [b"255.5 -0.1 12345.678 ZZ 1\n" * 1000] * 60, ["-o", "16"]),
        ("the longest exact values, 79 digits to 1000 places of base 2",
         [(b"z" * 40 + b"." + b"z" * 38 + b" -0." + b"1" * 78 + b"\n") *
          2000], ["-i", "68", "-o", "2", "-d", "1000"]),
        ("numerals of 10000 digits into 16 bases",
         [b"9" * 10000 + b" 0." + b"1" * 9998 + b"\n"] * 20,
         ["-o", ",".join(str(b) for b in range(2, 18))]),
        ("100000 fraction digits", [b"0.1 0.7\n"],
         ["-o", "3,68", "-d", "100000"]),
        ("two's complement in 65536 bits", [b"-1 -0.5\n"],
         ["-o", "2,16", "-t", "65536"]),
        ("10000 fraction digits, as many as give them back",
         [b"0." + b"1" * 9998 + b"\n"] * 20, ["-i", "3", "-o", "10"]),
    ]

    def check(row):
        name, chunks, *args = row
        peak = peak_kib(prog, chunks, *args)
        print(f"      {name}: {peak} KiB")
        if peak > one + SLACK_KIB:
            return [f"{peak} KiB, more than {one} + {SLACK_KIB}"]
        return []

    target.report(rows, check)


if __name__ == "__main__":
    main()
