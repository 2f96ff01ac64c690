#!/usr/bin/python3
"""The page in headless Chromium, used as its people would: each row opens
it, types, clicks, scrolls, pastes and goes Back with the keyboard and the
mouse, and reads what it shows, and axe-core finds nothing to fault in
what every row leaves drawn, as it is and again in the dark theme at
200% text.  Rows for the faults of the page's first
version: the wheel over a base, the refused character out of sight, bytes
named that no one typed, a Swap that could not come back, a base flashing
its error while typed, a + lost from the address, pasted spaces refused,
contrast, live regions, tab stops and the browser's text size.  The
expected values are worked out by hand: 255.5 is FF.8 in base 16; -5 in 8
bits is 256 - 5 = 251, 11111011 and FB; 1000.5 is E (14), g (48) and Y
(34) in base 68; 0.1 in base 3 does not end.  Last, screenshots at 320,
360, 768 and 1280 pixels, light and dark, in the page's folder.
With --bench, times the page instead: from opening it to the first result
drawn, and each keystroke to the next frame drawn after it.
Needs Debian's chromium, chromium-driver and python3-selenium, and
axe-core in tests/web (cmake/needs ci).
Usage: browser.py [--bench] PAGE-FOLDER [ROWS], ROWS a part of the names
of the rows to run."""

import gzip
import http.server
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from fractions import Fraction

# This folder's platform.py is a test, not the library's platform module,
# which selenium needs: the folder goes on the path only after it.
HERE = sys.path.pop(0)
from selenium import webdriver  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

sys.path.append(HERE)
# The test's own arithmetic on long numerals; the literals are read back
# by a python3 of the default limits.
sys.set_int_max_str_digits(0)
import target  # noqa: E402
import walker  # noqa: E402
from target import MAXLEN  # noqa: E402

AXE = os.path.join(HERE, "web", "node_modules", "axe-core", "axe.min.js")
RUSTC = "/usr/bin/rustc"

# When the page drew its first result, in milliseconds from its start, or
# 0 before it has: the page marks it on the performance timeline.
FIRST = """
const m = performance.getEntriesByName('radix68-first-result');
return m.length ? m[0].startTime : 0;"""

# What each column shows, label by label, read from the page.
COLUMNS = """
return Array.from(document.querySelectorAll('#columns .column')).map(c => {
    const o = {base: c.querySelector('h3').textContent};
    c.querySelectorAll('dt').forEach(dt => {
        o[dt.textContent] = dt.nextElementSibling.querySelector('.value')
            .textContent;
    });
    o.notes = Array.from(c.querySelectorAll('p')).map(p => p.textContent);
    return o;
});"""


def browser(profile):
    """Headless Chromium that reaches nothing beyond this machine."""
    o = webdriver.ChromeOptions()
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu",
              "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--disable-dev-shm-usage",
              "--user-data-dir=" + profile):
        o.add_argument(a)
    o.binary_location = "/usr/bin/chromium"
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                            options=o)


class Page:
    def __init__(self, d, url):
        self.d, self.url = d, url

    def size(self, width, height=900, dark=False, text=16):
        """The window's width, its theme and the browser's text size."""
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1,
            "mobile": False})
        self.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme",
                          "value": "dark" if dark else "light"}]})
        self.d.execute_cdp_cmd("Page.setFontSizes", {
            "fontSizes": {"standard": text, "fixed": round(text * 13 / 16)}})

    def open(self, fragment="", width=1280, dark=False, text=16, url=None):
        self.size(width, dark=dark, text=text)
        self.d.get("about:blank")
        self.d.get((url or self.url) + fragment)
        self.wait(lambda: self.js(FIRST) > 0)
        self.settle()

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def wait(self, ok, what="the page"):
        deadline = time.monotonic() + target.WAIT
        while not ok():
            if time.monotonic() > deadline:
                raise AssertionError(f"{what} did not come")
            time.sleep(0.02)

    def settle(self):
        """Waits for the conversion the last edit scheduled."""
        self.wait(lambda: not self.js(
            "return document.getElementById('columns')"
            ".hasAttribute('aria-busy')"), "the conversion")

    def el(self, css):
        return self.d.find_element(By.CSS_SELECTOR, css)

    def value(self, field):
        return self.el("#" + field).get_attribute("value")

    def type(self, field, keys, clear=True):
        """Types into a field as a person would: select all, then keys."""
        e = self.el("#" + field)
        e.click()
        if clear:
            e.send_keys(Keys.CONTROL, "a")
            e.send_keys(Keys.DELETE)
        e.send_keys(keys)
        self.settle()

    def columns(self):
        return self.js(COLUMNS)

    def more(self, column):
        """Opens a base's packed words, as a click on its summary, and
        waits for them to be drawn: the details' toggle, which asks for
        them, comes after the click."""
        self.el(f'.more[data-column="{column}"] summary').click()
        self.wait(lambda: self.js(
            f"return !!document.querySelector('.more[data-column=\"{column}"
            f"\"] > :not(summary)')"), "the packed words")
        self.settle()

    def why(self, field):
        return self.el(f"#{field}-why").get_attribute("textContent")

    def axe(self):
        """axe-core's WCAG 2.1 A and AA violations in what is drawn."""
        if not self.js("return !!window.axe"):
            with open(AXE) as f:
                self.js(f.read())
        found = self.d.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: [
                'wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})
              .then(r => done(r.violations.map(v => v.id + ' (' +
                  v.nodes.map(n => n.target.join(' ')).slice(0, 3)
                  .join(', ') + ')')), e => done(['axe: ' + e]));""")
        return [f"axe: {v}" for v in found]


def expect(got, want, where=""):
    return [f"{where}{k}: {got.get(k)!r}, not {v!r}" for k, v in want.items()
            if got.get(k) != v]


def converts(fragment, want):
    """Opens a fragment; want holds a dict of labels for each column."""
    def run(p):
        p.open(fragment)
        for c in range(len(want)):
            p.more(c)
        got = p.columns()
        if len(got) != len(want):
            return [f"{len(got)} columns, not {len(want)}"]
        return sum((expect(g, w, g["base"] + " ") for g, w in
                    zip(got, want)), [])
    return run


def typed(p):
    """The fields as a person fills them: bases, numeral and width, the
    output bases from the buttons one click away."""
    p.open("#o=16&n=1")
    p.type("inbase", "10")
    p.el('.quick button[data-base="2"]').click()
    p.el('.quick button[data-base="16"]').click()
    p.el('.quick button[data-base="16"]').click()
    p.settle()
    p.type("width", "8")
    p.type("numeral", "-5")
    # 16, then 2 added, 16 taken away and added again, after 2.
    problems = expect({"o": p.value("outbases")}, {"o": "2,16"})
    p.more(1)
    got = p.columns()
    # Grouped as base 2 is by default: by 4.
    problems += expect(got[0], {"base": "Base 2",
                                "Exact, 8-bit two's complement": "1111'1011"})
    problems += expect(got[1], {"base": "Base 16",
                                "Exact, 8-bit two's complement": "FB",
                                "intout": "000000FB"})
    pressed = p.js("return Array.from(document.querySelectorAll('.quick "
                   "button[data-base]')).map(b => b.getAttribute("
                   "'aria-pressed'))")
    if pressed != ["true", "false", "false", "true"]:
        problems.append(f"pressed {pressed}")
    return problems


def rounded(p):
    """Exact only where the digits are; 0.1 is rounded at the fewest
    digits that read back, no fewer than a word holds: 16 in base 3, 8 in
    base 16; the packed digits are explained."""
    p.open("#i=10&o=3,16&n=0.1")
    got = p.columns()
    problems = []
    labels = [[k for k in c if k.startswith(("Exact", "Rounded"))]
              for c in got]
    if labels != [["Rounded at 16 digits"], ["Rounded at 8 digits"]]:
        problems.append(f"labelled {labels}")
    p.open("#o=16&n=255.5")
    p.more(0)
    if "Exact" not in p.columns()[0]:
        problems.append("255.5 in base 16 is not labelled exact")
    if not any("cut, not rounded" in n for n in p.columns()[0]["notes"]):
        problems.append("no line on why the packed digits differ")
    if "(8 in base 16)" not in p.el("#digits-note").text:
        problems.append(f"digits note {p.el('#digits-note').text!r}")
    return problems


def wheel(p):
    """The wheel over a focused base scrolls the page; the base stays."""
    p.open("#i=10&o=16&n=255.5", width=360)
    e = p.el("#inbase")
    e.click()
    ActionChains(p.d).scroll_from_origin(
        webdriver.common.actions.wheel_input.ScrollOrigin.from_element(e),
        0, 300).perform()
    p.settle()
    return expect({"i": p.value("inbase"), "hash": p.js(
        "return location.hash")}, {"i": "10", "hash": "#i=10&o=16&n=255.5"})


def halftyped(p):
    """A base on its way to 16 waits quietly at 1; it is told of once
    typing pauses, and NaN is never shown."""
    p.open("#i=10&o=2&n=11")
    p.type("inbase", "1")
    problems = []
    if p.why("inbase"):
        problems.append(f"at once: {p.why('inbase')!r}")
    time.sleep(1.8)
    if "2 to 68" not in p.why("inbase"):
        problems.append(f"after a pause: {p.why('inbase')!r}")
    p.type("inbase", "6", clear=False)
    problems += expect(p.columns()[0], {"Exact": "1'0001"})
    p.type("outbases", "x1")
    p.el("#numeral").click()
    p.settle()
    if "NaN" in p.el("body").text or not p.why("outbases"):
        problems.append(f"outbases x1: {p.why('outbases')!r}")
    if p.el("#outbases").get_attribute("aria-invalid") != "true" or \
            "outbases-why" not in p.el("#outbases").get_attribute(
                "aria-describedby"):
        problems.append("the output bases' error is not tied to them")
    return problems


def inview(p):
    """A refused character at the end of a long numeral is marked where
    it can be seen, and the mark follows the field as it scrolls."""
    p.open("#i=10&o=16&n=1", width=360)
    p.type("numeral", "7" * 120 + "x" + "7" * 5)
    seen = p.js("""
        const m = document.querySelector('#mirror mark'),
            box = document.getElementById('mirror').getBoundingClientRect(),
            r = m.getBoundingClientRect();
        return [m.textContent, r.left >= box.left && r.right <= box.right];
        """)
    problems = [] if seen == ["x", True] else [f"mark {seen}"]
    p.el("#numeral").send_keys(Keys.HOME)
    time.sleep(0.2)
    pair = p.js("return [document.getElementById('numeral').scrollLeft, "
                "document.getElementById('mirror').scrollLeft]")
    if pair[0] != pair[1] or pair[0] != 0:
        problems.append(f"field and mark scrolled to {pair}")
    return problems


def named(p):
    """Characters named as they were typed, as the command line names
    them; 78 digits and an e with an accent are no numeral too long."""
    problems = []
    for text, want in (
            ("\u22125", "'\u2212' (U+2212) is not a digit of base 10"),
            ("1\u200b2", "U+200B is not a digit of base 10"),
            ("\U0001F600", "'\U0001F600' (U+1F600) is not a digit of base "
             "10"),
            ("\uff11\uff12", "'\uff11' (U+FF11) is not a digit of base 10"),
            ("7" * 78 + "\u00e9", "'\u00e9' (U+00E9) is not a digit of "
             "base 10")):
        p.open("#i=10&o=16&n=1")
        p.type("numeral", text)
        if p.why("numeral") != want:
            problems.append(f"{text[-3:]!r}: {p.why('numeral')!r}")
    return problems


def swaps(p):
    """Swap takes the first column and gives it back; from 79 nines into
    base 2, and back again.  A result longer than a numeral may be is
    not swapped, and says why."""
    nines = "9" * 79
    p.open(f"#i=10&o=2&g=none&n={nines}")
    p.el("#swap").click()
    p.settle()
    problems = expect({"i": p.value("inbase"), "o": p.value("outbases")},
                      {"i": "2", "o": "10"})
    if p.columns()[0].get("Exact") != nines:
        problems.append("Swap did not give the nines back")
    p.el("#swap").click()
    p.settle()
    if p.value("numeral") != nines:
        problems.append("Swap again did not bring the numeral back")
    p.open("#i=68&o=2&n=" + "z" * 3000)
    b = p.el("#swap")
    if b.is_enabled() or f"more than {MAXLEN}" not in \
            p.el("#swap-why").text:
        problems.append(f"swap of 18,000 digits: {p.el('#swap-why').text!r}")
    # A two's complement column reads back as two's complement.
    p.open("#i=10&o=10,16&t=8&n=-5")
    p.more(1)
    p.el('.swapone[data-column="1"]').click()
    p.settle()
    problems += expect({"i": p.value("inbase"), "n": p.value("numeral"),
                        "s": p.el("#signed").is_selected()},
                       {"i": "16", "n": "FB", "s": True})
    problems += expect(p.columns()[0], {"Exact": "-5"})
    return problems


def stale(p):
    """Nothing of an earlier answer stays beside fields it does not
    answer: a width of 0, then -1000 typed, leave no result, no title of
    the old one and no Swap; a width no value fits is said once, not in
    every column; a link with an escape that is no character answers
    nothing and says so."""
    problems = []
    p.open("#o=16&n=255")
    p.type("width", "0")
    p.type("numeral", "-1000")
    if p.columns() or "FF" in p.d.title or p.el("#swap").is_enabled():
        problems.append(f"width 0: {p.columns()}, title {p.d.title!r}")
    if p.why("width") != "width must be 1 to 65536 bits: 0":
        problems.append(f"width 0: {p.why('width')!r}")
    # 300 fits in no 8 bits: the same reason in every column, said once
    # at the width and once where the results would be.
    p.open("#o=2,8,16&t=8&n=300")
    said = p.el("body").text.count("does not fit in 8 bits")
    if p.columns() or said != 2:
        problems.append(f"width 8, 300: said {said} times")
    # Every refusal of the request, and a base half typed, at once.
    for field, keys in (("outbases", ""), ("digits", "100001"),
                        ("group", "0"), ("inbase", "1")):
        p.open("#o=16&n=255")
        p.type(field, keys)
        if p.columns() or "FF" in p.d.title or p.el("#swap").is_enabled():
            problems.append(f"{field} {keys!r}: a result stays")
    p.open("#o=16&n=255&t=")
    p.el("#signed").click()
    p.settle()
    if p.columns() or p.why("width") != "signed reading needs a width":
        problems.append(f"signed without a width: {p.why('width')!r}")
    p.open("#o=16&n=%E0%A4%A")
    text = p.el("#columns").text
    if p.columns() or not text.startswith("This link could not be read"):
        problems.append(f"broken escape: {text!r}")
    p.type("numeral", "5")
    problems += expect(p.columns()[0], {"Exact": "5"}, "after an edit: ")
    return problems


def cutaddress(p):
    """A numeral longer than the address keeps is cut there at a code
    point, never inside a pair of surrogates: the address decodes, and
    the edit is shown."""
    p.open("#o=16&n=1")
    p.d.get_log("browser")
    p.js("const n = document.getElementById('numeral');"
         f"n.value = 'x' + '\\u{{1F600}}'.repeat({MAXLEN + 4});"
         "n.dispatchEvent(new Event('input', {bubbles: true}));")
    p.settle()
    time.sleep(1.2)
    problems = []
    n = p.js("return decodeURIComponent(location.hash.split('n=')[1])")
    # The address keeps 2 MAXLEN + 4 units: x and MAXLEN + 1 pairs.
    if n != "x" + "\U0001F600" * (MAXLEN + 1):
        problems.append(f"address holds {len(n)} units")
    errors = [e["message"] for e in p.d.get_log("browser")
              if e["level"] == "SEVERE"]
    if errors or not p.why("numeral"):
        problems.append(f"errors {errors}, why {p.why('numeral')!r}")
    return problems


def swapsbases(p):
    """Swap reads the result in its base and puts the base the numeral
    was read in, a prefix's, in its place, keeping the other output
    bases: 0x1F is 31, which swaps back to 1F in base 16; 25500 is
    0x639C."""
    problems = []
    for fragment, want, column in (
            ("#o=10&n=0x1F", {"i": "10", "o": "16", "n": "31"}, "1F"),
            ("#o=16,2,8&n=25500", {"i": "16", "o": "10,2,8", "n": "639C"},
             "25'500")):
        p.open(fragment)
        p.el("#swap").click()
        p.settle()
        problems += expect({"i": p.value("inbase"), "o": p.value(
            "outbases"), "n": p.value("numeral")}, want, fragment + ": ")
        problems += expect(p.columns()[0], {"Exact": column},
                           fragment + ": ")
    return problems


def labelled(p):
    """Two's complement is named only where a negative value was
    complemented; the link's label comes back after an edit; the link
    keeps its commas."""
    problems = []
    p.open("#o=2,10&t=8&n=5")
    labels = [[k for k in c if k.startswith("Exact")] for c in p.columns()]
    if labels != [["Exact"], ["Exact"]]:
        problems.append(f"5 at 8 bits labelled {labels}")
    p.type("numeral", "-5")
    labels = [[k for k in c if k.startswith("Exact")] for c in p.columns()]
    if labels != [["Exact, 8-bit two's complement"], ["Exact, plus 2^8"]]:
        problems.append(f"-5 at 8 bits labelled {labels}")
    p.el("#link").click()
    time.sleep(0.2)
    if p.el("#link").text == "Copy the link":
        problems.append("the link's button did not say it copied")
    if "o=2,10&" not in p.js("return location.hash"):
        problems.append(f"address {p.js('return location.hash')!r}")
    p.type("numeral", "-6")
    if p.el("#link").text != "Copy the link":
        problems.append(f"after an edit the link says {p.el('#link').text!r}")
    return problems


def address(p):
    """The address keeps a +, and the command line's words; Back, Forward
    and reload give the same conversion."""
    p.open("#i=10&o=2,8,10,16&t=32&g=4&s=1&prefix=1&n=%2B5")
    problems = expect({"n": p.value("numeral"), "g": p.value("group"),
                       "prefix": p.el("#prefix").is_selected()},
                      {"n": "+5", "g": "4", "prefix": True})
    problems += expect(p.columns()[3], {"Exact": "0x5"})
    p.open("#i=16&o=10&n=FF.8")
    p.type("numeral", "A")
    p.el("#inbase").click()
    p.d.back()
    p.wait(lambda: p.value("numeral") == "FF.8", "the numeral before")
    p.settle()
    problems += expect(p.columns()[0], {"Exact": "255.5"})
    p.d.forward()
    p.wait(lambda: p.value("numeral") == "A", "the edit again")
    p.d.refresh()
    p.wait(lambda: p.js(FIRST) > 0)
    p.settle()
    problems += expect(p.columns()[0], {"Exact": "10"})
    return problems


def throttled(p):
    """A run of keystrokes is one step of the history, and the address
    holds no more of a numeral than can be read: a paste of 500,000
    characters is refused as too long, from the field and from the
    address alike."""
    p.open("#o=16&n=1")
    p.js("""
        window.writes = {push: 0, replace: 0};
        for (const k of ['push', 'replace']) {
            const f = history[k + 'State'].bind(history);
            history[k + 'State'] = (...a) => (writes[k]++, f(...a));
        }""")
    p.type("numeral", "1234567890" * 3)
    time.sleep(0.4)
    problems = []
    # 31 keys (a Delete and 30 digits) at a few hundred a second.
    writes = p.js("return writes")
    if writes["push"] != 1 or writes["replace"] > 6:
        problems.append(f"the address written {writes} for one run of "
                        "keys")
    if not p.js("return location.hash").endswith("n=" + "1234567890" * 3):
        problems.append(f"address {p.js('return location.hash')[-40:]!r}")
    p.js("const f = document.getElementById('numeral');"
         "f.value = '7'.repeat(500000);"
         "f.dispatchEvent(new Event('input', {bubbles: true}));")
    p.settle()
    time.sleep(0.4)
    hash = p.js("return location.hash")
    if len(hash) > 2 * MAXLEN + 100:
        problems.append(f"an address of {len(hash)} characters")
    if f"more than {MAXLEN} characters" not in p.why("numeral"):
        problems.append(f"500,000 sevens: {p.why('numeral')!r}")
    p.d.refresh()
    p.wait(lambda: p.js(FIRST) > 0)
    if f"more than {MAXLEN} characters" not in p.why("numeral"):
        problems.append("reloaded, the sevens are not refused as long")
    return problems


def pasted(p):
    """Spaces and tabs around a pasted numeral go; inside it, they are
    refused."""
    p.open("#o=16&n=1")
    # Copied from the digits field, where the test writes it.
    p.js("document.getElementById('digits').value = ' \\t255.5\\t '")
    e = p.el("#digits")
    e.click()
    e.send_keys(Keys.CONTROL, "a")
    e.send_keys(Keys.CONTROL, "c")
    p.js("document.getElementById('digits').value = ''")
    e = p.el("#numeral")
    e.click()
    e.send_keys(Keys.CONTROL, "a")
    e.send_keys(Keys.CONTROL, "v")
    time.sleep(0.1)
    p.settle()
    return expect({"n": p.value("numeral"),
                   "exact": p.columns()[0].get("Exact")},
                  {"n": "255.5", "exact": "FF.8"})


def clipboard(p, button):
    """What a click on the button puts on the clipboard: pasted into the
    digits field, read, and cleared again."""
    p.el(button).click()
    time.sleep(0.2)
    e = p.el("#digits")
    e.click()
    e.send_keys(Keys.CONTROL, "a")
    e.send_keys(Keys.CONTROL, "v")
    got = p.value("digits")
    e.send_keys(Keys.CONTROL, "a")
    e.send_keys(Keys.DELETE)
    p.settle()
    return got


def copies(p):
    """Each result's button copies its plain text, the packed digits'
    button the packed digits shown, the link button the address; without
    the clipboard's interface, through a selection."""
    p.open("#o=16&g=4&n=65535.5")
    problems = []
    for drop in (False, True):
        if drop:
            p.js("Object.defineProperty(navigator, 'clipboard', "
                 "{value: undefined})")
        got = clipboard(p, "#columns .copy")
        if got != "FFFF.8":
            problems.append(f"{'fallback ' if drop else ''}copied {got!r}")
    p.more(0)
    got = clipboard(p, "#columns .more dd:first-of-type .copy")
    if got != "FFFF.80000000":
        problems.append(f"packed copied {got!r}")
    got = clipboard(p, "#link")
    if not got.endswith("index.html#o=16&g=4&n=65535.5"):
        problems.append(f"link {got[-40:]!r}")
    p.settle()
    select = p.js("return getComputedStyle(document.querySelector("
                  "'#columns .value')).userSelect")
    if select != "all":
        problems.append(f"a click selects {select}, not the whole result")
    return problems


def repeating(p):
    """Repeating digits with a line over them, their parentheses in the
    copied text, the label saying how many repeat, the checkbox in the
    address, and a numeral with a repeat read from the address."""
    p.open("#o=2,3&g=none&n=0.1")
    problems = []
    if p.el("#repeat").is_selected():
        problems.append("repeat checked without r=1")
    p.el("#repeat").click()
    p.settle()
    got = p.columns()
    problems += expect(got[0], {"Exact, 4 digits repeat after 1 digit":
                                "0.0(0011)"}, "base 2 ")
    problems += expect(got[1], {"Exact, 4 digits repeat": "0.(0022)"},
                       "base 3 ")
    line = p.js("var e = document.querySelector('#columns .repeat');"
                "return e && [e.textContent, getComputedStyle(e)"
                ".textDecorationLine];")
    if line != ["0011", "overline"]:
        problems.append(f"the repeat drawn as {line}")
    seen = p.js("return Array.prototype.map.call(document.querySelectorAll("
                "'#columns .paren'), function (e) { return "
                "e.getBoundingClientRect().width; });")
    if seen[:2] != [0, 0]:
        problems.append(f"parentheses {seen} wide")
    if "r=1" not in p.js("return location.hash"):
        problems.append("r=1 not in the address")
    got = clipboard(p, "#columns .copy")
    if got != "0.0(0011)":
        problems.append(f"copied {got!r}")
    # Read from the address: a third, written as it was typed, and in
    # base 3 as it ends there; digits with repeat is refused by digits.
    p.open("#o=10,3&n=0.(3)")
    got = p.columns()
    problems += expect(got[0], {"Exact, 1 digit repeats": "0.(3)"}, "a third ")
    problems += expect(got[1], {"Exact": "0.1"}, "a third ")
    p.open("#o=10&d=3&r=1&n=0.1")
    if p.why("digits") != "repeating digits take no number of digits":
        problems.append(f"digits with repeat: {p.why('digits')!r}")
    return problems


def titled(p):
    """The title says the conversion, the icon is inline, and served
    over http the page asks for nothing that is not there."""
    p.open("#o=16&n=255.5")
    problems = []
    title = p.d.title
    if not title.startswith("255.5 in base 10 is FF.8 in base 16"):
        problems.append(f"title {title!r}")
    icon = p.js("return document.querySelector('link[rel=icon]').href")
    if not icon.startswith("data:image/svg+xml"):
        problems.append(f"icon {icon[:40]!r}")
    asked = []

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, form, *args):
            asked.append((self.path, args[1] if len(args) > 1 else ""))

    folder = os.path.dirname(p.url[len("file://"):])
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), lambda *a: Quiet(*a, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        p.open("#o=16&n=255.5", url=f"http://127.0.0.1:"
               f"{server.server_address[1]}/index.html")
        time.sleep(0.3)
    finally:
        server.shutdown()
    bad = [a for a in asked if a[1] != "200"]
    if bad:
        problems.append(f"asked for {bad}")
    return problems


def strict(p):
    """The page's content security policy holds, and the page works under
    it: no inline script, handler or style, and no violation."""
    with open(p.url[len("file://"):]) as f:
        html = f.read()
    problems = []
    policy = re.search(r'http-equiv="Content-Security-Policy" content="'
                       r'([^"]*)"', html)
    if not policy or "script-src 'self' 'wasm-unsafe-eval'" not in \
            policy.group(1) or "unsafe-inline" in policy.group(1):
        problems.append(f"policy {policy and policy.group(1)!r}")
    if re.search(r"<script>|\son[a-z]+=|\sstyle=", html):
        problems.append("inline script, handler or style")
    p.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.violations = [];"
                  "document.addEventListener('securitypolicyviolation',"
                  "e => violations.push(e.violatedDirective));"})
    p.d.get_log("browser")
    p.open("#o=2,16&t=8&n=-5")
    p.type("numeral", "x")
    got = p.js("return window.violations")
    if got:
        problems.append(f"violations {got}")
    logs = [e["message"] for e in p.d.get_log("browser")
            if e["level"] == "SEVERE"]
    if logs:
        problems.append(f"console {logs[:2]}")
    return problems


def loaded(folder):
    """The files the page loads, and their bytes, as they are and each
    gzipped as a server sends it."""
    with open(os.path.join(folder, "index.html")) as f:
        html = f.read()
    files = ["index.html"] + re.findall(r'(?:src|href)="([^":]+)"', html)
    raw = packed = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return files, raw, packed


def small(p):
    """Everything the page loads at most 80 KB, and at most 40 KB
    gzipped, all its files counted."""
    files, raw, packed = loaded(os.path.dirname(p.url[len("file://"):]))
    return ([] if raw <= 80 * 1024 else [f"{raw} bytes in {files}"]) + \
        ([] if packed <= 40 * 1024 else [f"{packed} bytes gzipped"])


def noscript(p):
    """With JavaScript off, the page says how to convert without it."""
    p.d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled",
                        {"value": True})
    try:
        p.size(1280)
        p.d.get("about:blank")
        p.d.get(p.url)
        text = p.el("main").text
    finally:
        p.d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled",
                            {"value": False})
    return [] if "radix68 -i 10 -o 16" in text else [f"says {text[:80]!r}"]


def keyboard(p):
    """A word is one stop of the Tab key, whose arrows move from field to
    field, marking the field's digit among the packed digits; base 2 has
    two stops for its two words, not 64."""
    p.open("#i=10&o=5&n=124.68")
    p.more(0)
    stops = p.js("return Array.from(document.querySelectorAll('#columns "
                 "*')).filter(e => e.tabIndex >= 0 && !e.disabled)"
                 ".map(e => e.tagName + '.' + e.className)")
    problems = []
    words = [s for s in stops if s.startswith("DIV")]
    if len(words) != 2:
        problems.append(f"tab stops {stops}")
    # 124.68 is 444.32 in base 5: intout's top 5 bits unused, then nine
    # fields of 3 bits, the last three the packed digits 4, 4 and 4.
    lit = """return Array.from(document.querySelectorAll('#columns .digit'))
        .map((e, k) => e.classList.contains('lit') ? k : -1)
        .filter(k => k >= 0)"""
    p.js("document.querySelector('#columns .cells').focus()")
    for key, want in ((Keys.END, [2]), (Keys.ARROW_LEFT, [1]),
                      (Keys.HOME, [])):
        p.d.switch_to.active_element.send_keys(key)
        active = p.js("return document.activeElement.getAttribute("
                      "'aria-activedescendant')")
        if not active or p.js(lit) != want:
            problems.append(f"{key!r}: {active}, marked {p.js(lit)}")
    p.open("#o=2&n=1")
    p.more(0)
    n = p.js("return Array.from(document.querySelectorAll('#columns .cells'"
             ")).filter(e => e.tabIndex === 0).length")
    if n != 2:
        problems.append(f"base 2 has {n} word stops")
    return problems


def announced(p):
    """One polite live region, which says the result once typing pauses;
    nothing assertive."""
    p.open("#o=16&n=1")
    regions = p.js("return Array.from(document.querySelectorAll("
                   "'[aria-live], [role=alert], [role=status]')).map(e => "
                   "e.id + ':' + (e.getAttribute('aria-live') || "
                   "e.getAttribute('role')))")
    problems = [] if regions == ["announce:polite"] else [f"{regions}"]
    p.type("numeral", "255")
    p.type("numeral", ".5", clear=False)
    said = p.el("#announce").get_attribute("textContent")
    if said == "base 16: FF.8":
        problems.append("announced while typing")
    time.sleep(1.2)
    said = p.el("#announce").get_attribute("textContent")
    if said != "base 16: FF.8":
        problems.append(f"announced {said!r}")
    return problems


def luminance(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(int(x)) for x in re.findall(r"\d+", rgb)[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def borders(p):
    """Borders and the focus ring at 3:1 and more against the page, and
    the marked character at 4.5:1, in both themes."""
    problems = []
    for dark in (False, True):
        p.open("#i=10&o=16&n=1x", dark=dark)
        p.el("#inbase").click()
        got = p.js("""
            const s = e => getComputedStyle(e);
            const i = document.getElementById('inbase');
            return {bg: s(document.body).backgroundColor,
                    border: s(document.getElementById('outbases'))
                        .borderTopColor,
                    focus: s(i).outlineColor,
                    button: s(document.getElementById('swap'))
                        .borderTopColor,
                    mark: s(document.querySelector('#mirror mark')).color};
            """)
        theme = "dark" if dark else "light"
        for key, least in (("border", 3), ("focus", 3), ("button", 3),
                           ("mark", 4.5)):
            c = contrast(got[key], got["bg"])
            if c < least:
                problems.append(f"{theme} {key} {c:.2f}:1")
    return problems


def scaled(p):
    """At a text size of 24 pixels, everything is half as big again and
    base 2's digits under their fields still read; at 320 pixels no bit
    is under 11 pixels, and down to 256 nothing scrolls sideways."""
    problems = []
    for width, text in ((320, 16), (256, 16), (1280, 24), (320, 24)):
        p.open("#o=2&n=255.5", width=width, text=text)
        p.more(0)
        got = p.js("""
            const bits = Array.from(document.querySelectorAll(
                '.field .bits span'));
            const under = Array.from(document.querySelectorAll(
                '.field .under')).map(e => e.textContent).join('');
            return {least: Math.min(...bits.map(
                        e => parseFloat(getComputedStyle(e).fontSize))),
                    narrowest: Math.min(...bits.map(
                        e => e.getBoundingClientRect().width)),
                    under: under,
                    wide: document.documentElement.scrollWidth,
                    room: document.documentElement.clientWidth,
                    label: parseFloat(getComputedStyle(
                        document.querySelector('label')).fontSize)};""")
        where = f"{width} px at text {text}: "
        if got["least"] < 11 or got["narrowest"] < 11:
            problems.append(where + f"bits of {got['least']} px, "
                            f"{got['narrowest']:.1f} px wide")
        if got["under"] != "0" * 24 + "11111111" + "1" + "0" * 31:
            problems.append(where + f"digits {got['under'][:20]!r}")
        if got["wide"] > got["room"]:
            problems.append(where + f"{got['wide']} px over {got['room']}")
        if got["label"] != text:
            problems.append(where + f"labels of {got['label']} px")
    return problems


def first(p):
    """The answer first: at 320 and 360 pixels, 640 tall, the numeral and
    the first base's line are on the first screen, and at 1280 x 800 the
    numeral and four bases' lines; the numeral has the focus on load and
    is the first field in the order of the Tab key."""
    problems = []
    for width, height, fragment, lines in (
            (320, 640, "#o=16,2&n=255.5", 1), (360, 640, "#o=16,2&n=255.5", 1),
            (1280, 800, "#o=2,8,10,16&t=64&n=-12345.75", 4)):
        p.open(fragment, width=width)
        p.size(width, height)
        got = p.js("""
            const bottom = e => e.getBoundingClientRect().bottom;
            const lines = Array.from(document.querySelectorAll(
                '#columns .line'));
            return {numeral: bottom(document.getElementById('numeral')),
                    lines: lines.map(bottom),
                    focus: document.activeElement.id,
                    first: Array.from(document.querySelectorAll(
                        'input, button, summary, [tabindex]')).filter(
                        e => e.tabIndex >= 0)[0].id};""")
        where = f"{width} x {height}: "
        if got["numeral"] > height or len(got["lines"]) < lines or \
                max(got["lines"][:lines]) > height:
            problems.append(where + f"numeral to {got['numeral']}, lines "
                            f"to {got['lines']}")
        if got["focus"] != "numeral" or got["first"] != "numeral":
            problems.append(where + f"focus on {got['focus']!r}, first "
                            f"{got['first']!r}")
    return problems


def lines(p):
    """A base a line: at 1280 pixels each base's digits, how exact they
    are and Copy stand on one line; the packed words open under it on
    request, stay open as the numeral changes, and are not kept in the
    address; the packed words are told in plain words."""
    p.open("#o=2,16&n=255.5")
    problems = []
    got = p.js("""
        return Array.from(document.querySelectorAll('#columns .line')).map(
            l => {
                const tops = Array.from(l.querySelectorAll(
                    '.value, dt, .copy')).map(e => e.getBoundingClientRect()
                    .top);
                return Math.max(...tops) - Math.min(...tops);
            });""")
    if len(got) != 2 or max(got) > 8:
        problems.append(f"lines' parts {got} pixels apart")
    shut = p.js("return Array.from(document.querySelectorAll('.more'))"
                ".map(d => d.open)")
    if shut != [False, False]:
        problems.append(f"details open {shut} on load")
    p.more(1)
    p.type("numeral", "1000.25")
    opened = p.js("return Array.from(document.querySelectorAll('.more'))"
                  ".map(d => d.open)")
    if opened != [False, True]:
        problems.append(f"after typing, details open {opened}")
    if "open" in p.js("return location.hash") or \
            "more" in p.js("return location.hash"):
        problems.append(f"address {p.js('return location.hash')!r}")
    text = p.el('.more[data-column="1"]').text
    if "dialogue" in text or "cut, not rounded" not in text:
        problems.append(f"packed words told as {text[:120]!r}")
    return problems


def grouping(p):
    """Grouping is auto unless the address says otherwise: by 4 in bases
    2 and 16, by 3 in 8 and 10, none in 36; the address says g=auto,
    g=none or the number, and an empty field is none."""
    problems = []
    p.open("#o=2,8,10,16,36&n=4294967295")
    want = {2: "1111'1111'1111'1111'1111'1111'1111'1111",
            8: "37'777'777'777", 10: "4'294'967'295", 16: "FFFF'FFFF",
            36: "1Z141Z3"}
    got = [c.get("Exact") for c in p.columns()]
    if got != list(want.values()) or p.value("group") != "auto":
        problems.append(f"auto: {got}, field {p.value('group')!r}")
    p.type("numeral", "65535")
    if "&g=auto&" not in p.js("return location.hash"):
        problems.append(f"address {p.js('return location.hash')!r}")
    p.type("group", "")
    got = [c.get("Exact") for c in p.columns()]
    if got[3] != "FFFF" or "&g=none&" not in p.js("return location.hash"):
        problems.append(f"none: {got}, {p.js('return location.hash')!r}")
    p.open("#o=10&g=none&n=65535")
    if p.value("group") != "" or p.columns()[0].get("Exact") != "65535":
        problems.append("g=none not read as none")
    p.open("#o=10&g=2&n=65535")
    if p.columns()[0].get("Exact") != "6'55'35":
        problems.append(f"g=2: {p.columns()[0]}")
    return problems


def seen(p):
    """The focus ring at 3:1 against the page and against a pressed
    button's fill; alternate fields told apart by a bar, not by hue
    alone; every button and summary at least 24 x 24 pixels; in both
    themes."""
    problems = []
    for dark in (False, True):
        theme = "dark" if dark else "light"
        p.open("#o=2,16&n=255.5", dark=dark)
        p.more(0)
        # The ring as the keyboard brings it: Tab from the output bases
        # to the first button one click away, 2, which is pressed.
        p.el("#outbases").click()
        p.d.switch_to.active_element.send_keys(Keys.TAB)
        got = p.js("""
            const s = e => getComputedStyle(e);
            const pressed = document.activeElement;
            const odd = document.querySelector('.field.odd'),
                even = document.querySelector('.field:not(.odd):not(.unused)');
            return {bg: s(document.body).backgroundColor,
                    focus: s(pressed).outlineColor,
                    fill: s(pressed).backgroundColor,
                    bar: s(odd).boxShadow, oddbg: s(odd).backgroundColor,
                    odd: s(odd).boxShadow + s(odd).borderTopStyle,
                    even: s(even).boxShadow + s(even).borderTopStyle,
                    small: Array.from(document.querySelectorAll(
                        'button, summary')).filter(e => {
                        const r = e.getBoundingClientRect();
                        return r.width > 0 && (r.width < 24 ||
                            r.height < 24);
                    }).map(e => e.textContent)};""")
        if got["fill"] == got["bg"]:
            problems.append(f"{theme}: the button focused is not pressed")
        for key in ("bg", "fill"):
            c = contrast(got["focus"], got[key])
            if c < 3:
                problems.append(f"{theme}: focus on {key} {c:.2f}:1")
        if got["odd"] == got["even"]:
            problems.append(f"{theme}: fields alike but for hue, {got['odd']}")
        # The bar over an odd field, at 3:1 against the field it marks.
        bar = re.match(r"rgba?\([^)]*\)", got["bar"])
        c = contrast(bar.group(0), got["oddbg"]) if bar else 0
        if c < 3:
            problems.append(f"{theme}: the bar {got['bar']!r} at {c:.2f}:1")
        if got["small"]:
            problems.append(f"{theme}: under 24 pixels {got['small']}")
    return problems


# What a flip of a bit gives, worked out by hand: the fragment, the bit,
# and the numeral after.  Positive numerals stay unsigned, negative ones
# and signed reading signed, a fraction is kept, and a prefix that named
# the base stays.
FLIPS = [
    ("#o=10&t=1&n=1", 0, "0"),
    ("#o=10&t=1&s=1&n=-1", 0, "0"),
    ("#o=10&t=8&n=5", 7, "133"),
    ("#o=10&t=8&n=-5", 7, "123"),
    ("#o=10&t=8&n=5.25", 0, "4.25"),
    ("#o=10&t=8&n=-5.25", 0, "-4.25"),
    ("#o=10&t=8&n=0xFF", 7, "0x7F"),
    ("#i=16&o=10&t=8&s=1&n=80", 7, "0"),
    ("#o=10&t=64&n=-1", 63, "9223372036854775807"),
    ("#o=10&t=65&n=1", 64, "18446744073709551617"),
    ("#o=10&t=128&n=-1", 0, "-2"),
    ("#o=10&t=128&n=0", 127, "170141183460469231731687303715884105728"),
]


def flips(p):
    """Each bit a button: a click, or Space on it, flips it and rewrites
    the numeral; the bits drawn with bit 0 last, every bit at least 24
    pixels; past 128 bits a note instead."""
    problems = []
    for k, (fragment, bit, want) in enumerate(FLIPS):
        p.open(fragment)
        b = p.el(f'.bit[data-bit="{bit}"]')
        if k % 2:
            b.click()
        else:
            p.js("arguments[0].focus()", b)
            p.d.switch_to.active_element.send_keys(Keys.SPACE)
        p.settle()
        if p.value("numeral") != want:
            problems.append(f"{fragment} bit {bit}: {p.value('numeral')!r}"
                            f", not {want!r}")
    p.open("#o=10&t=8&n=6")
    got = p.js("""
        return Array.from(document.querySelectorAll('.bit')).map(b =>
            b.dataset.bit + b.textContent + b.getAttribute('aria-pressed')
            + (b.getBoundingClientRect().width >= 24 &&
               b.getBoundingClientRect().height >= 24));""")
    want = [f"{7 - i}{c}{'true' if c == '1' else 'false'}true"
            for i, c in enumerate("00000110")]
    if got != want:
        problems.append(f"6 at 8 bits drawn {got}")
    p.open("#o=10&t=129&n=6")
    if p.js("return document.querySelectorAll('.bit').length") != 0 or \
            "up to 128" not in p.el(".bitsbox").text:
        problems.append("129 bits drawn")
    return problems


def bitkeys(p):
    """The bits are one stop of the Tab key, a toolbar: Left and Right,
    Home and End move between them, Space and Enter flip the one in
    focus, which says its position and value; at widths 8 and 128, one
    Tab leaves them."""
    problems = []

    def focused():
        return p.js("const b = document.activeElement; return b.classList"
                    ".contains('bit') ? [Number(b.dataset.bit), "
                    "b.getAttribute('aria-label')] : null")

    def press(key):
        p.d.switch_to.active_element.send_keys(key)

    for width, numeral in ((8, "6"), (128, "1")):
        p.open(f"#o=10&t={width}&n={numeral}")
        stops = p.js("return Array.from(document.querySelectorAll("
                     "'.bitrow .bit')).filter(b => b.tabIndex >= 0).length")
        if stops != 1:
            problems.append(f"{width} bits: {stops} stops of the Tab key")
        p.js("document.querySelector('.bitrow .bit[tabindex=\"0\"]')"
             ".focus()")
        top = width - 1
        for key, want in ((Keys.ARROW_RIGHT, top - 1), (Keys.END, 0),
                          (Keys.ARROW_RIGHT, 0), (Keys.ARROW_LEFT, 1),
                          (Keys.HOME, top), (Keys.ARROW_LEFT, top),
                          (Keys.END, 0)):
            press(key)
            got = focused()
            if not got or got[0] != want:
                problems.append(f"{width} bits, {key!r}: at {got}, not {want}")
        # Bit 0 flipped by Space and back by Enter, the focus kept.
        for key, after in ((Keys.SPACE, str(int(numeral) ^ 1)),
                           (Keys.ENTER, numeral)):
            press(key)
            p.settle()
            got = focused()
            bit = "1" if int(after) & 1 else "0"
            if p.value("numeral") != after or got != [0, f"bit 0 of "
                                                        f"{width}, {bit}"]:
                problems.append(f"{width} bits, {key!r}: numeral "
                                f"{p.value('numeral')!r}, focus {got}")
        press(Keys.TAB)
        if focused():
            problems.append(f"{width} bits: Tab stays in the bits")
    return problems


def spoken(p):
    """The announcement once typing pauses: a refused numeral with its
    reason, and a width no value fits with its reason."""
    problems = []
    for fragment, keys, want in (
            ("#o=16&n=1", "42x", "The numeral is refused: 'x' is not a "
             "digit of base 10"),
            ("#o=16&t=8&n=1", "300", "does not fit in 8 bits"),
            ("#o=16,2&n=1", "-1.5", "base 16: -1.8; base 2: -1.1")):
        p.open(fragment)
        p.type("numeral", keys)
        time.sleep(1.2)
        said = p.el("#announce").get_attribute("textContent")
        if said != want:
            problems.append(f"{keys!r}: announced {said!r}, not {want!r}")
    return problems


def plaincopy(p):
    """Copy copies the digits without the marks between groups, which are
    for reading, and each Copy names its base."""
    p.open("#o=10,2&n=4294967295")
    problems = []
    names = p.js("return Array.from(document.querySelectorAll('.line "
                 ".copy')).map(b => b.getAttribute('aria-label'))")
    if names != ["Copy base 10", "Copy base 2"]:
        problems.append(f"named {names}")
    got = clipboard(p, ".line .copy")
    if p.columns()[0].get("Exact") != "4'294'967'295" or got != "4294967295":
        problems.append(f"copied {got!r}")
    return problems


def mended(p):
    """Each fault found by trying the page: an output base still to be
    typed after a comma, or between two, is none, and the address keeps
    none; a list with no base says so; a whole number out of range is
    named as out of range; a misplaced _ is named as _; the width buttons
    show the width typed; inf, -inf and nan read under a float format;
    the pattern box without a format says it needs one."""
    problems = []
    p.open("#o=16&n=255.5")
    p.type("outbases", ",", clear=False)
    p.type("numeral", "100")
    got = p.columns()
    if [c.get("Exact") for c in got] != ["64"] or "255" in p.d.title or \
            "o=16&" not in p.js("return location.hash"):
        problems.append(f"16,: {got}, {p.d.title!r}, "
                        f"{p.js('return location.hash')!r}")
    p.open("#o=16,,2&n=100")
    got = [c.get("Exact") for c in p.columns()]
    if got != ["64", "110'0100"]:
        problems.append(f"16,,2: {got}")
    p.open("#o=,&n=100")
    if p.columns() or p.why("outbases") != "1 to 16 output bases: 0 given":
        problems.append(f"o=,: {p.why('outbases')!r}")
    for field, text, want in (
            ("outbases", "-2", "output base must be 2 to 68: -2"),
            ("width", "-8", "width must be 1 to 65536 bits: -8"),
            ("digits", "-1", "digits after the point must be 0 to 100000: "
             "-1"),
            ("inbase", "99999999999", "input base must be 2 to 68: "
             "99999999999"),
            ("digits", "2.5", "digits after the point must be 0 to 100000: "
             "not a whole number"),
            ("numeral", "1_", "a _ goes only between two digits")):
        p.open("#o=16&n=1")
        p.type(field, text)
        p.el("#numeral" if field != "numeral" else "#inbase").click()
        time.sleep(1.7)
        p.settle()
        if p.why(field) != want:
            problems.append(f"{field} {text!r}: {p.why(field)!r}")
    p.open("#o=16&n=-1")
    for width, want in (("16", ["false", "true", "false", "false"]),
                        ("12", ["false"] * 4), ("8", ["true", "false",
                                                      "false", "false"])):
        p.type("width", width)
        pressed = p.js("return Array.from(document.querySelectorAll("
                       "'[data-width]')).map(b => b.getAttribute("
                       "'aria-pressed'))")
        if pressed != want:
            problems.append(f"width {width}: pressed {pressed}")
    for numeral, title, value in (("inf", "Float 32, infinity", "inf"),
                                  ("-inf", "Float 32, infinity", "-inf"),
                                  ("nan", "Float 32, nan", "nan")):
        p.open("#o=16,10&f=32&n=" + numeral)
        got = p.columns()
        box = p.js("const b = document.querySelector('.floatbox'); "
                   "return b && b.querySelector('h3').textContent")
        if [c.get("As a float, 32") for c in got] != [value, value] or \
                box != title or p.why("numeral"):
            problems.append(f"{numeral} as a float: {got}, {box!r}")
    p.open("#o=16&p=1&n=3F800000")
    if "choose one" not in p.why("float"):
        problems.append(f"a pattern with no format: {p.why('float')!r}")
    return problems


# Conversions that held the main thread for a tenth of a second to
# seconds, each but its last key: the fragment, and the key.
LONG = [
    ("#o=" + ",".join(["2"] * 16) + "&n=" + "9" * 9999, "9"),
    ("#o=2,3,7,10&r=1&i=17&n=0.000", "1"),
    ("#o=2,8,10,16&t=65536&r=1&n=-0.", "1"),
    ("#o=2,8,10,16&n=" + "7" * 9999, "7"),
    ("#f=128&n=1e-496", "6"),
]

# Types the key at the end of the numeral as an input event, and runs
# tasks on the main thread until the answer is drawn: how many ran
# while the results were busy, and whether, past the wait for a long
# conversion, the results said so with no old answer beside them.
PROBE = """
const done = arguments[arguments.length - 1];
const n = document.getElementById('numeral');
const cols = document.getElementById('columns');
n.value += arguments[0];
n.dispatchEvent(new Event('input', {bubbles: true}));
const start = performance.now();
let ticks = 0, said = false, stale = false;
function tick() {
    if (!cols.hasAttribute('aria-busy'))
        return done({ticks, said, stale, took: performance.now() - start,
            answered: cols.querySelectorAll('.column, .floatbox').length});
    ticks++;
    if (performance.now() - start > 200) {
        if (cols.textContent.indexOf('Converting') >= 0)
            said = true;
        if (cols.querySelector('.column'))
            stale = true;
    }
    setTimeout(tick, 0);
}
/* The first tick queued after the work the key asked for, which, done
 * here, would run first. */
setTimeout(tick, 0);"""


def opened(p, fragment):
    """Opens a fragment whose first answer may take seconds."""
    p.size(1280)
    p.d.get("about:blank")
    p.d.get(p.url + fragment)
    deadline = time.monotonic() + 60
    while not p.js(FIRST):
        if time.monotonic() > deadline:
            raise AssertionError(f"{fragment[:40]} did not come")
        time.sleep(0.05)


def offmain(p):
    """No conversion holds the main thread: while each long one is worked
    out, the page's own tasks go on running, and past a moment the
    results say that it is working, with no old answer beside them."""
    problems = []
    p.d.set_script_timeout(120)
    for fragment, key in LONG:
        opened(p, fragment)
        got = p.d.execute_async_script(PROBE, key)
        if got["ticks"] < 1 or not got["answered"]:
            problems.append(f"{fragment[:40]}: {got}")
        if got["stale"]:
            problems.append(f"{fragment[:40]}: an old answer while working")
        # Work that went on well past the wait said that it was working.
        if got["took"] > 400 and not got["said"]:
            problems.append(f"{fragment[:40]}: {got['took']:.0f} ms "
                            f"without a word")
    return problems


def readings(p):
    """The bits read unsigned and signed at the edges of the width, and
    their bytes in both orders, little-endian first, padded to bytes."""
    problems = []
    for fragment, want in (
            ("#o=16&t=8&n=127", ["127", "127", "7F", "7F"]),
            ("#o=16&t=8&n=128", ["128", "-128", "80", "80"]),
            ("#o=16&t=8&n=-128", ["128", "-128", "80", "80"]),
            ("#o=16&t=8&n=255", ["255", "-1", "FF", "FF"]),
            ("#o=16&t=8&n=0", ["0", "0", "00", "00"]),
            ("#o=16&t=16&n=0x1234", ["4660", "4660", "34 12", "12 34"]),
            ("#o=16&t=12&n=0xABC", ["2748", "-1348", "BC 0A", "0A BC"])):
        p.open(fragment)
        got = p.js("return Array.from(document.querySelectorAll("
                   "'.readings .value')).map(e => e.textContent)")
        if got != want:
            problems.append(f"{fragment}: {got}, not {want}")
    return problems


def widths(p):
    """The widths one click away set the width, show it pressed, and
    clear it when pressed again."""
    p.open("#o=16&n=-1")
    problems = []
    p.el('.quick button[data-width="16"]').click()
    p.settle()
    if p.value("width") != "16" or p.columns()[0].get(
            "Exact, 16-bit two's complement") != "FFFF":
        problems.append(f"16: {p.value('width')!r} {p.columns()}")
    pressed = p.js("return Array.from(document.querySelectorAll("
                   "'[data-width]')).map(b => b.getAttribute('aria-pressed'))")
    if pressed != ["false", "true", "false", "false"]:
        problems.append(f"pressed {pressed}")
    p.el('.quick button[data-width="16"]').click()
    p.settle()
    if p.value("width") != "":
        problems.append(f"pressed again: {p.value('width')!r}")
    return problems


# The literals each line offers, worked out by hand: the fragment, and
# for each line its language's literal, or no key where that language
# cannot write the value; and the value, where the numeral is not one
# that Fraction reads.  At every bound: C's u and ull, JavaScript's n,
# Rust's types either side of each, signed down to -2^(N - 1), and a
# fraction in C only where it is exactly a double.
HUGE = 2 ** 127
LITERALS = [
    ("#o=2,8,10,16&n=255", [
        {"C": "0xFFu", "Python": "0b1111_1111", "JavaScript": "0b11111111",
         "Rust": "0b11111111_u8"},
        {"C": "0xFFu", "Python": "0o377", "JavaScript": "0o377",
         "Rust": "0o377_u8"},
        {"C": "255u", "Python": "255", "JavaScript": "255", "Rust": "255_u8"},
        {"C": "0xFFu", "Python": "0xFF", "JavaScript": "0xFF",
         "Rust": "0xFF_u8"}]),
    ("#o=16,10&n=4294967295", [
        {"C": "0xFFFFFFFFu", "Python": "0xFFFF_FFFF",
         "JavaScript": "0xFFFFFFFF", "Rust": "0xFFFFFFFF_u32"},
        {"C": "4294967295u", "Python": "4_294_967_295",
         "JavaScript": "4294967295", "Rust": "4294967295_u32"}]),
    ("#o=16&n=4294967296", [
        {"C": "0x100000000ull", "Python": "0x1_0000_0000",
         "JavaScript": "0x100000000", "Rust": "0x100000000_u64"}]),
    ("#o=10&n=9007199254740992", [
        {"C": "9007199254740992ull", "Python": "9_007_199_254_740_992",
         "JavaScript": "9007199254740992", "Rust": "9007199254740992_u64"}]),
    ("#o=10&n=9007199254740993", [
        {"C": "9007199254740993ull", "Python": "9_007_199_254_740_993",
         "JavaScript": "9007199254740993n",
         "Rust": "9007199254740993_u64"}]),
    ("#o=16&n=18446744073709551615", [
        {"C": "0xFFFFFFFFFFFFFFFFull", "Python": "0xFFFF_FFFF_FFFF_FFFF",
         "JavaScript": "0xFFFFFFFFFFFFFFFFn",
         "Rust": "0xFFFFFFFFFFFFFFFF_u64"}]),
    ("#o=16&n=18446744073709551616", [
        {"Python": "0x1_0000_0000_0000_0000",
         "JavaScript": "0x10000000000000000n",
         "Rust": "0x10000000000000000_u128"}]),
    (f"#o=16&n={2 * HUGE - 1}", [
        {"Python": "0x" + "_".join(["FFFF"] * 8),
         "JavaScript": "0x" + "F" * 32 + "n", "Rust": "0x" + "F" * 32 +
         "_u128"}]),
    (f"#o=16&n={2 * HUGE}", [
        {"Python": "0x1" + "_0000" * 8,
         "JavaScript": "0x1" + "0" * 32 + "n"}]),
    ("#o=10&n=-128", [
        {"Python": "-128", "JavaScript": "-128", "Rust": "-128_i8"}]),
    ("#o=16&n=-128", [
        {"Python": "-0x80", "JavaScript": "-0x80", "Rust": "-0x80_i8"}]),
    ("#o=10&n=-127", [
        {"Python": "-127", "JavaScript": "-127", "Rust": "-127_i8"}]),
    ("#o=10&n=-129", [
        {"Python": "-129", "JavaScript": "-129", "Rust": "-129_i16"}]),
    ("#o=10&n=-9223372036854775808", [
        {"Python": "-9_223_372_036_854_775_808",
         "JavaScript": "-9223372036854775808n",
         "Rust": "-9223372036854775808_i64"}]),
    ("#o=10&n=-9223372036854775809", [
        {"Python": "-9_223_372_036_854_775_809",
         "JavaScript": "-9223372036854775809n",
         "Rust": "-9223372036854775809_i128"}]),
    (f"#o=16&n=-{HUGE}", [
        {"Python": "-0x8000" + "_0000" * 7,
         "JavaScript": "-0x8" + "0" * 31 + "n",
         "Rust": "-0x8" + "0" * 31 + "_i128"}]),
    (f"#o=16&n=-{HUGE + 1}", [
        {"Python": "-0x8000" + "_0000" * 6 + "_0001",
         "JavaScript": "-0x8" + "0" * 30 + "1n"}]),
    ("#o=16,10&n=255.5", [{"C": "0xFF.8p0"}, {"C": "0xFF.8p0"}]),
    ("#o=2&n=-1.5", [{"C": "-0x1.8p0"}]),
    ("#o=16,10&n=-255.5", [{"C": "-0xFF.8p0"}, {"C": "-0xFF.8p0"}]),
    ("#o=16&n=-0.0625", [{"C": "-0x0.1p0"}]),
    # The least subnormal double is one; half of it and one and a half
    # of it are not, nor 2^60 + 0.5, nor 1 + 2^-53.
    ("#o=16&n=0x1p-1074", [{"C": "0x0." + "0" * 268 + "4p0"}],
     Fraction(1, 2 ** 1074)),
    ("#o=16&n=0x1p-1075", [{}], Fraction(1, 2 ** 1075)),
    ("#o=16&n=0x1.8p-1074", [{}], Fraction(3, 2 ** 1075)),
    ("#o=16&n=1152921504606846976.5", [{}]),
    ("#o=10&n=1.00000000000000011102230246251565404236316680908203125",
     [{}]),
    ("#o=10,36&n=0.1", [{}, {}]),
    ("#o=36&n=255", [{}]),
    # Python reads a decimal literal of 4300 digits, and none longer.
    ("#o=10&n=" + "9" * 4300, [{"Python": "9_" + "_".join(["999"] * 1433),
                                "JavaScript": "9" * 4300 + "n"}]),
    ("#o=10&n=" + "9" * 4301, [{}]),
]


def words(cmd):
    """What a command, which must succeed, writes, word by word."""
    return subprocess.run(cmd, capture_output=True, text=True,
                          check=True).stdout.split()


def built(d, name, source, compiler):
    """The words a program writes, its source put in folder d as name and
    built by the compiler's command, which must not fault it."""
    src, program = os.path.join(d, name), os.path.join(d, name + ".out")
    with open(src, "w") as f:
        f.write(source)
    subprocess.run([*compiler, "-o", program, src], check=True)
    return words([program])


def readback(texts):
    """What each literal reads as in its language, as an exact value,
    where the tool is on the machine: python3 and node always, cc and
    rustc if found.  A literal of a language with no tool is left out."""
    by, out = {}, {}
    for lang, text in texts:
        by.setdefault(lang, []).append(text)
    if "Python" in by:
        out["Python"] = words(["python3", "-c", "import sys\nfor t in "
                               "sys.argv[1:]: print(eval(t))",
                               *by["Python"]])
    if "JavaScript" in by:
        out["JavaScript"] = words(["node", "-e", "for (const t of "
                                   "process.argv.slice(1)) console.log("
                                   "String(eval(t)))", *by["JavaScript"]])
    # Debian's rustc, whatever else is on the path (cmake/needs ci
    # installs it); where it is not, as on a machine without the page's
    # tools, the other languages are still read back.
    cc = shutil.which("cc")
    rustc = RUSTC if os.access(RUSTC, os.X_OK) else None
    with tempfile.TemporaryDirectory() as d:
        if cc and "C" in by:
            # Whole numbers by the type their suffix gives, which
            # -Wformat checks: unsigned int for u, unsigned long long
            # for ull; fractions as the double's exact hexadecimal.
            lines = [f'printf("%a\\n", {t});' if "." in t else
                     f'printf("%llu\\n", {t});' if t.endswith("ull") else
                     f'printf("%u\\n", {t});' for t in by["C"]]
            out["C"] = built(d, "l.c", "#include <stdio.h>\nint main(void) "
                             "{\n" + "\n".join(lines) + "\nreturn 0;\n}\n",
                             [cc, "-std=c99", "-Wall", "-Werror"])
        if rustc and "Rust" in by:
            out["Rust"] = built(d, "l.rs", "fn main() {\n" + "\n".join(
                f'println!("{{}}", {t});' for t in by["Rust"]) + "\n}\n",
                [rustc, "-D", "warnings"])
    return {(lang, t): Fraction(float.fromhex(v)) if "." in t else int(v)
            for lang, vs in out.items() for t, v in zip(by[lang], vs)}


def literals(p):
    """Copy as a literal: each line offers the languages that can write
    its value, each literal as worked out by hand and read back by that
    language to the numeral's value; choosing one copies it."""
    problems, texts, values = [], [], {}
    for fragment, want, *value in LITERALS:
        p.open(fragment)
        got = p.js("""
            return Array.from(document.querySelectorAll('#columns .line'))
                .map(l => Object.fromEntries(Array.from(l.querySelectorAll(
                    'select.as option')).slice(1).map(o => [o.textContent,
                    o.value])));""")
        if got != want:
            problems.append(f"{fragment}: {got}, not {want}")
        # The value: the numeral's, or its complement's where it has one.
        value = value[0] if value else Fraction(fragment.split("n=")[1])
        for w in want:
            for lang, text in w.items():
                texts.append((lang, text))
                values[(lang, text)] = value
    for key, v in readback(texts).items():
        if v != values[key]:
            problems.append(f"{key} reads back as {v}, not {values[key]}")
    p.open("#o=16&n=255")
    # Chosen from the keyboard, by its first letter.
    p.el("select.as").send_keys("R")
    time.sleep(0.2)
    chosen = p.js("return document.querySelector('select.as')"
                  ".selectedIndex")
    e = p.el("#digits")
    e.click()
    e.send_keys(Keys.CONTROL, "a")
    e.send_keys(Keys.CONTROL, "v")
    if p.value("digits") != "0xFF_u8" or chosen != 0:
        problems.append(f"choosing Rust copied {p.value('digits')!r}, "
                        f"and left option {chosen} chosen")
    return problems


def floats(p):
    """A float format chosen: the numeral rounded to it, or read as its
    pattern, drawn as sign, exponent and fraction, with its class and
    exponent, the value stored and the shortest numeral, how far the
    value stored is from the numeral, and its bytes; the well-known
    patterns worked out by hand.  With a width the pattern is refused at
    the format, and inf read from a pattern offers no literal."""
    problems = []
    for fragment, title, parts, want in (
            ("#o=10&f=32&n=0.1", "Float 32, normal",
             ["0", "01111011", "10011001100110011001101"],
             {"Exponent": "-4", "Stored": "0.100000001490116119384765625",
              "Shortest": "0.1", "Off by": "0.000000001490116119384765625",
              "Bytes, little-endian": "CD CC CC 3D",
              "Bytes, big-endian": "3D CC CC CD"}),
            ("#o=10&f=64&p=1&n=3FB999999999999A", "Float 64, normal",
             ["0", "01111111011", "1001" * 12 + "1010"],
             {"Exponent": "-4", "Stored": "0.1000000000000000055511151231"
              "257827021181583404541015625", "Shortest": "0.1",
              "Bytes, little-endian": "9A 99 99 99 99 99 B9 3F"}),
            ("#o=10&f=16&n=65520", "Float 16, infinity",
             ["0", "11111", "0" * 10],
             {"Exponent": "none", "Stored": "inf", "Shortest": "inf",
              "Bytes, big-endian": "7C 00"}),
            ("#o=10&f=b16&n=-0", "Float b16, zero",
             ["1", "0" * 8, "0" * 7], {"Stored": "-0"}),
            # A signalling NaN's payload, read as a pattern.
            ("#o=16&f=32&p=1&n=7FA00001", "Float 32, nan",
             ["0", "1" * 8, "01" + "0" * 20 + "1"],
             {"NaN": "signalling, payload 0x200001"}),
            # A third in base 3: its float's digits repeat past the
            # most, and the shortest numeral stands for them, rounded.
            ("#i=3&o=10&f=32&n=0.1", "Float 32, normal",
             ["0", "01111101", "01" * 11 + "1"],
             {"Stored, rounded": "0.1", "Shortest": "0.1"}),
            # The small formats, x87 with its integer bit, and eXmY.
            ("#o=10&f=e4m3&n=448", "Float e4m3, normal",
             ["0", "1111", "110"], {"Stored": "448", "Shortest": "450"}),
            ("#o=10&f=e2m1&n=7", "Float e2m1, normal", ["0", "11", "1"],
             {"Stored": "6", "Overflow": "held at the largest finite "
              "value", "Bytes, little-endian": "07"}),
            ("#o=10&f=e4m3&sat=1&n=1000", "Float e4m3, normal",
             ["0", "1111", "110"], {"Stored": "448", "Overflow": "held at "
              "the largest finite value"}),
            ("#o=10&f=e4m3&n=1000", "Float e4m3, nan",
             ["0", "1111", "111"], {"Overflow": "rounded to nan, the "
              "format has no infinity"}),
            ("#o=10&f=x87&n=-1.5", "Float x87, normal",
             ["1", "0" + "1" * 14, "1", "1" + "0" * 62],
             {"Exponent": "0", "Stored": "-1.5",
              "Bytes, big-endian": "BF FF C0 00 00 00 00 00 00 00"}),
            ("#o=10&f=e6m9&n=1", "Float e6m9, normal",
             ["0", "011111", "0" * 9], {"Stored": "1"}),
            ("#o=10&f=e4m3fnuz&p=1&n=80", "Float e4m3fnuz, nan",
             ["1", "0000", "000"], {"Stored": "nan"})):
        p.open(fragment)
        got = p.js("""
            const b = document.querySelector('.floatbox');
            if (!b) return null;
            const o = {title: b.querySelector('h3').textContent,
                parts: Array.from(b.querySelectorAll('.part')).map(
                    e => Array.from(e.querySelectorAll('.group'), g =>
                        g.firstChild.textContent).join(''))};
            b.querySelectorAll('dt').forEach(dt => o[dt.textContent
                .replace(/, in base \\d+$/, '')] =
                dt.nextElementSibling.querySelector('.value').textContent);
            return o;""")
        if got is None:
            problems.append(f"{fragment}: no float drawn")
            continue
        problems += expect(got, {"title": title, "parts": parts, **want},
                           fragment + " ")
    # A format the core does not know is said at its field, with no
    # float drawn.
    p.open("#o=10&f=e16m1&n=1")
    if p.why("float") != "float format must be 16, b16, 32, 64, 128, x87, " \
            "e4m3fnuz, e5m2fnuz or eXmY: not a format" or \
            p.js("return document.querySelector('.floatbox')"):
        problems.append(f"e16m1: {p.why('float')!r}")
    p.open("#o=10&f=16&p=1&n=7C00")
    if p.columns()[0].get("Exact") != "inf" or \
            p.js("return document.querySelectorAll('select.as').length"):
        problems.append(f"inf from a pattern: {p.columns()}")
    p.open("#o=10&f=32&p=1&t=8&n=3F800000")
    if p.why("float") != "a float takes no width, signed reading, " \
            "digits or repeat" or p.columns():
        problems.append(f"a pattern with a width: {p.why('float')!r}")
    return problems


# What the float panel reads: each row's label and value.
FLOATROWS = """
const b = document.querySelector('.floatbox');
if (!b) return null;
const o = {};
b.querySelectorAll('dt').forEach(dt => o[dt.textContent] =
    dt.nextElementSibling.querySelector('.value').textContent);
return o;"""

# The float's values with an exponent where their places would hold more
# than 20 zeros, worked out by hand: 1e-21 has 20 zeros after the point,
# 1e-22 21, 10^20 20 after its 1 and 10^21 21; 2^-84 is 16^-21, 2^-88
# 16^-22; and so on in bases 3 and 36.  The label, less its base, and the
# value.
EXPONENTS = [
    ("#o=16&f=64&n=1e-21", 10, {"Shortest": "0." + "0" * 20 + "1"}),
    ("#o=16&f=64&n=1e-22", 10, {"Shortest": "1e-22"}),
    ("#o=16&f=64&n=1e20", 10, {"Stored": "1" + "0" * 20,
                               "Shortest": "1" + "0" * 20}),
    ("#o=16&f=64&n=1e21", 10, {"Stored": "1e21", "Shortest": "1e21"}),
    ("#i=16&o=10&f=64&n=0x1p-84", 16, {"Stored": "0." + "0" * 20 + "1"}),
    ("#i=16&o=10&f=64&n=0x1p-88", 16, {"Stored": "0x1p-88",
                                       "Shortest": "0x1p-88"}),
    ("#i=16&o=10&f=64&n=0x1p80", 16, {"Stored": "1" + "0" * 20}),
    ("#i=16&o=10&f=64&n=0x1p84", 16, {"Stored": "0x1p84"}),
    ("#i=3&o=10&f=64&n=1@-21", 3, {"Shortest": "0." + "0" * 20 + "1"}),
    ("#i=3&o=10&f=64&n=1@-22", 3, {"Shortest": "1@-22"}),
    ("#i=36&o=10&f=64&n=1@-21", 36, {"Shortest": "0." + "0" * 20 + "1"}),
    ("#i=36&o=10&f=64&n=1@-22", 36, {"Shortest": "1@-22"}),
    # A pattern read: its values in the first output base.
    ("#o=10,16&f=64&p=1&n=1", 10, {"Shortest": "5e-324"}),
    ("#o=16,10&f=32&p=1&n=3DCCCCCD", 16, {"Stored": "0.199999A",
                                          "Pattern": "0x3DCCCCCD"}),
]


def exponents(p):
    """Each float value names its base, and is written with an exponent
    where its places would hold more than 20 zeros, the places a click
    away; the pattern is one value, with its Copy."""
    problems = []
    for fragment, base, want in EXPONENTS:
        p.open(fragment)
        got = p.js(FLOATROWS) or {}
        for label in got:
            if label.split(",")[0] in ("Stored", "Shortest", "Off by") and \
                    not label.endswith(f", in base {base}"):
                problems.append(f"{fragment}: {label!r} names no base {base}")
        plain = {k.split(", in base")[0]: v for k, v in got.items()}
        problems += expect(plain, want, fragment + " ")
    p.open("#o=16&f=64&n=1e-22")
    p.el(".floatbox .places").click()
    p.settle()
    plain = {k.split(", in base")[0]: v for k, v in p.js(FLOATROWS).items()}
    problems += expect(plain, {"Shortest": "0." + "0" * 21 + "1"},
                       "places shown: ")
    p.open("#o=16,10&f=32&p=1&n=3DCCCCCD")
    got = clipboard(p, ".floatbox dd:first-of-type .copy")
    if got != "0x3DCCCCCD":
        problems.append(f"the pattern copied {got!r}")
    return problems


def glance(p):
    """On a phone the float's class, pattern and stored value are on the
    first screen, above four lines of a thousand places; its bits carry
    the letters of their fields; the readings stay above 128 bits."""
    problems = []
    for width in (320, 360):
        p.open("#o=2,8,10,16&f=64&n=5e-324", width)
        p.size(width, 640)
        bottom = p.js("""
            const b = document.querySelector('.floatbox');
            const rows = [b.querySelector('h3')].concat(Array.from(
                b.querySelectorAll('dl:first-of-type dd')));
            return Math.max(...rows.map(e => e.getBoundingClientRect()
                .bottom));""")
        if bottom > 640:
            problems.append(f"{width} px: the float's first rows end at "
                            f"{bottom:.0f}")
    marks = p.js("return Array.from(document.querySelectorAll("
                 "'.floatbox .part'), e => Array.from(e.querySelectorAll("
                 "'.marks'), m => m.textContent).join(''))")
    if marks != ["s", "e" * 11, "f" * 52]:
        problems.append(f"marks {marks}")
    for fragment, want in (
            ("#o=16&t=129&n=6", ["6", "6", "06" + " 00" * 16,
                                 "00 " * 16 + "06"]),
            ("#o=16&t=129&n=-1", [str(2 ** 129 - 1), "-1", "FF " * 16 + "01",
                                  "01" + " FF" * 16])):
        p.open(fragment)
        got = p.js("return Array.from(document.querySelectorAll("
                   "'.bitsbox .readings .value'), e => e.textContent)")
        if got != want or p.js("return document.querySelectorAll('.bit')"
                               ".length") != 0:
            problems.append(f"{fragment}: {got}")
    return problems


def heavy(p):
    """100000 digits of a fraction that does not end, and a numeral of
    10000 characters into four bases, still come; the fields answer
    keys while they are worked out."""
    p.open("#i=10&o=3&d=100000&n=0.1")
    problems = []
    got = p.columns()[0]
    if got.get("Rounded at 100000 digits", "")[:6] != "0.0022":
        problems.append(f"100000 digits: {str(got)[:80]}")
    p.open("#i=10&o=2,8,10,16&g=none&n=" + "9" * 10000)
    # Each long line shows its first rows, and all on a click.
    folded = [len(c.get("Exact", "")) for c in p.columns()]
    for b in p.d.find_elements(By.CSS_SELECTOR, ".line .unfold"):
        b.click()
        p.settle()
    got = p.columns()
    lengths = [len(c.get("Exact", "")) for c in got]
    if lengths[2:] != [10000, 8305] or folded != [401] * 4:
        problems.append(f"long numeral: {folded}, then {lengths}")
    return problems


def shots(folder):
    """Screenshots at 320, 360, 768 and 1280 pixels, light and dark, the
    whole page with a base's packed words open and the bits drawn, and
    the same at 200% text: nothing to scroll sideways and nothing
    axe-core faults."""
    def run(p):
        problems = []
        for width in (320, 360, 768, 1280):
            for dark in (False, True):
                for text in (16, 32):
                    p.open("#i=10&o=2,16&t=8&g=4&n=-5.25", width, dark,
                           text)
                    p.more(1)
                    where = f"{width} px, {'dark' if dark else 'light'}" \
                        f", text {text}: "
                    wide = p.js("return [document.documentElement"
                                ".scrollWidth, document.documentElement"
                                ".clientWidth]")
                    if wide[0] > wide[1]:
                        problems.append(where + f"{wide[0]} px wide")
                    problems += [where + a for a in p.axe()]
                    if text != 16:
                        continue
                    tall = p.js("return document.documentElement"
                                ".scrollHeight")
                    p.size(width, min(tall, 6000), dark)
                    name = f"screenshot-{width}" \
                        f"{'-dark' if dark else ''}.png"
                    p.d.save_screenshot(os.path.join(folder, name))
        return problems
    return run


# A page that only writes what is typed, for the keystrokes' figures: the
# browser's own time from a key to a frame, which the page's adds to.
BLANK = ("data:text/html,<input id=numeral><div id=columns></div><script>"
         "numeral.oninput = () => columns.textContent = numeral.value;"
         "</script>")

# Before the page's own script: each answer its worker posts is timed as
# the page handles it, with the style and layout it leaves to do, into
# window.answered_, as milliseconds from the navigation's start.
HOOK = """
window.answered_ = [];
const Made = Worker;
window.Worker = function (url, options) {
    const w = new Made(url, options);
    let handler = null;
    Object.defineProperty(w, 'onmessage', {set: f => handler = f,
        get: () => handler});
    w.addEventListener('message', e => {
        const start = performance.now();
        if (handler)
            handler.call(w, e);
        document.documentElement.offsetHeight;
        answered_.push([start, performance.now()]);
    });
    return w;
};"""

# Keys typed into the numeral, a digit and a backspace in turn, each a
# keystroke's events sent by the page itself, as a person's come, rather
# than through the driver, whose own work on the same two cores would be
# timed too; each key 40 ms after the last has its frame.  For each: the
# milliseconds from the key to the frame that shows its answer (the frame
# after the results change, and a task queued behind it, which runs once
# the frame is drawn), and the main thread's work for it: the page's input
# handling, from the event to its listeners done with the style and
# layout they leave, and its handling of each answer of its worker in
# between (HOOK).
KEYS = """
const done = arguments[arguments.length - 1], count = arguments[0];
const n = document.getElementById('numeral');
const cols = document.getElementById('columns');
const times = [];
let start = 0, input = 0, on = false;
window.addEventListener('input', () => {
    document.documentElement.offsetHeight;
    input = performance.now() - start;
});
new MutationObserver(() => {
    if (!on || cols.hasAttribute('aria-busy'))
        return;
    requestAnimationFrame(() => setTimeout(() => {
        if (!on)
            return;
        on = false;
        const now = performance.now();
        const work = (window.answered_ || []).filter(a => a[0] >= start)
            .reduce((sum, a) => sum + a[1] - a[0], input);
        times.push([now - start, work]);
        if (times.length === count)
            done(times);
        else
            setTimeout(key, 40);
    }, 0));
}).observe(cols, {childList: true, subtree: true, characterData: true,
    attributes: true});
function key() {
    const k = times.length, digit = k % 2 === 0;
    start = performance.now();
    on = true;
    n.dispatchEvent(new KeyboardEvent('keydown', {key: digit ? '7' :
        'Backspace', bubbles: true}));
    n.value = digit ? n.value + '0123456789'[k % 10] : n.value.slice(0, -1);
    n.dispatchEvent(new InputEvent('input', {bubbles: true}));
    n.dispatchEvent(new KeyboardEvent('keyup', {bubbles: true}));
}
key();"""


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * q))]


def keyrun(p, keys=100):
    """The 95th percentiles of the keys' times to the frame and of their
    main thread's work, and their medians (KEYS)."""
    p.d.set_script_timeout(120)
    times = p.d.execute_async_script(KEYS, keys)
    frames, busy = [t for t, _ in times], [b for _, b in times]
    return (percentile(frames, 0.95), percentile(busy, 0.95),
            statistics.median(frames), statistics.median(busy))


# The longest task on the main thread from a key to its answer drawn.
LONGEST = """
const done = arguments[arguments.length - 1];
const cols = document.getElementById('columns'), n =
    document.getElementById('numeral');
let most = 0;
new PerformanceObserver(l => l.getEntries().forEach(e =>
    most = Math.max(most, e.duration))).observe({type: 'longtask'});
n.value += arguments[0];
n.dispatchEvent(new Event('input', {bubbles: true}));
(function wait() {
    if (cols.hasAttribute('aria-busy'))
        return setTimeout(wait, 5);
    requestAnimationFrame(() => setTimeout(() => done(most), 0));
})();"""


def bench(p):
    """The times of the page, in milliseconds: opening it to the first
    result drawn; a key, with four bases and 64 bits drawn, to the frame
    that shows its answer, and the main thread's busy time within it, over
    five runs of 100 keys, the median of the runs' 95th percentiles; the
    longest task of the main thread on each of the conversions that held
    it for seconds before they ran off it; and a key on a page that draws
    no more than the key."""
    p.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                        {"source": HOOK})
    files, raw, packed = loaded(os.path.dirname(p.url[len("file://"):]))
    print(f"  size     {raw / 1024:8.1f} KB  all the page loads "
          f"({', '.join(files)}), {packed / 1024:.1f} KB gzipped (its "
          f"goal: 80 and 40 KB)")
    first = []
    for _ in range(9):
        p.open("#i=10&o=16&n=1")
        # performance.now() counts from the start of the navigation.
        first.append(p.js(FIRST))
    print(f"  page     {statistics.median(first):8.1f} ms  from opening it "
          f"to the first result drawn, in headless Chromium")
    runs = []
    for _ in range(5):
        p.open("#i=10&o=2,8,10,16&t=64&n=-12345")
        runs.append(keyrun(p))
    frame, busy, fmid, bmid = (statistics.median(r[k] for r in runs)
                               for k in range(4))
    print(f"  key      {frame:8.2f} ms  at the 95th percentile ({fmid:.2f} "
          f"ms median): a key to the frame that shows its answer, four "
          f"bases and 64 bits drawn, at 1280 pixels, the median of 5 runs "
          f"of 100 keys (its goal: 30 ms)")
    print(f"  busy     {busy:8.2f} ms  at the 95th percentile ({bmid:.2f} ms "
          f"median): the main thread's work within it (its goal: 10 ms)")
    p.d.set_script_timeout(120)
    for fragment, key in LONG:
        opened(p, fragment)
        most = p.d.execute_async_script(LONGEST, key)
        print(f"  longest  {most:8.1f} ms  task of the main thread, {key!r} "
              f"typed at {fragment[:48]}")
    p.size(1280)
    p.d.get(BLANK)
    frame, _, median, _ = keyrun(p)
    print(f"  blank    {frame:8.2f} ms  at the 95th percentile ({median:.2f}"
          f" ms median): a key to its frame on a page that only shows "
          f"the key")


def main():
    args = sys.argv[1:]
    timing = args[:1] == ["--bench"]
    if timing:
        args = args[1:]
    folder = os.path.abspath(args[0])
    only = args[1] if len(args) > 1 else ""
    url = "file://" + os.path.join(folder, "index.html")
    with tempfile.TemporaryDirectory() as profile:
        d = browser(profile)
        try:
            p = Page(d, url)
            if timing:
                bench(p)
                return
            rows = [
                ("10 to 16", converts("#i=10&o=16&n=255.5", [{
                    "Exact": "FF.8", "Packed digits": "FF.80000000",
                    "intout": "000000FF", "fracout": "80000000"}])),
                ("10 to 68", converts("#o=68&n=1000.5", [{
                    "Exact": "Eg.Y", "Packed digits": "Eg.Y000",
                    "intout": "00000730", "fracout": "44000000"}])),
                ("four bases, 8-bit two's complement, grouped, prefixed",
                 converts("#o=2,8,10,16&t=8&g=4&prefix=1&n=-5", [
                     {"Exact, 8-bit two's complement": "0b1111'1011"},
                     {"Exact, 8-bit two's complement": "0o373"},
                     {"Exact, plus 2^8": "251"},
                     {"Exact, 8-bit two's complement": "0xFB"}])),
                ("signed reading", converts("#i=16&o=10&t=8&s=1&n=FB", [{
                    "Exact": "-5"}])),
                ("a negative number has no packed form",
                 converts("#o=16&n=-255.5", [{"Exact": "-FF.8", "notes": [
                     "No packed words: a negative number has no packed "
                     "form."]}])),
                ("typed, with the buttons one click away", typed),
                ("exact only where it is", rounded),
                ("the wheel over a base", wheel),
                ("a base half typed waits", halftyped),
                ("the refused character in view", inview),
                ("characters named as typed", named),
                ("swap, and swap back", swaps),
                ("no stale result", stale),
                ("the address cut at a code point", cutaddress),
                ("swap by the base read, the other bases kept", swapsbases),
                ("labels of two's complement and of the link", labelled),
                ("the address", address),
                ("the address at most a few times a second, and cut",
                 throttled),
                ("a pasted numeral trimmed", pasted),
                ("copy buttons", copies),
                ("repeating digits", repeating),
                ("title, icon, nothing missing", titled),
                ("the content security policy", strict),
                ("without JavaScript", noscript),
                ("at most 80 KB, 40 KB gzipped", small),
                ("the keyboard", keyboard),
                ("one polite announcement", announced),
                ("contrast of borders, focus and the mark", borders),
                ("text size and narrow screens", scaled),
                ("long work", heavy),
                ("the answer first", first),
                ("bits flipped by click and key", flips),
                ("bits read unsigned and signed, and bytes", readings),
                ("widths one click away", widths),
                ("the bits by keyboard, one stop", bitkeys),
                ("a refusal and a width said", spoken),
                ("copies without group marks, named by base", plaincopy),
                ("the faults found by trying the page, mended", mended),
                ("no conversion on the main thread", offmain),
                ("copy as a literal", literals),
                ("floats drawn", floats),
                ("float values with their base, and exponents",
                 exponents),
                ("the float at a glance on a phone", glance),
                ("a base a line", lines),
                ("grouping auto by default", grouping),
                ("focus, fields and targets seen", seen),
                ("screenshots", shots(folder)),
                ("a random walk over every control",
                 lambda p: walker.walk(p, os.path.join(folder,
                                                       "radix68.js"))),
            ]

            def check(row):
                try:
                    p.d.get_log("browser")
                    problems = row[1](p)
                    # Nothing the page threw and did not catch (axe-core's
                    # fetch of the style sheet, which the content policy
                    # refuses, is the test's, not the page's).
                    problems += [f"page error: {e['message'][:200]}"
                                 for e in p.d.get_log("browser")
                                 if e["level"] == "SEVERE" and
                                 e.get("source") != "security"]
                    # The state the row leaves, as it is and again in
                    # the dark theme at 200% text, for axe-core.
                    problems += p.axe()
                    if p.d.current_url.startswith("file:"):
                        p.size(p.js("return innerWidth"), dark=True,
                               text=32)
                        problems += [f"dark, 200%: {a}" for a in p.axe()]
                    return problems
                except (WebDriverException, LookupError, TypeError,
                        subprocess.CalledProcessError) as e:
                    return [f"{type(e).__name__}: " +
                            str(e).split("\n")[0]]
            target.report([r for r in rows if only in r[0]], check)
        finally:
            d.quit()


if __name__ == "__main__":
    main()
