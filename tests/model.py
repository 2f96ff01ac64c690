#!/usr/bin/env python3
"""An exact model of the numeral reader and the conversion, in rational
arithmetic, independent of the program's own: every rounding is done on
exact fractions.  Run as a script, it sends random numerals in random base
pairs to the program in one batch and compares every conversion written,
byte for byte, with the model's; then it does the same for the command
line's exact values, with signs and numbers of digits of every kind, and
numerals built to lie exactly on a rounding tie or just beside one.
Usage: model.py PROGRAM [COUNT [SEED]]"""

import math
import random
import subprocess
import sys
from fractions import Fraction

import target

ALPHABET = target.ALPHABET
# How many base pairs also go through the filter, one run of the program
# each.
FILTERED = 40
LAYOUT = [(2, 1, 32), (4, 2, 16), (8, 3, 9), (16, 4, 8), (32, 5, 6),
          (64, 6, 5), (68, 7, 4)]


def layout(base):
    """(bits, ndigits) of an output base."""
    for top, bits, ndigits in LAYOUT:
        if base <= top:
            return bits, ndigits


def rn(x, p):
    """The positive rational x rounded to p significant bits, to nearest
    with ties to even.  Never called with anything near the edges of the
    double range."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    scale = Fraction(2) ** (e - p + 1)
    m = x / scale
    q, r = divmod(m.numerator, m.denominator)
    if 2 * r > m.denominator or (2 * r == m.denominator and q % 2 == 1):
        q += 1
    return q * scale


def tofloat(x):
    f = float(x)
    assert Fraction(f) == x, "not a double"
    return f


def readnum(numeral, base):
    """The value of a numeral of digits and at most one point."""
    point = numeral.find(".")
    whole, frac = (numeral, "") if point < 0 else (numeral[:point],
                                                    numeral[point + 1:])
    s = Fraction(0)
    place = 1.0 / base          # Python's division rounds once, as IEEE
    for c in frac:
        d = ALPHABET.index(c)
        if d:
            s = rn(rn(d * Fraction(place) + s, 64), 53)
        place = place / base
    weight = 1.0
    for c in reversed(whole):
        d = ALPHABET.index(c)
        if d:
            s = rn(rn(d * Fraction(weight) + s, 64), 53)
        weight = base * weight
    return tofloat(s)


def convert(value, base):
    """What the conversion writes, and intout and fracout; a word it does
    not touch is None."""
    bits, ndigits = layout(base)
    v = Fraction(value)
    n = int(v)
    f = v - n
    if n >= 1 << 32:
        return "Number entered too large!\n", None, None
    if n >= base ** ndigits:
        return "Number entered too large!\n", n // base ** (ndigits - 1), None
    intout, text = 0, ""
    for k in range(ndigits - 1, -1, -1):
        q = n // base ** k % base
        intout = intout << bits | q
        if text or q:
            text += ALPHABET[q]
    text += "."
    place, fracout = 1.0, 0
    for j in range(ndigits):
        place = place / base
        g = int(f / Fraction(place))
        f -= g * Fraction(place)
        tofloat(f)              # the remainder is a double, exactly
        text += ALPHABET[g]
        fracout |= g << (32 - (j + 1) * bits)
    return text + "\n", intout, fracout


def dump(word):
    return "".join(" %02X" % (word >> s & 255) for s in (24, 16, 8, 0)) + "\n"


# How many groups of numerals go through the exact mode, one run of the
# program each, with a base pair and a number of digits.
EXACT = 120


def value(text, base):
    """The exact value of a numeral with an optional sign."""
    sign = -1 if text[:1] == "-" else 1
    body = text.lstrip("+-")
    whole, _, frac = body.partition(".")
    n = 0
    for c in whole + frac:
        n = n * base + ALPHABET.index(c)
    return sign * Fraction(n, base ** len(frac))


def fracdigits(text):
    """The fraction digits of a numeral as typed."""
    return len(text.partition(".")[2])


def honest(v, k, inbase, outbase):
    """The fraction digits written by default for a value v typed with k
    fraction digits in inbase: all of them where its fraction ends in
    outbase; otherwise the fewest, and no fewer than a word holds, whose
    rounded value, read back and rounded to k digits of inbase (half to
    even), is the value typed.  Each count is tried in turn, as the
    program must not."""
    a = abs(v)
    den = (a - (a.numerator // a.denominator)).denominator
    rest = den
    while math.gcd(rest, outbase) > 1:
        rest //= math.gcd(rest, outbase)
    if rest == 1:
        power, m = 1, 0
        while power % den:
            power *= outbase
            m += 1
        return m
    typed = a * inbase ** k
    m = layout(outbase)[1]
    while round(Fraction(round(a * outbase ** m), outbase ** m) *
                inbase ** k) != typed:
        m += 1
    return m


def exact(text, inbase, outbase, places=None):
    """What the exact mode writes: every integer digit, and the fraction
    rounded to nearest at places digits, or by default as honest() has
    it, ties to even (Python's round()), without the zeros that end it,
    and no sign on a 0."""
    v = value(text, inbase)
    if places is None:
        places = honest(v, fracdigits(text), inbase, outbase)
    n = round(abs(v) * outbase ** places)
    digits = ""
    while n:
        n, d = divmod(n, outbase)
        digits = ALPHABET[d] + digits
    digits = digits.rjust(places + 1, "0")
    whole, frac = digits[:len(digits) - places], digits[len(digits) - places:]
    frac = frac.rstrip("0")
    out = whole + ("." + frac if frac else "")
    return ("-" if v < 0 and out.strip("0.") else "") + out


def todigits(n, base, count):
    """n in count digits of the base, with leading zeros."""
    s = ""
    for _ in range(count):
        n, d = divmod(n, base)
        s = ALPHABET[d] + s
    return s


def factors(n):
    return {p for p in range(2, n + 1) if n % p == 0 and
            all(p % q for q in range(2, p))}


def tie(rng, inbase, outbase, places):
    """A numeral of the input base that lies exactly halfway between two
    results of places digits of the output base, or one unit of its last
    digit beside that, or None where no numeral of 79 digits can: the
    half unit 1 / (2 outbase^places) must be a whole number of the input
    base's places."""
    if inbase % 2 or not factors(outbase) <= factors(inbase):
        return None
    unit = 2 * outbase ** places
    frac = 0
    while inbase ** frac % unit:
        frac += 1
        if frac > 60:
            return None
    whole = rng.randrange(0, 1000)
    k = rng.randrange(0, unit // 2)
    n = (2 * k + 1) * inbase ** frac // unit + rng.choice((0, 0, 1, -1))
    if n < 0:
        return None
    w = "" if whole == 0 else todigits(whole, inbase, 3).lstrip("0")
    return w + "." + todigits(n, inbase, frac) if frac else w or "0"


def signed(rng, inbase, text):
    """A numeral of up to 79 digits, with a sign now and then."""
    return rng.choice(("", "", "-", "+")) + text


def exactgroup(prog, rng):
    """One run of the exact mode over numerals of one base pair; returns
    a line for each written otherwise than the model has it."""
    inbase, outbase = rng.randrange(2, 69), rng.randrange(2, 69)
    places = rng.choice((None, 0, 1, 2, 3, 5, 8, 13, 32, 50, 100))
    if rng.randrange(3) == 0:
        # A base pair where ties can be built: the input base even and a
        # multiple of every prime of the output base.
        inbase = rng.choice((2, 4, 6, 10, 12, 16, 30, 36, 60, 64, 66))
        outbase = rng.choice([b for b in range(2, 69)
                              if factors(b) <= factors(inbase)])
    args = ["-i", str(inbase), "-o", str(outbase)]
    if places is not None:
        args += ["-d", str(places)]
    texts = []
    for _ in range(rng.randrange(5, 40)):
        t = tie(rng, inbase, outbase, places if places is not None else
                layout(outbase)[1]) if rng.randrange(2) else None
        if t is None:
            t = numeral(rng, inbase)
        texts.append(signed(rng, inbase, t))
    r = exactrun(prog, args, texts)
    lines = target.text(r.stdout).decode("ascii").splitlines()
    if r.returncode != 0 or r.stderr:
        return [f"{' '.join(args)}: exit status {r.returncode}, "
                f"{r.stderr[:200]!r}"]
    if len(lines) != len(texts):
        return [f"{' '.join(args)}: {len(lines)} lines for {len(texts)}"]
    return [f"{' '.join(args)} {text}: wrote {have!r}, expected {want!r}"
            for text, have in zip(texts, lines)
            for want in [exact(text, inbase, outbase, places)]
            if have != want]


def exactrun(prog, args, texts):
    """One run of the program over the numerals.  Under wine, now and then
    a run ends with status 1 having written nothing at all, on either
    output, which the same run does not do again: such a run is made
    once more, so that it is the program that is judged."""
    for attempt in range(2):
        r = subprocess.run([prog, *args], input="\n".join(texts).encode(),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=600)
        if not (target.WINDOWS and r.returncode == 1 and not r.stdout and
                not r.stderr):
            break
    return r


# The largest power of an output base that the exact digits take a chunk
# of the fraction by: each output base's chunk size in digits, and the
# corners of -d around it, are where a step one bit too wide shows.
FRACSTEP = 2 ** 25


def chunk(base):
    """The most digits k whose base^k is at most FRACSTEP."""
    k = 0
    while base ** (k + 1) <= FRACSTEP:
        k += 1
    return k


def cornerrun(prog, args, texts, inbase, outbase, places):
    """One run of the exact mode over the given numerals; returns a line
    for each written otherwise than the model has it."""
    r = exactrun(prog, args, texts)
    lines = target.text(r.stdout).decode("ascii").splitlines()
    if r.returncode != 0 or r.stderr or len(lines) != len(texts):
        return [f"{' '.join(args)}: exit status {r.returncode}, "
                f"{len(lines)} lines for {len(texts)}, {r.stderr[:200]!r}"]
    return [f"{' '.join(args)} {text}: wrote {have!r}, expected {want!r}"
            for text, have in zip(texts, lines)
            for want in [exact(text, inbase, outbase, places)]
            if have != want]


def corners(prog, rng):
    """The corners of the exact digits: 78 fraction digits of the highest
    digit of an input base from 60 to 68, the largest a fraction digit
    times a step can be, into every output base, at -d beside each chunk
    size and at the most digits; and integer parts of 79 digits over base
    pairs taken from all of them."""
    wrong = []
    for outbase in range(2, 69):
        k = chunk(outbase)
        for places in sorted({k - 1, k, k + 1, 2 * k, 2 * k + 1, 999,
                              1000}):
            inbase = rng.randrange(60, 69)
            top = ALPHABET[inbase - 1]
            texts = ["." + top * 78, ALPHABET[rng.randrange(inbase)] + "." +
                     top * 77, "-." + top * 77 + ALPHABET[inbase - 2],
                     "." + "".join(rng.choice((top, top, ALPHABET[0]))
                                   for _ in range(78))]
            wrong += cornerrun(prog, ["-i", str(inbase), "-o", str(outbase),
                                      "-d", str(places)], texts, inbase,
                               outbase, places)
    for inbase in range(2, 69):
        for outbase in rng.sample(range(2, 69), 4):
            top = ALPHABET[inbase - 1]
            texts = [top * 79, "1" + "0" * 78, "".join(
                ALPHABET[rng.randrange(inbase)] for _ in range(79)),
                "-" + top * 77 + "." + top]
            wrong += cornerrun(prog, ["-i", str(inbase), "-o", str(outbase)],
                               texts, inbase, outbase, None)
    return wrong


def numeral(rng, base):
    """A random numeral: digits, mostly with a point, sometimes with runs
    of the highest digit or of zeros, where the rounding is hardest."""
    def digits(n):
        kind = rng.randrange(4)
        if kind == 0:
            return "".join(rng.choice((ALPHABET[0], ALPHABET[base - 1]))
                           for _ in range(n))
        return "".join(ALPHABET[rng.randrange(base)] for _ in range(n))
    whole = digits(rng.choice((0, 0, 1, 2, 4, 8, 12)))
    if rng.randrange(5) == 0:
        return whole or ALPHABET[base - 1]
    return whole + "." + digits(rng.randrange(1, 79 - len(whole)))


def dialogue(prog, pairs):
    """Sends every base pair and its numerals through one dialogue;
    returns a line for each conversion that the model writes otherwise."""
    answers, expected = [], []
    for inbase, outbase, texts in pairs:
        answers.append(f"{inbase} {outbase}")
        for text in texts:
            answers.append(text)
            writes, intout, fracout = convert(readnum(text, inbase), outbase)
            expected.append((text, inbase, outbase, writes +
                             "intout=" + dump(intout or 0) +
                             "fracout=" + dump(fracout or 0)))
        answers.append("0")
    answers.append("0")
    out = target.text(subprocess.run(
        [prog], input="\n".join(answers).encode(), stdout=subprocess.PIPE,
        check=True, timeout=600).stdout).decode("ascii")
    got = [part.split("\n\n\n")[0] + "\n"
           for part in out.split(" equals: ")[1:]]
    if len(got) != len(expected):
        return [f"{len(got)} conversions written, {len(expected)} expected"]
    return [f"{text} from base {inbase} into {outbase}:\n"
            f"  wrote    {have!r}\n  expected {want!r}"
            for (text, inbase, outbase, want), have in zip(expected, got)
            if have != want]


def filtered(prog, inbase, outbase, texts, again=True):
    """Sends the numerals of one base pair through the filter, with the
    words in hexadecimal; returns a line for each conversion that the
    model writes otherwise, and for each line on standard error that it
    does not expect.  A refused numeral's line is empty.

    Under wine, on a loaded machine, a run once came back short by its
    last lines, with nothing on standard error: the program reports a
    write or read that fails, so lines lost without a word were lost
    beyond it.  On Windows such a run is said and run again, once."""
    r = subprocess.run([prog, "-w", "-i", str(inbase), "-o", str(outbase)],
                       input="\n".join(texts).encode(), stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=600)
    lines = target.text(r.stdout).decode("ascii").splitlines()
    errors = target.text(r.stderr).decode("ascii").splitlines()
    want, refused = [], []
    for text in texts:
        writes, intout, fracout = convert(readnum(text, inbase), outbase)
        if fracout is None:
            refused.append(f"radix68: {text}: integer part too large for "
                           f"base {outbase}")
            want.append("")
        else:
            want.append(f"{writes[:-1]} {intout:08X} {fracout:08X}")
    if target.WINDOWS and again and len(lines) < len(want) and \
            errors == refused and lines == want[:len(lines)]:
        print(f"note  -i {inbase} -o {outbase}: {len(lines)} lines of "
              f"{len(want)} came through wine, none refused; run again")
        return filtered(prog, inbase, outbase, texts, False)
    if r.returncode != (1 if refused else 0):
        return [f"-i {inbase} -o {outbase}: exit status {r.returncode}"]
    n = max(len(want), len(lines))
    return [f"-i {inbase} -o {outbase}: wrote {have!r}, expected {line!r}"
            for have, line in zip(lines + [None] * (n - len(lines)),
                                  want + [None] * (n - len(want)))
            if have != line] + \
        [f"-i {inbase} -o {outbase}: {have!r} on standard error, "
         f"expected {line!r}" for have, line in
         zip(errors + [None] * (len(refused) - len(errors)),
             refused + [None] * (len(errors) - len(refused)))
         if have != line]


def main():
    prog = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 68)
    # Base pairs with their numerals, none of value 0, which would end
    # the dialogue's numbers.
    pairs, total = [], 0
    while total < count:
        inbase, outbase = rng.randrange(2, 69), rng.randrange(2, 69)
        texts = [text for text in (numeral(rng, inbase)
                                   for _ in range(rng.randrange(1, 30)))
                 if readnum(text, inbase) != 0.0]
        pairs.append((inbase, outbase, texts))
        total += len(texts)
    problems = dialogue(prog, pairs)
    print(f"dialogue: {total - len(problems)} of {total} conversions as the "
          f"model has them")
    # The filter gives the same digits as the dialogue: on the numerals of
    # the first base pairs, both are held to the same model.
    some = pairs[:FILTERED]
    mistakes = [m for inbase, outbase, texts in some
                for m in filtered(prog, inbase, outbase, texts)]
    print(f"filter: {len(mistakes)} conversions otherwise than the model, "
          f"over {len(some)} base pairs")
    wrong = [m for _ in range(EXACT) for m in exactgroup(prog, rng)]
    print(f"exact: {len(wrong)} numerals otherwise than the model, over "
          f"{EXACT} base pairs and numbers of digits")
    edges = corners(prog, rng)
    print(f"corners: {len(edges)} numerals otherwise than the model")
    wrong += edges
    for line in (problems + mistakes + wrong)[:10]:
        print("FAIL  " + line)
    sys.exit(1 if problems or mistakes or wrong else 0)


if __name__ == "__main__":
    main()
