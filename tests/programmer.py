#!/usr/bin/env python3
"""The programmer's options, against exact rationals (Python's fractions
and integers), never against the program's own output: two's complement
at its edges, signed reading, several output bases, grouping read back,
prefixes, numerals of the most characters, the default digits of values that
end and that do not, and JSON lines of hostile bytes.  Each row is a run
of the program, with the lines the model expects.
Usage: programmer.py PROGRAM"""

import json
import random
import subprocess
import sys
from fractions import Fraction

import target
from model import ALPHABET, convert, exact, honest, fracdigits, layout, value

POW2 = {2: 1, 4: 2, 8: 3, 16: 4, 32: 5, 64: 6}


def digits(n, base):
    """A whole number's digits in a base, "" for 0."""
    out = []
    while n:
        n, d = divmod(n, base)
        out.append(ALPHABET[d])
    return "".join(reversed(out))


def written(v, outbase, places):
    """A value of 0 or more written with its fraction rounded at places
    digits, ties to even, without the zeros that end it."""
    n = round(v * outbase ** places)
    whole, frac = divmod(n, outbase ** places)
    f = digits(frac, outbase).rjust(places, "0").rstrip("0") if places else ""
    return (digits(whole, outbase) or "0") + ("." + f if f else "")


def places(text, inbase, outbase, given):
    v = value(text, inbase)
    return given if given is not None else \
        honest(v, fracdigits(text), inbase, outbase)


def twos(text, inbase, outbase, width, given=None):
    """-t width: the value rounded first, then a negative one plus
    2^width, refused below -2^(width-1) or from 2^width; in a base 2^b
    the integer part padded to width / b digits, rounded up."""
    v = value(text, inbase)
    p = places(text, inbase, outbase, given)
    r = Fraction(round(v * outbase ** p), outbase ** p)
    if r < -2 ** (width - 1) or r >= 2 ** width:
        return None
    out = written(r + 2 ** width if r < 0 else r, outbase, p)
    if outbase in POW2:
        whole, point, frac = out.partition(".")
        whole = whole.rjust(-(-width // POW2[outbase]), "0")
        out = whole + point + frac
    return out


def signedread(text, inbase, outbase, width, given=None):
    """-t width -s: a numeral without a sign whose bit width - 1 is set
    is its value less 2^width, and one of 2^width or more is refused; one
    with a sign is taken as it is.  Once rounded, either must lie from
    -2^(width-1) up to below 2^(width-1)."""
    v = value(text, inbase)
    if text[0] not in "+-":
        if v >= 2 ** width:
            return None
        if v >= 2 ** (width - 1):
            v -= 2 ** width
    k = fracdigits(text)
    p = given if given is not None else honest(v, k, inbase, outbase)
    r = Fraction(round(v * outbase ** p), outbase ** p)
    if not -2 ** (width - 1) <= r < 2 ** (width - 1):
        return None
    out = written(abs(r), outbase, p)
    return ("-" if r < 0 and out.strip("0.") else "") + out


def grouped(text, n):
    """A number's text with a ' between groups of n digits, both ways from
    the point, after any sign and prefix."""
    sign = text[0] if text[0] == "-" else ""
    body = text[len(sign):]
    prefix = body[:2] if body[:2] in ("0x", "0o", "0b") else ""
    body = body[len(prefix):]
    whole, point, frac = body.partition(".")
    w = "'".join(reversed([whole[max(0, i - n):i]
                           for i in range(len(whole), 0, -n)]))
    f = "'".join(frac[i:i + n] for i in range(0, len(frac), n))
    return sign + prefix + w + point + f


def run(prog, args, lines):
    """The program's standard output lines, status and standard error."""
    r = subprocess.run([prog, *args], input="\n".join(lines).encode(),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=600)
    return (target.text(r.stdout).decode("utf-8").split("\n")[:-1],
            r.returncode, target.text(r.stderr))


def rows(rng):
    """(name, arguments, numerals, expected lines) for every table."""
    out = []
    # Two's complement at its edges, into bases 2, 3, 10 and 16.
    for width in (1, 7, 8, 32, 64):
        lo, hi = -2 ** (width - 1), 2 ** width - 1
        texts = [str(lo), str(hi), str(lo - 1), str(hi + 1), f"{lo}.5",
                 "-0.5", "-1", "0", "-0", "1.5"]
        for base in (2, 3, 10, 16):
            out.append((f"-t {width} into base {base}",
                        ["-t", str(width), "-o", str(base), "--"], texts,
                        [twos(t, 10, base, width) for t in texts]))
    # The widest: -1 is 65536 ones, 5 has 65533 zeros before it.
    out.append(("-t 65536", ["-t", "65536", "-o", "2,16", "--"],
                ["-1", "5", "-0.5"],
                ["\t".join(twos(t, 10, b, 65536) for b in (2, 16))
                 for t in ("-1", "5", "-0.5")]))
    # -d and two's complement: rounded first.
    out.append(("-t 8 -d 0", ["-t", "8", "-d", "0", "-o", "10", "--"],
                ["-127.6", "-128.4", "-128.6", "255.4", "255.5"],
                [twos(t, 10, 10, 8, 0) for t in
                 ("-127.6", "-128.4", "-128.6", "255.4", "255.5")]))
    # Signed reading.
    for width, inbase in ((8, 16), (8, 2), (32, 16), (64, 10), (1, 2)):
        texts = [digits(2 ** width - 1, inbase), digits(2 ** (width - 1),
                 inbase), digits(2 ** (width - 1) - 1, inbase) or "0",
                 digits(2 ** width, inbase), "-" + digits(2 ** (width - 1),
                 inbase), "-" + digits(2 ** (width - 1) + 1, inbase),
                 "+" + digits(2 ** (width - 1), inbase), "0"]
        if inbase == 2:
            texts.append(digits(2 ** width - 1, 2) + ".1")
        out.append((f"-s -t {width} -i {inbase}",
                    ["-s", "-t", str(width), "-i", str(inbase), "--"], texts,
                    [signedread(t, inbase, 10, width) for t in texts]))
    # Signed reading's range judged once rounded: 7F.F is 128 at -d 0,
    # -128.5 rounds to the even -128, and FF.F is -1/16, which rounds to 0.
    for inbase, texts in ((16, ["7F.F", "7F.7", "80", "FF.F", "80.8",
                                "-80.8", "-80.F", "100", "-7F.F"]),
                          (10, ["-128.4", "-128.5", "-128.6", "127.4",
                                "127.5", "-0.4", "255.9", "256.1"])):
        out.append((f"-s -t 8 -i {inbase} -d 0",
                    ["-s", "-t", "8", "-i", str(inbase), "-d", "0", "--"],
                    texts, [signedread(t, inbase, 10, 8, 0) for t in texts]))
    # Several output bases, in the order given.
    bases = [2, 8, 10, 16, 3, 68, 36, 7]
    texts = ["255", "0.1", "-1234.5678", "1" * 40]
    out.append(("eight output bases", ["-o", ",".join(map(str, bases)),
                                       "--"], texts,
                ["\t".join(exact(t, 10, b) for b in bases) for t in texts]))
    # Prefixes: with -i not given, with -i naming the same base, and in
    # bases where the letter is a digit.
    cases = [("0x1F", None, 16, "1F"), ("-0X1f", None, 16, "-1F"),
             ("+0o17", None, 8, "17"), ("0b101.1", None, 2, "101.1"),
             ("0x1F", 16, 16, "1F"), ("0b1", 12, 12, "0B1"),
             ("0b1", 68, 68, "0b1"), ("0o7", 36, 36, "0O7"),
             ("0xff", 34, 34, "0XFF")]
    for text, inbase, base, body in cases:
        args = (["-i", str(inbase)] if inbase else []) + ["--"]
        out.append((f"prefix {text} in base {inbase}", args, [text],
                    [exact(body, base, 10)]))
    # Grouping, read back as it was written.
    for base, n in ((10, 3), (16, 4), (2, 8), (68, 1)):
        texts = [f"{rng.randrange(10 ** 12)}.{rng.randrange(10 ** 9)}"
                 for _ in range(5)]
        want = [grouped(exact(t, 10, base), n) for t in texts]
        out.append((f"-g {n} into base {base}",
                    ["-g", str(n), "-o", str(base), "--"], texts, want))
        out.append((f"-g {n} read back from base {base}",
                    ["-i", str(base), "-o", str(base), "--"], want,
                    [exact(w.replace("'", ""), base, base) for w in want]))
    # -g auto: by 4 in bases 2 and 16, by 3 in 8 and 10, and in the
    # bases beside those (4, 9, 11, 15, 17) not at all; -g none as no -g.
    texts = ["4294967295", "-4095.75", "1", "0.0625", "999999.999"]
    auto = {2: 4, 16: 4, 8: 3, 10: 3, 4: 0, 9: 0, 11: 0, 15: 0, 17: 0}
    bases = ",".join(map(str, auto))
    want = ["\t".join(grouped(exact(t, 10, b), n) if n else exact(t, 10, b)
                      for b, n in auto.items()) for t in texts]
    out.append(("-g auto groups by base", ["-g", "auto", "-o", bases, "--"],
                texts, want))
    out.append(("-g auto with prefixes",
                ["-g", "auto", "--prefix", "-o", "16,2,8", "--"],
                ["-255"], ["-0xFF\t-0b1111'1111\t-0o377"]))
    out.append(("-g none", ["-g", "none", "-o", bases, "--"], texts,
                ["\t".join(exact(t, 10, b) for b in auto) for t in texts]))
    # Numerals of the most characters of the highest digit, base 2 and
    # 68.
    ones, zs = "1" * target.MAXLEN, "z" * target.MAXLEN
    out.append(("the most ones of base 2 into base 68",
                ["-i", "2", "-o", "68"], [ones, "-." + ones[1:]],
                [digits(2 ** target.MAXLEN - 1, 68),
                 exact("-." + ones[1:], 2, 68)]))
    out.append(("the most z of base 68 into base 2", ["-i", "68", "-o", "2"],
                [zs], [digits(68 ** target.MAXLEN - 1, 2)]))
    # Every base into itself ends, and gives the numeral again.
    for base in range(2, 69):
        t = "".join(rng.choice(ALPHABET[:base]) for _ in range(12)) + "." + \
            "".join(rng.choice(ALPHABET[:base]) for _ in range(30))
        out.append((f"base {base} into itself", ["-i", str(base), "-o",
                                                  str(base)], [t],
                    [exact(t, base, base)]))
    # Values that do not end: the fewest digits that read back.
    for text, inbase, outbase in (("0.1234567891234", 10, 3),
                                  ("0.1", 10, 16), ("0.1", 10, 2),
                                  ("." + "9" * 60, 10, 7),
                                  ("0." + "1" * 79, 3, 10)):
        out.append((f"{text[:20]} from base {inbase} into {outbase}",
                    ["-i", str(inbase), "-o", str(outbase)], [text],
                    [exact(text, inbase, outbase)]))
    return out


def jsonrows(prog):
    """Hostile bytes as JSON: every line parses, and says what the model
    of the reader does."""
    words = [b"255", b"ff", b"\xff\xfe", b'"\\', b"\xe2\x80\xa8",
             b"\x01\x7f", b"\xe2\x88\x92" + b"5", b"1\xe2\x80\x8b2",
             b"0x1F", b"1'000", b"'1", b"-", b"7" * (target.MAXLEN + 1)]
    r = subprocess.run([prog, "--json", "-o", "16"],
                       input=b"\n".join(words), stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    problems = []
    lines = target.text(r.stdout).split(b"\n")[:-1]
    if r.stderr or r.returncode != 1 or len(lines) != len(words):
        return [f"status {r.returncode}, {len(lines)} lines, stderr "
                f"{r.stderr[:100]!r}"]
    for word, line in zip(words, lines):
        try:
            o = json.loads(line)
        except ValueError as e:
            problems.append(f"{word!r}: {line[:80]!r} is no JSON: {e}")
            continue
        text = word.decode("utf-8", "replace")
        if o["numeral"] != text:
            problems.append(f"{word!r}: numeral {o['numeral']!r}")
        good = word in (b"255", b"0x1F", b"1'000")
        if good != ("results" in o):
            problems.append(f"{word!r}: {line[:80]!r}")
        if "error" in o:
            e = o["error"]
            if set(e) != {"kind", "index", "message"}:
                problems.append(f"{word!r}: error {e}")
            # The bad character's index, an invalid byte counting as one.
            bad = {b"ff": 0, b"\xff\xfe": 0, b'"\\': 0, b"\xe2\x80\xa8": 0,
                   b"\x01\x7f": 0, b"\xe2\x88\x925": 0, b"1\xe2\x80\x8b2": 1,
                   b"'1": 0, b"-": -1,
                   b"7" * (target.MAXLEN + 1): -1}[word]
            if e["index"] != bad:
                problems.append(f"{word!r}: index {e['index']}, not {bad}")
    return problems


# The characters that JSON or JavaScript cannot hold raw in a string, or
# that a terminal acts on: C0 controls but the white space that ends a
# word (and Ctrl-Z, which ends the input on Windows), DEL, the C1
# controls, and the line and paragraph separators.
CONTROLS = [c for c in range(0x20) if c not in (9, 10, 11, 12, 13) and
            not (target.WINDOWS and c == 0x1A)] + \
    list(range(0x7F, 0xA0)) + [0x2028, 0x2029]
# The longest word the filter keeps: a sign, a prefix and the most
# characters with a separator between each two.
KEPT = 3 + 2 * target.MAXLEN


def controlrows(prog):
    """Each control character after a digit, as JSON: escaped, so that
    the line holds none of them raw and parses strictly, named by its
    code point in the message; and a word one byte longer than the filter
    keeps, marked as cut, where one of that length is not."""
    words = [b"1" + chr(c).encode() for c in CONTROLS] + \
        [b"7" * KEPT, b"7" * (KEPT + 1)]
    r = subprocess.run([prog, "--json", "-o", "16"],
                       input=b"\n".join(words), stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    lines = target.text(r.stdout).split(b"\n")[:-1]
    if r.stderr or r.returncode != 1 or len(lines) != len(words):
        return [f"status {r.returncode}, {len(lines)} lines, stderr "
                f"{r.stderr[:100]!r}"]
    problems = []
    raw = [bytes([c]) for c in CONTROLS if c < 0x80] + \
        [chr(c).encode() for c in CONTROLS if c >= 0x80]
    for c, line in zip(CONTROLS, lines):
        seen = [b for b in raw if b in line]
        try:
            o = json.loads(line.decode("utf-8"), strict=True)
        except ValueError as e:
            problems.append(f"U+{c:04X}: {line[:80]!r} is no JSON: {e}")
            continue
        want = {"kind": "digit", "index": 1,
                "message": f"U+{c:04X} is not a digit of base 10"}
        if seen or o["numeral"] != "1" + chr(c) or o.get("error") != want:
            problems.append(f"U+{c:04X}: {line[:100]!r}")
    for word, line in zip(words[-2:], lines[-2:]):
        o = json.loads(line)
        cut = len(word) > KEPT
        if o["numeral"] != "7" * KEPT or o.get("cut") != (True if cut
                                                         else None):
            problems.append(f"{len(word)} characters: numeral of "
                            f"{len(o['numeral'])}, cut {o.get('cut')}")
    return problems


def packedrows(prog):
    """The packed digits with a width: those of the value written, as the
    double nearest it, and none where it is negative (read as two's
    complement and written with its sign)."""
    problems = []
    for args, inbase, texts in (
            (["-t", "8"], 10, ["-5", "-0.5", "2.5", "-128", "255.75"]),
            (["-t", "8", "-s"], 16, ["FB", "7F.8", "80", "5", "-5", "0"]),
            (["-t", "40", "-s"], 10, ["4294967295.5", "-1"])):
        r = subprocess.run([prog, "--json", "-i", str(inbase), "-o", "16",
                            *args, "--"], input="\n".join(texts).encode(),
                           stdout=subprocess.PIPE, timeout=60)
        lines = target.text(r.stdout).decode().split("\n")[:-1]
        for text, line in zip(texts, lines):
            v = value(text, inbase)
            width = int(args[1])
            if "-s" in args and text[0] not in "+-" and \
                    v >= 2 ** (width - 1):
                v -= 2 ** width
            elif "-s" not in args and v < 0:
                v += 2 ** width
            want = None if v < 0 or v >= 2 ** 32 else \
                convert(float(v), 16)[0].rstrip("\n")
            got = json.loads(line)["results"][0]["packed"]
            if got != want:
                problems.append(f"{args} {text}: packed {got!r}, not "
                                f"{want!r}")
        if len(lines) != len(texts):
            problems.append(f"{args}: {len(lines)} lines")
    return problems


def main():
    prog = sys.argv[1]
    rng = random.Random(26)

    def check(row):
        name, args, texts, want = row
        if name == "json":
            return jsonrows(prog)
        if name == "json controls and cut":
            return controlrows(prog)
        if name == "packed with a width":
            return packedrows(prog)
        got, status, err = run(prog, args, texts)
        problems = []
        refused = sum(1 for w in want if w is None)
        if status != (1 if refused else 0):
            problems.append(f"exit status {status}")
        if len(got) != len(want):
            return problems + [f"{len(got)} lines for {len(want)}"]
        for text, g, w in zip(texts, got, want):
            if g != (w if w is not None else ""):
                problems.append(f"{text[:40]}: wrote {g[:80]!r}, expected "
                                f"{(w or '')[:80]!r}")
        return problems[:5]

    target.report(rows(rng) + [("json", None, None, None),
                               ("json controls and cut", None, None, None),
                               ("packed with a width", None, None, None)],
                  check)


if __name__ == "__main__":
    main()
