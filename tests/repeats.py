#!/usr/bin/env python3
"""Repeating digits, written with -r and read in parentheses, against
Python's exact rationals (fractions), never against the program's own
output:
- the shortest form, where the repeat starts and how long it is, for n/d
  with every d from 2 to 100, typed with their repeat, in every output
  base;
- repeats that start at 0, at 1 and late: 2^k 3^j denominators into
  bases 6, 10 and 12;
- digits before the repeat and the repeat together exactly 100,000, and
  100,001, both found in closed form and by stepping a typed repeat;
- numerals with a repeating part in every base, written back with -r
  into their own base unchanged; 0.(9) and its kin in other bases;
- two's complement and signed reading of a repeating value; -d of one,
  with ties; its packed form, the double nearest it; -g beside
  parentheses; the JSON;
- every refusal of a parenthesis, the dialogue's too, and -r with what
  it cannot go with;
- fractions typed as p/q in random bases, with -r, -d, -F 64 and -t,
  and a zero denominator.
Usage: repeats.py PROGRAM"""

import json
import random
import sys
from fractions import Fraction

import programmer
from model import ALPHABET, convert

MOST = 16
MAXPLACES = 100000


def shortest(x, base):
    """The fraction of x >= 0 in base: (digits before the repeat, the
    repeat), by remainders and a table of those seen."""
    f = x - (x.numerator // x.denominator)
    num, den = f.numerator, f.denominator
    seen, out = {}, []
    while num and num not in seen:
        seen[num] = len(out)
        num *= base
        out.append(ALPHABET[num // den])
        num %= den
    if not num:
        return "".join(out), ""
    s = seen[num]
    return "".join(out[:s]), "".join(out[s:])


def whole(n, base):
    return programmer.digits(n, base) or "0"


def written(x, base):
    """The text -r writes for x."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    pre, rep = shortest(x, base)
    text = sign + whole(x.numerator // x.denominator, base)
    if pre or rep:
        text += "." + pre + (f"({rep})" if rep else "")
    return text


def parse(text, base):
    """The exact value of a numeral with an optional repeat."""
    sign = -1 if text.startswith("-") else 1
    body = text.lstrip("+-")
    w, _, frac = body.partition(".")
    pre, _, rep = frac.partition("(")
    rep = rep.rstrip(")")
    n = 0
    for c in w + pre:
        n = n * base + ALPHABET.index(c)
    v = Fraction(n, base ** len(pre))
    if rep:
        r = 0
        for c in rep:
            r = r * base + ALPHABET.index(c)
        v += Fraction(r, base ** len(pre) * (base ** len(rep) - 1))
    return sign * v


def check(prog, args, texts, want, problems, status=0):
    got, st, err = programmer.run(prog, args, texts)
    if st != status:
        problems.append(f"{' '.join(args)}: status {st}, {err[:200]!r}")
    if len(got) != len(want):
        problems.append(f"{' '.join(args)}: {len(got)} lines for "
                        f"{len(want)}")
        return err
    for t, g, w in zip(texts, got, want):
        if g != w:
            problems.append(f"{' '.join(args)} {t[:40]}: wrote {g[:60]!r}, "
                            f"expected {w[:60]!r}")
    return err


def columns(prog, args, texts, values, bases, problems):
    """Each value into the bases, MOST at a time, with -r."""
    for i in range(0, len(bases), MOST):
        run = bases[i:i + MOST]
        want = ["\t".join(written(v, b) for b in run) for v in values]
        check(prog, [*args, "-o", ",".join(map(str, run))], texts, want,
              problems)


def small(prog, problems):
    """n/d for d from 2 to 100, typed in base 10 with their repeat."""
    values = []
    for d in range(2, 101):
        for n in {1, d - 1, d // 2 + 1}:
            if 0 < n < d:
                values.append(Fraction(n, d))
    texts = [written(v, 10) for v in values]
    columns(prog, ["-r"], texts, values, list(range(2, 69)), problems)
    # Read back: the text is the value's own.
    for t, v in zip(texts, values):
        assert parse(t, 10) == v


def starts(prog, problems):
    """Repeats from digit 0, 1 and later: 2^k 3^j into 6, 10 and 12."""
    values = [Fraction(1, 2 ** k * 3 ** j) for k in range(0, 12)
              for j in range(0, 8) if k + j > 0]
    texts = [written(v, 6) for v in values]
    columns(prog, ["-i", "6", "-r"], texts, values, [6, 10, 12], problems)
    # Those typed in base 10 where they end there, rounded otherwise.
    got = {len(shortest(v, 10)[0]) for v in values}
    assert {0, 1, 5} <= got, got


def bound(prog, problems):
    """1/(2^7 5^6 3^c) into base 3 repeats from digit c, every 2^5 5^5 =
    100,000 digits: at c = 0 exactly the most, at c = 1 one past it.
    Typed in base 30, as it ends there, and again with a repeat of 0,
    which makes the program step the remainders."""
    for c, typed in ((0, ""), (1, ""), (0, "(0)"), (1, "(0)")):
        v = Fraction(1, 2 ** 7 * 5 ** 6 * 3 ** c)
        n = v * 30 ** 7
        assert n.denominator == 1
        text = "0." + whole(int(n), 30).rjust(7, "0") + typed
        assert parse(text, 30) == v
        pre, rep = shortest(v, 3)
        assert len(pre) == c and len(rep) == MAXPLACES
        got, st, err = programmer.run(prog, ["-i", "30", "-o", "3", "-r",
                                             "--json"], [text])
        r = json.loads(got[0])["results"][0]
        if c == 0:
            ok = (st == 0 and not err and r["repeat"] == {
                "start": 0, "length": MAXPLACES} and r["rounded"] is None
                and r["digits"] == "0.(" + rep + ")")
        else:
            # The default digits, marked rounded, and a note.
            got2, st2, err2 = programmer.run(prog, ["-i", "30", "-o", "3",
                                                    "-r"], [text])
            # Where the digits are not shown, neither is the note.
            _, st3, err3 = programmer.run(prog, ["-i", "30", "-o", "3", "-w",
                                                 "-t", "32"], [text])
            ok = (st3 == 0 and not err3 and
                  st == 0 and r["repeat"] == {"over": MAXPLACES} and
                  r["rounded"] is not None and "(" not in r["digits"] and
                  st2 == 0 and got2 == [r["digits"]] and
                  err2 == f"radix68: {text}: its digits repeat after more "
                  "than 100000 digits (base 3)\n".encode())
        if not ok:
            problems.append(f"bound c={c} {typed}: {st} {err[:100]!r} "
                            f"{str(r)[:200]}")


def ownbase(prog, rng, problems):
    """Shortest-form numerals of every base, written back unchanged."""
    for base in range(2, 69):
        texts = []
        for _ in range(6):
            d = rng.randrange(2, 400)
            v = Fraction(rng.randrange(0, 5 * d), d)
            if rng.random() < 0.3:
                v = -v
            texts.append(written(v, base))
        want = list(texts)
        if base <= 42:
            # Lower case reads as upper case.
            texts = [t.lower() if base > 10 else t for t in texts]
        check(prog, ["-i", str(base), "-o", str(base), "-r", "--"], texts,
              want, problems)


def nines(prog, problems):
    """0.(9) is 1, and its kin: the base's last digit repeating."""
    rows = [("10", "0.(9)", "1"), ("10", "-0.(9)", "-1"),
            ("10", "1.4(9)", "1.5"), ("10", "9.(9)", "10"),
            ("2", "0.(1)", "1"), ("68", "0.(z)", "1"),
            ("68", "z.z(z)", "68"), ("16", "0x0.(f)", "1"),
            ("3", "0.1(2)", "0.(6)"), ("10", "0.(3)", "0.(3)"),
            ("10", "0.(33)", "0.(3)"), ("10", "0.3(3)", "0.(3)"),
            ("10", "0.(0)", "0"), ("10", "5.(0)", "5"),
            ("10", "0.(142857142857)", "0.(142857)"),
            ("10", "0.1(2'3)", "0.1(23)"), ("10", ".(3)", "0.(3)")]
    for base, text, want in rows:
        check(prog, ["-i", base, "--", text], [text], [want], problems)


def others(prog, problems):
    """Two's complement, signed reading, -d, -g and the packed form."""
    rows = [
        # x + 2^8 for -0.1 is 255.9: its fraction repeats in base 2.
        (["-t", "8", "-o", "2", "-r", "--"], "-0.1", "11111111.1(1100)"),
        (["-t", "8", "-o", "10", "--"], "-0.(3)", "255.(6)"),
        (["-t", "8", "-o", "10", "--"], "-128.(0)", "128"),
        (["-t", "8", "-o", "10", "--"], "-127.(9)", "128"),
        (["-t", "8", "-o", "10", "--"], "255.(9)", ""),
        (["-t", "8", "-s", "-o", "10", "--"], "255.(3)", "-0.(6)"),
        # 127.(9) is 128, the pattern of -128.
        (["-t", "8", "-s", "-o", "10", "--"], "127.(9)", "-128"),
        (["-t", "8", "-s", "-o", "10", "--"], "255.(9)", ""),
        (["-t", "8", "-s", "-o", "10", "--"], "127.(3)", "127.(3)"),
        (["-d", "0"], "0.4(9)", "0"),
        (["-d", "0"], "1.4(9)", "2"),
        (["-d", "0"], "0.(5)", "1"),
        (["-d", "0"], "0.(4)", "0"),
        (["-d", "5"], "0.(3)", "0.33333"),
        (["-d", "5"], "0.(6)", "0.66667"),
        (["-d", "2", "-o", "2"], "0.(3)", "0.01"),
        (["-d", "3"], "0.12(5)", "0.126"),
        (["-d", "3"], "0.1(0)", "0.1"),
        (["-g", "3", "-o", "10"], "0.1234(56789)", "0.123'4(56'789)"),
        (["-g", "2", "-o", "10"], "0.12(34)", "0.12(34)"),
        (["-g", "2", "-o", "10"], "0.1(23)", "0.1(2'3)"),
        (["-g", "1", "-o", "10"], "0.(12)", "0.(1'2)"),
        (["-o", "16", "--prefix", "-r"], "0.1", "0x0.1(9)"),
    ]
    for args, text, want in rows:
        check(prog, args, [text], [want], problems,
              status=0 if want else 1)
    # What -g writes reads back.
    for g in range(1, 5):
        v = parse("12.3579(6)", 10)
        got, _, _ = programmer.run(prog, ["-g", str(g), "-r"], ["12.3579(6)"])
        check(prog, ["-o", "10"], got, [written(v, 10)], problems)
    # The packed form is that of the double nearest the exact value.
    for text in ("0.(3)", "0.(6)", "0.1(6)", "12.(142857)", "0.(0001)"):
        v = float(parse(text, 10))
        words = convert(v, 10)
        want = f"{words[0].strip()} {words[1]:08X} {words[2]:08X}"
        check(prog, ["-w"], [text], [want], problems)


def refusals(prog, problems):
    """Every refusal of a parenthesis, its place and its words."""
    rows = [
        ("(3)", 0, "'(' before the point"),
        ("1(3)", 1, "'(' before the point"),
        ("0.()", 3, "'()' without digits"),
        ("0.(1)(2)", 5, "'(' after the repeating digits"),
        ("0.(3", 2, "'(' without ')'"),
        ("0.(3)4", 5, "'4' after the repeating digits"),
        ("0.3)", 3, "')' without '('"),
        ("0.(3))", 5, "')' after the repeating digits"),
        ("0.1'(3)", 3, "a ' goes only between two digits"),
        ("0.(3.1)", 4, "'.' is not a digit of base 10"),
        ("0.((3)", 3, "a second '('"),
    ]
    for text, index, words in rows:
        got, st, err = programmer.run(prog, ["--json", "--"], [text])
        e = json.loads(got[0]).get("error") or {}
        want_kind = "separator" if "between" in words else \
            "digit" if "not a digit" in words else "repeat"
        if (st != 1 or e.get("kind") != want_kind or
                e.get("index") != index or e.get("message") != words):
            problems.append(f"refusal {text}: {st} {got[0][:200]}")
        got, st, err = programmer.run(prog, ["--"], [text])
        if got != [""] or err != f"radix68: {text}: {words}\n".encode():
            problems.append(f"refusal {text}: {got} {err!r}")
    # The dialogue keeps its own rules: a parenthesis is no digit there.
    got, st, _ = programmer.run(prog, [], ["10 3", "0.(3)", "0 0"])
    if not any("'digit' ( too big for base 10" in g for g in got):
        problems.append(f"the dialogue read 0.(3): {got[-6:]}")
    # The packed forms read parentheses too, but -r goes with none of
    # them, nor with -d.
    for extra in (["-d", "3"], ["-p"], ["-w"], ["-f"]):
        got, st, err = programmer.run(prog, ["-r", *extra, "0.1"], [])
        if st != 2 or not err.startswith(
                b"radix68: -r cannot go with -d, -p, -w or -f\n"):
            problems.append(f"-r {extra}: {st} {err[:100]!r}")


def jsonfields(prog, problems):
    """The JSON's digits and repeat, parsed."""
    got, st, _ = programmer.run(prog, ["--json", "-r", "-o", "2,3,10"],
                                ["0.1", "0.5", "-0.(3)"])
    want = [[("0.0(0011)", {"start": 1, "length": 4}),
             ("0.(0022)", {"start": 0, "length": 4}), ("0.1", None)],
            [("0.1", None), ("0.(1)", {"start": 0, "length": 1}),
             ("0.5", None)],
            [("-0.(01)", {"start": 0, "length": 2}), ("-0.1", None),
             ("-0.(3)", {"start": 0, "length": 1})]]
    for line, w in zip(got, want):
        rs = json.loads(line)["results"]
        have = [(r["digits"], r["repeat"]) for r in rs]
        if have != w or any(r["rounded"] is not None for r in rs):
            problems.append(f"json: {line[:200]}")
    if st != 0 or len(got) != 3:
        problems.append(f"json: status {st}, {len(got)} lines")


def rounded(x, base, places):
    """x rounded at places digits of base, to nearest, ties to the even
    unit of the last digit, as -d writes it."""
    scaled = abs(x) * base ** places
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2):
        n += 1
    text = whole(n // base ** places, base)
    frac = n % base ** places
    digits = "".join(ALPHABET[frac // base ** k % base]
                     for k in range(places - 1, -1, -1)).rstrip("0")
    if digits:
        text += "." + digits
    return ("-" if x < 0 and n else "") + text


def quotients(prog, rng, problems):
    """Fractions typed as p/q in random bases, against fractions: written
    with their repeat, with -r, rounded with -d, as binary64 with -F 64,
    and in 16-bit two's complement with -t; a zero denominator refused."""
    from floats_cases import nearest
    for _ in range(40):
        inbase = rng.randrange(2, 69)
        outbase = rng.randrange(2, 69)
        texts, values = [], []
        for _ in range(12):
            p = rng.randrange(0, 10 ** rng.randrange(1, 8))
            q = rng.randrange(1, 10 ** rng.randrange(1, 5))
            sign = rng.choice(("", "-"))
            texts.append(sign + whole(p, inbase) + "/" + whole(q, inbase))
            values.append(Fraction(p, q) * (-1 if sign else 1))
        base = ["-i", str(inbase), "-o", str(outbase)]
        check(prog, [*base, "--"], texts,
              [written(v, outbase) for v in values], problems)
        check(prog, [*base, "-r", "--"], texts,
              [written(v, outbase) for v in values], problems)
        places = rng.randrange(0, 30)
        check(prog, [*base, "-d", str(places), "--"], texts,
              [rounded(v, outbase, places) for v in values], problems)
        check(prog, ["-i", str(inbase), "-F", "64", "--"], texts,
              [format(nearest(v, 11, 52)[0] | (1 << 63 if v == 0 and
                      t.startswith("-") else 0), "016X")
               for t, v in zip(texts, values)], problems)
        small = [(t, v) for t, v in zip(texts, values)
                 if -2 ** 15 <= v < 0]
        check(prog, ["-i", str(inbase), "-o", "10", "-t", "16", "--"],
              [t for t, _ in small],
              [written(v + 2 ** 16, 10) for _, v in small], problems)
    check(prog, ["--"], ["1/0", "-5/000", "1/", "/3", "1.5/2", "1/2/3"],
          ["", "", "", "", "", ""], problems, status=1)
    got, st, err = programmer.run(prog, ["--json", "--", "7/00"], [])
    e = json.loads(got[0])["error"]
    if e != {"kind": "zero", "index": 2, "message": "its denominator is 0"}:
        problems.append(f"7/00: {e}")


def main():
    prog = sys.argv[1]
    rng = random.Random(31)
    problems = []
    for part in (small, starts, bound, nines, others, refusals, jsonfields):
        part(prog, problems)
    ownbase(prog, rng, problems)
    quotients(prog, rng, problems)
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} problems")
        sys.exit(1)
    print("repeats: every line as the exact rationals have it")


if __name__ == "__main__":
    main()
