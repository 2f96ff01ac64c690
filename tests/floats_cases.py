#!/usr/bin/env python3
"""Writes floats_cases.inc, the rows of floats_test.cpp: numerals and the
pattern of the float nearest each in every format, ties to even, worked
out in exact rationals (fractions) from each format's definition, and
with saturation past the largest finite value; binary64's rows are
checked against struct as they are written.  The model of the formats
here is the one the other float tests use.
Usage: floats_cases.py > floats_cases.inc"""

import struct
from fractions import Fraction as F

# The IEEE interchange formats, as (exponent bits, fraction bits).
FORMATS = {"16": (5, 10), "b16": (8, 7), "32": (8, 23), "64": (11, 52), "128": (15, 112)}

# Every format, as (exponent bits, fraction bits, bias, specials, whether
# the significand's top bit is stored), written from each one's
# definition: "ieee", infinities and NaNs at the top exponent; "onenan",
# no infinity and one NaN of each sign, every bit of exponent and
# fraction set; "nanzero", no infinity and no -0, and one NaN, the
# pattern -0 would have; "none", no infinity and no NaN.
ALLFORMATS = {
    "16": (5, 10, 15, "ieee", 0), "b16": (8, 7, 127, "ieee", 0),
    "32": (8, 23, 127, "ieee", 0), "64": (11, 52, 1023, "ieee", 0),
    "128": (15, 112, 16383, "ieee", 0), "x87": (15, 63, 16383, "ieee", 1),
    "e5m2": (5, 2, 15, "ieee", 0), "e4m3": (4, 3, 7, "onenan", 0),
    "e4m3fnuz": (4, 3, 8, "nanzero", 0), "e5m2fnuz": (5, 2, 16, "nanzero", 0),
    "e3m2": (3, 2, 3, "none", 0), "e2m3": (2, 3, 1, "none", 0),
    "e2m1": (2, 1, 1, "none", 0),
    # eXmY, IEEE-like, at both ends of X and Y and as two named ones.
    "e5m10": (5, 10, 15, "ieee", 0), "e8m23": (8, 23, 127, "ieee", 0),
    "e2m2": (2, 2, 1, "ieee", 0), "e3m4": (3, 4, 3, "ieee", 0),
    "e15m1": (15, 1, 16383, "ieee", 0), "e2m112": (2, 112, 1, "ieee", 0),
    "e11m1": (11, 1, 1023, "ieee", 0), "e6m9": (6, 9, 31, "ieee", 0),
}


def bitsof(name):
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    return 1 + eb + intbit + fb


def largest(name):
    """The largest finite value's exponent field and significand, the
    significand an integer of fb + 1 bits."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    if specials == "ieee":
        return 2 ** eb - 2, 2 ** (fb + 1) - 1
    if specials == "onenan":
        return 2 ** eb - 1, 2 ** (fb + 1) - 2
    return 2 ** eb - 1, 2 ** (fb + 1) - 1


def assemble(name, sign, field, n):
    """The pattern of a sign, an exponent field and a significand n."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    low = n if intbit else n & (2 ** fb - 1)
    return (sign << (bitsof(name) - 1)) | (field << (fb + intbit)) | low


def maxfinite(name):
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    field, n = largest(name)
    return n * F(2) ** (field - bias - fb)


def specialpattern(name, sign, what):
    """The pattern of an infinity ("inf"), the quiet NaN without a payload
    ("nan") or a zero ("zero") of a sign, or None where there is none."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    bits = bitsof(name)
    top = 2 ** eb - 1
    if what == "zero":
        return 0 if specials == "nanzero" else sign << (bits - 1)
    if specials == "ieee":
        n = 2 ** fb if what == "inf" else 2 ** fb | 2 ** (fb - 1)
        if not intbit:
            n &= 2 ** fb - 1
        return (sign << (bits - 1)) | (top << (fb + intbit)) | n
    if what == "inf":
        return None
    if specials == "onenan":
        return (sign << (bits - 1)) | (2 ** (bits - 1) - 1)
    if specials == "nanzero":
        return 1 << (bits - 1)
    return None


def nearestof(v, name, saturate=0):
    """The pattern of the float of a format nearest Fraction v, ties to
    even, the exponent unbounded above; past the largest finite value,
    the format's infinity, else its NaN, else the largest finite value,
    or with saturate that: (pattern, inexact, overflow)."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    sign = 1 if v < 0 else 0
    a = abs(v)
    emin = 1 - bias
    if a == 0:
        return specialpattern(name, sign, "zero"), 0, 0
    num, den = a.numerator, a.denominator

    def scaled(k):
        """a / 2^k as a numerator and a denominator, in integers."""
        return (num, den << k) if k >= 0 else (num << -k, den)
    e = num.bit_length() - den.bit_length()
    top, bottom = scaled(e)
    if top < bottom:
        e -= 1
    top, bottom = scaled(e + 1)
    if top >= bottom:
        e += 1
    q = max(e, emin) - fb     # the weight of the last bit
    top, bottom = scaled(q)
    n, r = divmod(top, bottom)
    if 2 * r > bottom or (2 * r == bottom and n % 2 == 1):
        n += 1
    inexact = int(r != 0)
    if n == 2 ** (fb + 1):
        n //= 2
        q += 1
    field, most = largest(name)
    if q + fb > field - bias or (q + fb == field - bias and n > most):
        if saturate or specials == "none":
            return assemble(name, sign, field, most), 1, 1
        return specialpattern(name, sign, "inf" if specials == "ieee"
                              else "nan"), 1, 1
    if n == 0:
        return specialpattern(name, sign, "zero"), inexact, 0
    field = 0 if n < 2 ** fb else q + fb + bias
    return assemble(name, sign, field, n), inexact, 0


def nearest(v, eb, fb):
    """The nearest float of an IEEE format of eb and fb bits to Fraction
    v, ties to even: (pattern, inexact, overflow)."""
    for name, (e, f, bias, specials, intbit) in ALLFORMATS.items():
        if (e, f, specials, intbit) == (eb, fb, "ieee", 0):
            return nearestof(v, name)
    raise KeyError((eb, fb))


def classof(p, name):
    """A pattern's class, as the program names it."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    bits = bitsof(name)
    sign = p >> (bits - 1)
    field = (p >> (fb + intbit)) & (2 ** eb - 1)
    frac = p & (2 ** fb - 1)
    if intbit:
        top = (p >> fb) & 1
        if field == 2 ** eb - 1:
            return ("nan" if frac else "infinity") if top else \
                ("pseudo-nan" if frac else "pseudo-infinity")
        if field == 0 and top:
            return "pseudo-denormal"
        if field != 0 and not top:
            return "unnormal"
    if specials == "ieee" and field == 2 ** eb - 1:
        return "nan" if frac else "infinity"
    if specials == "onenan" and p & (2 ** (bits - 1) - 1) == \
            2 ** (bits - 1) - 1:
        return "nan"
    if specials == "nanzero" and p == 1 << (bits - 1):
        return "nan"
    if field == 0:
        return "subnormal" if frac else "zero"
    return "normal"


def valueof(p, name):
    """The value of a finite pattern, as a fraction, or None: a
    pseudo-denormal has the value of its significand at exponent 1."""
    eb, fb, bias, specials, intbit = ALLFORMATS[name]
    if classof(p, name) not in ("zero", "subnormal", "normal",
                                "pseudo-denormal"):
        return None
    sign = -1 if p >> (bitsof(name) - 1) else 1
    field = (p >> (fb + intbit)) & (2 ** eb - 1)
    n = p & (2 ** (fb + intbit) - 1)
    if not intbit and field != 0:
        n |= 2 ** fb
    return sign * n * F(2) ** (max(field, 1) - bias - fb)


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
    for name, (eb, fb, bias, specials, intbit) in ALLFORMATS.items():
        emin = 1 - bias
        sub = F(2) ** (emin - fb)          # smallest subnormal
        maxsub = sub * (2 ** fb - 1)
        minnorm = F(2) ** emin
        one = F(1)
        maxfin = maxfinite(name)
        field, most = largest(name)
        ulpmax = F(2) ** (field - bias - fb)
        vals = [F(0), sub, maxsub, minnorm, one, maxfin,
                sub / 2, sub / 2 + sub / 4, sub / 4, sub * 3 / 2, sub * 5 / 2,
                maxsub + sub / 2, minnorm - sub / 2,
                one + F(2) ** -fb / 2, one + 3 * F(2) ** -fb / 2, one - F(2) ** -fb / 4,
                one + F(2) ** -fb / 2 + F(2) ** -200,
                maxfin + ulpmax / 2, maxfin + ulpmax / 2 - F(2) ** (field - bias - fb - 40),
                maxfin + ulpmax / 2 + F(2) ** (field - bias - fb - 40),
                maxfin + ulpmax, F(2) ** (field - bias + 1)]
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
                w = v * sg
                p, ix, ov = nearestof(w, name)
                if v == 0 and sg == -1:
                    p = specialpattern(name, 1, "zero")
                cases.append((name, hexnum(w) if not (v == 0 and sg == -1)
                              else "-0", p, ix, ov, 0))
        # Saturating: the overflow threshold and past it, either sign.
        for v in (maxfin, maxfin + ulpmax / 2, maxfin + ulpmax,
                  F(2) ** (field - bias + 1), F(10) ** 5000):
            for w in (v, -v):
                p, ix, ov = nearestof(w, name, 1)
                cases.append((name, hexnum(w), p, ix, ov, 1))
        for t in ["0.1", "1e-7", "6.02e23", "3.14159", "65504", "65520", "1e-40", "1e-5000", "1e4000", "0.(3)", "1.(9)", "-0.0",
                  "18446744073709551617.5", "18446744073709551617.25",
                  "5192296858534827628530496329220095.5"]:
            txt = t
            if "(" in t:
                v = F(1, 3) if t == "0.(3)" else F(2)
            else:
                v = F(t)
            p, ix, ov = nearestof(v, name)
            if t == "-0.0":
                p = specialpattern(name, 1, "zero")
            cases.append((name, txt, p, ix, ov, 0))
    # binary64's against the platform's own rounding of a decimal.
    for name, txt, p, ix, ov, sat in cases:
        if name == "64" and "(" not in txt and "p" not in txt and \
                txt not in ("-0", "1e4000"):
            assert struct.unpack(">Q", struct.pack(">d", float(txt)))[0] == p, \
                (txt, p)
    for name, txt, p, ix, ov, sat in cases:
        hi, lo = p >> 64, p & (2**64 - 1)
        print(f'\t{{ "{name}", "{txt}", 0x{hi:X}u, 0x{lo:X}u, {ix}, {ov}, '
              f'{sat} }},')


if __name__ == "__main__":
    main()
