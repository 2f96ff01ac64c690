#!/usr/bin/env python3
"""Writes floats_cases.inc, the rows of floats_test.cpp: numerals and the
pattern of the float nearest each in every format, ties to even, worked
out in exact rationals (fractions); binary64's rows are checked against
struct as they are written.
Usage: floats_cases.py > floats_cases.inc"""

import struct
from fractions import Fraction as F

FORMATS = {"16": (5, 10), "b16": (8, 7), "32": (8, 23), "64": (11, 52), "128": (15, 112)}

def nearest(v, eb, fb):
    """pattern of the nearest float to Fraction v, ties to even; (pattern, inexact, overflow)"""
    bits = 1 + eb + fb
    sign = 1 if v < 0 else 0
    a = abs(v)
    bias = 2 ** (eb - 1) - 1
    emin = 1 - bias
    if a == 0:
        return sign << (bits - 1), 0, 0
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a: e -= 1
    if F(2) ** (e + 1) <= a: e += 1
    q = max(e, emin) - fb   # weight of last bit
    m = a / F(2) ** q
    n = m.numerator // m.denominator
    r = m - n
    if r > F(1, 2) or (r == F(1, 2) and n % 2 == 1):
        n += 1
    inexact = int(r != 0)
    # n is significand with weight 2^q
    if n >= 2 ** (fb + 1):
        n //= 2; q += 1
    if n < 2 ** fb:
        field = 0
    else:
        field = q + fb + bias
    if field >= 2 ** eb - 1:
        return (sign << (bits - 1)) | ((2 ** eb - 1) << fb), 1, 1
    pat = (sign << (bits - 1)) | (field << fb) | (n & (2 ** fb - 1))
    return pat, inexact, 0

def hexnum(v):
    s = "-" if v < 0 else ""
    a = abs(v)
    if a == 0: return s + "0x0p0"
    k = 0
    while a.denominator != 1:
        a *= 2; k -= 1
    return f"{s}0x{a.numerator:X}p{k}"

def main():
    cases = []
    for name, (eb, fb) in FORMATS.items():
        bias = 2 ** (eb - 1) - 1
        emin = 1 - bias
        sub = F(2) ** (emin - fb)          # smallest subnormal
        maxsub = sub * (2 ** fb - 1)
        minnorm = F(2) ** emin
        one = F(1)
        maxfin = (2 - F(2) ** -fb) * F(2) ** bias
        ulpmax = F(2) ** (bias - fb)
        vals = [F(0), sub, maxsub, minnorm, one, maxfin,
                sub / 2, sub / 2 + sub / 4, sub / 4, sub * 3 / 2, sub * 5 / 2,
                maxsub + sub / 2, minnorm - sub / 2,
                one + F(2) ** -fb / 2, one + 3 * F(2) ** -fb / 2, one - F(2) ** -fb / 4,
                one + F(2) ** -fb / 2 + F(2) ** -200,
                maxfin + ulpmax / 2, maxfin + ulpmax / 2 - F(2) ** (bias - fb - 40),
                maxfin + ulpmax, F(2) ** (bias + 1)]
        # Whole numbers from 2^64 up to 2^113 with a fraction, whose
        # bits below the units decide binary128's last bit: ties either
        # way, a hair either side of them, and a carry to the next power.
        for w in (2 ** 64, 2 ** 64 + 1, 2 ** 64 + 2, 2 ** 100 + 7,
                  2 ** 112, 2 ** 112 + 1, 2 ** 113 - 1):
            ulp = F(2) ** max(w.bit_length() - 1 - fb, emin - fb)
            for frac in (ulp / 2, ulp / 2 + F(2) ** -70,
                         ulp / 2 - F(2) ** -70, F(1, 2), F(1, 4), F(3, 4),
                         F(2) ** -30, 1 - F(2) ** -80):
                if frac >= 1:
                    continue
                vals.append(w + frac)
        for v in vals:
            for sg in (1, -1):
                if v == 0 and sg == -1:
                    pass
                w = v * sg
                p, ix, ov = nearest(w, eb, fb)
                if v == 0 and sg == -1:
                    p |= 1 << (eb + fb)
                cases.append((name, hexnum(w) if not (v == 0 and sg == -1) else "-0", p, ix, ov))
        for t in ["0.1", "1e-7", "6.02e23", "3.14159", "65504", "65520", "1e-40", "1e-5000", "1e4000", "0.(3)", "1.(9)", "-0.0",
                  "18446744073709551617.5", "18446744073709551617.25",
                  "5192296858534827628530496329220095.5"]:
            txt = t
            if "(" in t:
                v = F(1, 3) if t == "0.(3)" else F(2)
            else:
                v = F(t)
            p, ix, ov = nearest(v, eb, fb)
            if t == "-0.0": p |= 1 << (eb + fb)
            cases.append((name, txt, p, ix, ov))
    # binary64's against the platform's own rounding of a decimal.
    for name, txt, p, ix, ov in cases:
        if name == "64" and "(" not in txt and "p" not in txt and \
                txt not in ("-0", "1e4000"):
            assert struct.unpack(">Q", struct.pack(">d", float(txt)))[0] == p, \
                (txt, p)
    for name, txt, p, ix, ov in cases:
        hi, lo = p >> 64, p & (2**64 - 1)
        print(f'\t{{ "{name}", "{txt}", 0x{hi:X}u, 0x{lo:X}u, {ix}, {ov} }},')


if __name__ == "__main__":
    main()
