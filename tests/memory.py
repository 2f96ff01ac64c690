#!/usr/bin/env python3
"""Peak memory must not grow with the input: a numeral of 256 MiB with no
white space, and 300,000 numerals typed ahead, must leave the program's
peak resident size where a single numeral leaves it."""

import subprocess
import sys
import tempfile

MIB = 1 << 20
SLACK_KIB = 1024  # what buffers being filled may add to the peak


def peak_kib(prog, chunks):
    """Feeds the chunks to the program; returns its peak resident size in
    KiB.  GNU time measures it: a child forked from this script would count
    the script's own pages from before the exec."""
    with tempfile.NamedTemporaryFile() as report:
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o",
                                 report.name, prog],
                                stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL)
        for chunk in chunks:
            proc.stdin.write(chunk)
        proc.stdin.close()
        if proc.wait() != 0:
            raise SystemExit(f"exit status {proc.returncode}")
        return int(report.read().split()[-1])


def main():
    prog = sys.argv[1]
    block = b"7" * MIB
    one = peak_kib(prog, [b"10 16 255.5 0 0\n"])
    cases = {
        "a numeral of 256 MiB":
            [b"10 16 "] + [block] * 256 + [b" 255.5 0 0\n"],
        "300,000 numerals typed ahead":
            [b"10 16 "] + [b"255.5 0.1 12345.678 ZZ 1\n" * 1000] * 60 +
            [b"0 0\n"],
    }
    failed = 0
    print(f"one numeral: {one} KiB")
    for name, chunks in cases.items():
        peak = peak_kib(prog, chunks)
        ok = peak <= one + SLACK_KIB
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'}  {name}: {peak} KiB")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
