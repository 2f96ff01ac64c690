"""A seeded random walk over every control of the page, for browser.py:
typing and deleting characters anywhere in each field, pasting what a
Copy button copied, commas, empty fields, signs, huge and negative
numbers, prefixes, inf and nan, the checkboxes, the float format, the
buttons one click away, bit flips by click and key, Swap, Back, and
addresses made from the same alphabet.  After each edit settles (the
results no longer aria-busy), one snapshot of the fields and of what the
page shows is held to the module's answer for those fields, worked out
apart from the page by node and by a model of how the fields read here:
what is shown answers what is typed, or nothing is shown and a reason
is, or, while a base may be half typed, nothing at all.

The seed is printed; WALKSEED=N repeats a walk, WALKEDITS=N sets its
length (2000 by default)."""

import json
import os
import random
import re
import subprocess
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# node, answering a request a line: the module's convert() of it, or
# what it threw.  NaN, which JSON has not, comes as the string "NaN".
ANSWERS = r"""
const radix68 = require(process.argv[1]);
const num = v => v === "NaN" ? NaN : v;
require("readline").createInterface({input: process.stdin}).on("line", l => {
    const q = JSON.parse(l), o = q.options;
    for (const k of ["digits", "width", "group"])
        if (k in o) o[k] = num(o[k]);
    let out;
    try {
        out = radix68.convert(q.n, num(q.i),
            Array.isArray(q.o) ? q.o.map(num) : num(q.o), o);
    } catch (e) {
        out = {thrown: String(e && e.message || e)};
    }
    process.stdout.write(JSON.stringify(out) + "\n");
});
"""

# One snapshot, taken in one task of the page so that nothing changes
# within it: whether it is busy, the fields, and what is shown.
SNAPSHOT = r"""
const $ = id => document.getElementById(id);
const cols = $('columns');
const text = e => e ? e.textContent : null;
const out = {busy: cols.hasAttribute('aria-busy') ||
    !performance.getEntriesByName('radix68-first-result').length,
    title: document.title,
    fields: {}, why: {}, columns: [], notes: [], float: null, bits: null,
    swap: !$('swap').disabled,
    plain: !!document.querySelector('.places[aria-pressed="true"]')};
for (const [k, id] of Object.entries({i: 'inbase', o: 'outbases',
        n: 'numeral', d: 'digits', t: 'width', g: 'group', f: 'float'}))
    out.fields[k] = $(id).value;
for (const [k, id] of Object.entries({s: 'signed', prefix: 'prefix',
        r: 'repeat', p: 'pattern', sat: 'saturate'}))
    out.fields[k] = $(id).checked;
for (const [k, id] of Object.entries({i: 'inbase', o: 'outbases',
        n: 'numeral', d: 'digits', t: 'width', g: 'group', f: 'float'}))
    out.why[k] = text($(id + '-why'));
cols.querySelectorAll(':scope > p.why').forEach(
    p => out.notes.push(p.textContent));
cols.querySelectorAll('.column').forEach(c => {
    const dt = c.querySelector('.line dt'), b = c.querySelector('.line .copy');
    out.columns.push({base: text(c.querySelector('h3')),
        label: text(dt), folded: !!c.querySelector('.line .folded'),
        value: dt ? text(dt.nextElementSibling.querySelector('.value')) : null,
        copy: b ? b.dataset.copy : null,
        why: text(c.querySelector(':scope > p.why'))});
});
const fb = cols.querySelector('.floatbox');
if (fb) {
    out.float = {title: text(fb.querySelector('h3')), rows: {}};
    fb.querySelectorAll('dt').forEach(dt => out.float.rows[dt.textContent] =
        text(dt.nextElementSibling.querySelector('.value')));
}
const bits = cols.querySelectorAll('.bitrow .bit');
if (bits.length)
    out.bits = Array.from(bits).map(b => b.textContent).join('');
return out;
"""

# What a field may be given: characters of numerals, bases and options,
# and whole texts people paste or type at once.
CHARS = "0123456789" * 3 + "ABCDEFabcdefxopeE" + ".,-+()'_/ @" + "zZ!"
TEXTS = ["inf", "-inf", "nan", "NaN", "Infinity", "@inf@", "0x", "0b",
         "0o", "1e9999", "1e-99999", "0x1p-1074", "1/3", "-0", "0.(3)",
         "99999999999", "2147483648", "4294967296", "65536", "65537",
         "-8", "-1", "16,", ",2", "2,,8", "auto", "none", "3", "0",
         "9" * 300, "1" * 40, "7" * 1200, "0.(" + "3" * 500 + ")", "FF.8", "-128", "255.5", "x87", "e4m3",
         "e5m2", "e8m23", "e16m1", "b16", "128", "64", "32", "16", "e2m1",
         "5e-324", "1e22", "1e-22", "0x1p-88"]
NUMBERS = ["", "0", "1", "2", "3", "7", "8", "10", "16", "36", "68", "69",
           "-2", "-8", "+16", "99999999999", "2147483648", "4294967297",
           "65536", "65537", "100000", "100001", "2.5", "x", "auto",
           "none", "4", "129", "128", "12"]
FORMATS = ["", "16", "b16", "32", "64", "128", "x87", "e5m2", "e4m3",
           "e4m3fnuz", "e5m2fnuz", "e3m2", "e2m3", "e2m1", "e6m9", "e16m1",
           "33", "E4M3"]
FIELDS = {"i": "inbase", "o": "outbases", "n": "numeral", "d": "digits",
          "t": "width", "g": "group", "f": "float"}
CHECKS = {"s": "signed", "prefix": "prefix", "r": "repeat", "p": "pattern",
          "sat": "saturate"}
# The kinds of refusal that a field of the settings owns.
OWNER = {"inbase": "i", "outbase": "o", "outbases": "o", "digits": "d",
         "width": "t", "group": "g", "signed": "t", "repeatdigits": "d",
         "float": "f", "floatwith": "f", "shortest": "f", "saturate": "f"}


def number(s):
    """A field's whole number as the page reads it: None where empty,
    "NaN" where it is none, signs allowed; the core judges the range."""
    s = s.strip()
    if s == "":
        return None
    if not re.fullmatch(r"[-+]?[0-9]+", s):
        return "NaN"
    # Past a double's range the page has an infinity, which the module
    # takes as no whole number, as it takes NaN.
    v = float(s)
    return v if abs(v) != float("inf") else "NaN"


def asked(f):
    """The module's arguments for the fields as they stand."""
    o = [number(b) for b in re.sub(r"\s", "", f["o"]).split(",") if b != ""]
    g = f["g"].strip()
    fmt = f["f"].strip()
    return {"n": f["n"].strip(" \t"), "i": number(f["i"]), "o": o,
            "options": {"digits": number(f["d"]), "width": number(f["t"]),
                        "signed": f["s"],
                        "group": "auto" if g == "auto" else None
                        if g == "none" else number(g),
                        "prefix": f["prefix"], "repeat": f["r"],
                        "fromFloat": fmt if f["p"] and fmt else None}}


class Module:
    """The module under node, answering requests one at a time."""

    def __init__(self, script):
        self.node = subprocess.Popen(["node", "-e", ANSWERS, script],
                                     stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)

    def convert(self, q):
        self.node.stdin.write(json.dumps(q) + "\n")
        self.node.stdin.flush()
        return json.loads(self.node.stdout.readline())

    def close(self):
        self.node.stdin.close()
        self.node.wait()


def value(x):
    """A float's or a result's value as a line shows it."""
    return x["exact"]


def manyzeros(text):
    """Whether plain places hold more than 20 zeros: between the point
    and the first digit, or after the last digit of a whole number."""
    t = text.lstrip("-")
    z = re.match(r"0\.(0*)[^0]", t)
    if z:
        return len(z.group(1)) > 20
    return "." not in t and t.strip("0") != "" and \
        len(t) - len(t.rstrip("0")) > 20


def shows(shown, want):
    """Whether a value shown is want, or its first characters and
    maybe its last, folded about an ellipsis."""
    if shown == want:
        return True
    if shown is None or "\u2026" not in shown:
        return False
    head, _, tail = shown.partition("\u2026")
    return len(head) + len(tail) < len(want) and want.startswith(head) and \
        want.endswith(tail)


def judge(m, snap):
    """The problems of a snapshot: what it shows that is not the
    module's answer to its fields."""
    f, q = snap["fields"], asked(snap["fields"])
    r = m.convert(q)
    cols, notes = snap["columns"], snap["notes"]
    plain = "radix68: numbers between any two bases from 2 to 68"
    problems = []

    def nothing(why):
        """No answer: no line, no float, no bits, no Swap, the plain
        title or the refusal's, and the reason said."""
        out = []
        if cols or snap["float"] or snap["bits"] or snap["swap"] or \
                snap["title"] != plain:
            out.append(f"an answer beside {why!r}: {cols[:2]}, "
                       f"{snap['title']!r}")
        if notes != [f"No result: {why}."]:
            out.append(f"notes {notes}, not the reason {why!r}")
        return out

    if "thrown" in r:
        return [f"the module threw {r['thrown']!r}"] + (
            [] if notes == [f"No result: {r['thrown']}."] else
            [f"notes {notes} for a throw"])
    err = r.get("error")
    if err and err["kind"] in OWNER:
        k = OWNER[err["kind"]]
        # A base may be half typed: nothing is shown until typing pauses.
        if k in ("i", "o") and not snap["why"][k] and notes == []:
            if cols or snap["float"] or snap["swap"] or \
                    snap["title"] != plain:
                problems.append(f"a base half typed ({err['message']!r}) "
                                f"beside {cols[:2]}, {snap['title']!r}")
            return problems
        if snap["why"][k] != err["message"]:
            problems.append(f"field {k} says {snap['why'][k]!r}, not "
                            f"{err['message']!r}")
        return problems + nothing(err["message"])
    fmt = f["f"].strip()
    if err:
        # A numeral that only a float reads, such as inf: its float in
        # each base.
        if fmt and not f["p"]:
            fl = m.convert({**q, "options": {"float": fmt,
                                             "saturate": f["sat"]}})
            if "results" in fl:
                want = [(f"Base {x['outbase']}",
                         x["error"]["message"] if x.get("error") else
                         x["float"]["exact"]) for x in fl["results"]]
                got = [(c["base"], c["value"] if c["value"] is not None
                        else c["why"]) for c in cols]
                got = [(b, v[len("No result: "):-1] if v and
                        v.startswith("No result: ") else v) for b, v in got]
                if got != want:
                    problems.append(f"float lines {got[:3]}, not {want[:3]}")
                return problems
        if snap["why"]["n"] != err["message"]:
            problems.append(f"numeral says {snap['why']['n']!r}, not "
                            f"{err['message']!r}")
        if cols or snap["float"] or snap["bits"] or snap["swap"] or \
                notes != ["No result: the numeral is refused."] or \
                snap["title"] != "radix68: " + err["message"]:
            problems.append(f"an answer beside a refused numeral: {notes} "
                            f"{cols[:2]}")
        return problems
    res = r["results"]
    if all(x.get("error") and x["error"]["kind"] == "range" for x in res):
        msg = res[0]["error"]["message"]
        if snap["why"]["t"] != msg:
            problems.append(f"width says {snap['why']['t']!r}, not {msg!r}")
        return problems + nothing(msg)
    if len(cols) != len(res):
        return [f"{len(cols)} lines for {len(res)} bases"]
    for c, x in zip(cols, res):
        where = c["base"] + ": "
        if c["base"] != f"Base {x['outbase']}":
            problems.append(f"{where}not base {x['outbase']}")
        if x.get("error"):
            if c["why"] != f"No result: {x['error']['message']}.":
                problems.append(f"{where}{c['why']!r}, not the reason "
                                f"{x['error']['message']!r}")
            continue
        # A long line folded shows its first characters and an
        # ellipsis.
        shown = c["value"] or ""
        if c["folded"] and not shows(shown, x["exact"]) or \
                not c["folded"] and shown != x["exact"]:
            problems.append(f"{where}{shown[:40]!r}, not "
                            f"{x['exact'][:40]!r}")
        if c["copy"] != x["exact"].replace("'", ""):
            problems.append(f"{where}copies {str(c['copy'])[:40]!r}")
        if c["label"].startswith("Exact") != (x["rounded"] is None):
            problems.append(f"{where}labelled {c['label']!r}")
    one = res[0]
    if not one.get("error") and one["exact"][:30] not in snap["title"]:
        problems.append(f"title {snap['title']!r}")
    if fmt:
        # The float: the pattern read, or the numeral rounded to it.
        if f["p"]:
            fl = one.get("float")
        else:
            got = m.convert({"n": q["n"], "i": q["i"], "o": r["inbase"],
                             "options": {"float": fmt,
                                         "saturate": f["sat"]}})
            if got.get("error") and got["error"]["kind"] in OWNER:
                if snap["why"]["f"] != got["error"]["message"] or \
                        snap["float"]:
                    problems.append(f"float field says {snap['why']['f']!r}"
                                    f", not {got['error']['message']!r}")
                return problems
            fl = None if got.get("error") else got["float"]
        want = f"Float {fmt}" + (f", {fl['class']}" if fl else "")
        if not snap["float"] or snap["float"]["title"] != want:
            problems.append(f"float {snap['float'] and snap['float']['title']!r}"
                            f", not {want!r}")
        elif fl:
            # The value stored, in the base the panel names: as the
            # module writes it, or with an exponent where its places
            # would hold more than 20 zeros and they are not asked for.
            rows = snap["float"]["rows"]
            name = [k for k in rows if k.startswith("Stored")]
            base = q["o"][0] if f["p"] else r["inbase"]
            xq = {"n": q["n"], "i": q["i"], "o": base,
                  "options": {**(q["options"] if f["p"] else
                                 {"float": fmt, "saturate": f["sat"]}),
                              "exponent": True}}
            want = fl["exact"]
            if manyzeros(want) and not snap["plain"]:
                want = m.convert(xq)["float"]["exact"]
            stored = rows[name[0]] if name else None
            # The fields' numbers are floats, as the page's are; the
            # panel writes the base as a whole number.
            said = int(base) if isinstance(base, float) else base
            if not name or not name[0].endswith(f", in base {said}") or \
                    not shows(stored, want):
                problems.append(f"float {name} {str(stored)[:40]!r}, not "
                                f"{want[:40]!r} in base {said}")
    elif snap["float"]:
        problems.append("a float drawn with no format")
    t = q["options"]["width"]
    if snap["bits"] is not None:
        b = m.convert({"n": q["n"], "i": q["i"], "o": 2,
                       "options": {"width": t, "repeat": True}})
        whole = b.get("digits", "").split(".")[0]
        if snap["bits"] != whole:
            problems.append(f"bits {snap['bits']}, not {whole}")
    return problems


class Walk:
    def __init__(self, p, rng):
        self.p, self.rng = p, rng

    def el(self, css):
        return self.p.d.find_element(By.CSS_SELECTOR, css)

    def some(self, css):
        return self.p.d.find_elements(By.CSS_SELECTOR, css)

    def text(self):
        """Something to type: a character mostly, a whole text now and
        then."""
        r = self.rng
        return r.choice(TEXTS) if r.random() < 0.2 else r.choice(CHARS)

    def caret(self, e, where=None):
        """Puts the caret of field e somewhere in it, or selects all."""
        n = len(e.get_attribute("value"))
        k = self.rng.randint(0, n) if where is None else where
        self.p.js("arguments[0].focus(); arguments[0].setSelectionRange("
                  "arguments[1], arguments[2])", e, k, k)

    def edit(self):
        """One edit, of a kind drawn at random; returns what it was."""
        r, p = self.rng, self.p
        kind = r.choices(["type", "delete", "replace", "check", "paste",
                          "quick", "bit", "bitkey", "swap", "address",
                          "back", "clear", "unfold", "more", "places"],
                         [30, 14, 14, 6, 4, 4, 4, 3, 2, 4, 2, 3, 2, 2, 1])[0]
        key = r.choices(list(FIELDS), [4, 3, 8, 2, 2, 1, 2])[0]
        e = self.el("#" + FIELDS[key])
        if kind == "type":
            t = self.text()
            self.caret(e)
            e.send_keys(t)
            return f"type {t!r} into {key}"
        if kind == "delete":
            if not e.get_attribute("value"):
                return "nothing to delete"
            self.caret(e)
            n = r.randint(1, 3)
            e.send_keys(Keys.BACKSPACE * n)
            return f"delete {n} in {key}"
        if kind in ("replace", "clear"):
            t = "" if kind == "clear" else r.choice(
                FORMATS if key == "f" else TEXTS if key == "n" else NUMBERS)
            e.click()
            e.send_keys(Keys.CONTROL, "a")
            e.send_keys(Keys.DELETE)
            if t:
                e.send_keys(t)
            return f"{key} = {t!r}"
        if kind == "check":
            k = r.choice(list(CHECKS))
            self.el("#" + CHECKS[k]).click()
            return f"tick {k}"
        if kind == "paste":
            # What a Copy button copied, pasted anywhere in a field.
            buttons = [b for b in self.some("#columns .copy")
                       if b.is_displayed()]
            if not buttons:
                return "nothing to copy"
            r.choice(buttons).click()
            time.sleep(0.05)
            self.caret(e)
            e.send_keys(Keys.CONTROL, "v")
            return f"paste into {key}"
        if kind == "quick":
            b = r.choice(self.some(".quick button"))
            b.click()
            return f"quick {b.text}"
        if kind == "bit":
            bits = self.some("#columns .bit")
            if not bits:
                return "no bits"
            b = r.choice(bits)
            p.js("arguments[0].scrollIntoView({block: 'center'})", b)
            b.click()
            return f"flip bit {b.get_attribute('data-bit')}"
        if kind == "bitkey":
            bits = self.some("#columns .bit[tabindex='0']")
            if not bits:
                return "no bits"
            p.js("arguments[0].focus()", bits[0])
            k = r.choice([Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.HOME,
                          Keys.END, Keys.SPACE, Keys.ENTER])
            p.d.switch_to.active_element.send_keys(k)
            return f"bit key {k!r}"
        if kind in ("unfold", "more", "places"):
            # A long value shown whole or folded again; a base's packed
            # words opened or shut; a float's places shown or not.
            found = self.some({"unfold": "#columns .unfold",
                               "more": "#columns .more summary",
                               "places": "#columns .places"}[kind])
            if not found:
                return f"no {kind}"
            b = r.choice(found)
            p.js("arguments[0].scrollIntoView({block: 'center'})", b)
            b.click()
            return kind
        if kind == "swap":
            b = self.el("#swap")
            if not b.is_enabled():
                return "no swap"
            b.click()
            return "swap"
        if kind == "back":
            # Back, and Forward again where Back left the page.
            p.d.back()
            if not p.d.current_url.startswith(p.url):
                p.d.forward()
                return "back and forward"
            return "back"
        # An address made from the same alphabet.
        parts = []
        for k in ("i", "o", "d", "t", "g", "f"):
            if r.random() < 0.4:
                v = r.choice(FORMATS if k == "f" else NUMBERS)
                parts.append(f"{k}={v}")
        for k in CHECKS:
            if r.random() < 0.15:
                parts.append(f"{k}=1")
        parts.append("n=" + "".join(r.choice(CHARS.replace("&", ""))
                                    for _ in range(r.randint(0, 12))))
        h = "#" + "&".join(parts)
        p.js("location.hash = arguments[0]", h.replace("%", "%25")
             .replace(" ", "%20"))
        return f"address {h}"


def walk(p, script):
    """The walk's row: its problems, the first few of them, with the
    edits that led to them."""
    seed = int(os.environ.get("WALKSEED") or
               random.SystemRandom().randrange(1 << 31))
    edits = int(os.environ.get("WALKEDITS") or 2000)
    print(f"  walk seed {seed}: WALKSEED={seed} repeats this walk",
          flush=True)
    rng = random.Random(seed)
    m = Module(script)
    problems, done, recent = [], [], []
    try:
        p.open("#o=16&n=255.5")
        w = Walk(p, rng)
        for k in range(edits):
            if rng.random() < 0.02:
                p.open("#o=16&n=255.5")
                recent.append("open")
            recent.append(w.edit())
            recent = recent[-6:]
            snap = settled(p)
            found = judge(m, snap)
            done.append(recent[-1])
            if found:
                problems.append(f"edit {k} (seed {seed}), after "
                                f"{recent}: {found[:3]}; fields "
                                f"{ {a: str(b)[:30] for a, b in snap['fields'].items()} }")
                if len(problems) >= 5:
                    break
    finally:
        m.close()
    return problems


def settled(p):
    """The first snapshot that is not busy."""
    deadline = time.monotonic() + 90
    while True:
        try:
            snap = p.js(SNAPSHOT)
        except WebDriverException:
            # The page still loading, after Back and Forward.
            snap = {"busy": True}
        if not snap["busy"]:
            return snap
        if time.monotonic() > deadline:
            raise AssertionError("the page stayed busy")
        time.sleep(0.01)
