#!/usr/bin/python3
"""The page in headless Chromium, used as a person would: each row opens
it, types into it with the keyboard, clicks, hovers and goes Back, and
reads what it shows.  The expected values are worked out by hand: 255.5
is FF.8 in base 16; 1000.5 is E (14), g (48) and Y (34) in base 68, in
fields of 7 bits; 124.68 is 444.32 in base 5, in fields of 3 bits with 5
unused.  Last, the page at 360 and at 1280 pixels wide, with nothing to
scroll sideways, and screenshots of both in the page's folder.
With --bench, times the page instead: from opening it to the first
conversion shown, and one keystroke's conversion and redraw for a numeral
of 79 characters.  Needs Debian's chromium, chromium-driver and
python3-selenium.
Usage: browser.py [--bench] PAGE-FOLDER"""

import os
import statistics
import sys
import tempfile
import time

# This folder's platform.py is a test, not the library's platform module,
# which selenium needs: the folder goes on the path only after it.
HERE = sys.path.pop(0)
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

sys.path.append(HERE)
import target  # noqa: E402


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
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                            options=o)


class Page:
    def __init__(self, d, url):
        self.d, self.url = d, url

    def open(self, fragment="", width=1280):
        self.d.set_window_size(width, 900)
        self.d.get("about:blank")
        self.d.get(self.url + fragment)
        self.wait(lambda: self.d.execute_script(
            "return !!window.radix68page && radix68page.first > 0"))

    def wait(self, ok, what="the page"):
        deadline = time.monotonic() + target.WAIT
        while not ok():
            if time.monotonic() > deadline:
                raise AssertionError(f"{what} did not come")
            time.sleep(0.02)

    def el(self, css):
        return self.d.find_element(By.CSS_SELECTOR, css)

    def text(self, css):
        return self.el(css).text

    def type(self, field, keys, clear=True):
        """Types into a field as a person would: select all, then keys."""
        e = self.el("#" + field)
        e.click()
        if clear:
            e.send_keys(Keys.CONTROL, "a")
            e.send_keys(Keys.DELETE)
        e.send_keys(keys)

    def shown(self):
        return {k: self.text("#" + k) for k in
                ("exact", "packed", "intout", "fracout", "why", "missing")}


def expect(got, want):
    return [f"{k}: {got.get(k)!r}, not {v!r}" for k, v in want.items()
            if got.get(k) != v]


def converts(inbase, outbase, numeral, want, digits=None):
    def run(p):
        p.open()
        p.type("inbase", inbase)
        p.type("outbase", outbase)
        if digits is not None:
            p.type("digits", digits)
        p.type("numeral", numeral)
        return expect(p.shown(), want)
    return run


def refused(p):
    """The refused character is marked where it stands in the numeral."""
    p.open("#i=16&o=10&n=1")
    p.type("numeral", "ff", clear=False)
    problems = expect(p.shown(), {"why":
                                  "'f' is not a digit of base 16 (F is)",
                                  "exact": ""})
    mark = p.d.execute_script(
        "var m = document.querySelector('#mirror mark');"
        "return m ? [m.previousSibling.textContent, m.textContent] : null")
    if mark != ["1", "f"]:
        problems.append(f"marked {mark!r}, not the 'f' after '1'")
    if p.el("#numeral").get_attribute("aria-invalid") != "true":
        problems.append("the field is not marked invalid")
    return problems


def toolarge(p):
    """A value too large for the words still shows its exact digits."""
    p.open("#i=10&o=16&n=0")
    p.type("numeral", "4294967296")
    problems = expect(p.shown(), {"exact": "100000000", "packed": "",
                                  "intout": ""})
    if "integer part too large for base 16" not in p.text("#missing"):
        problems.append(f"missing says {p.text('#missing')!r}")
    return problems


def swapped(p):
    p.open("#i=10&o=16&n=255.5")
    p.el("#swap").click()
    got = {k: p.el("#" + k).get_attribute("value")
           for k in ("inbase", "outbase", "numeral")}
    return expect(got, {"inbase": "16", "outbase": "10", "numeral": "FF.8"}) + \
        expect(p.shown(), {"exact": "255.5", "packed": "255.49999999"})


def linked(p):
    """A link's fragment opens the same conversion."""
    p.open("#i=10&o=68&n=1000.5")
    return expect(p.shown(), {"exact": "Eg.Y", "packed": "Eg.Y000",
                              "intout": "00000730", "fracout": "44000000"})


def back(p):
    """Back steps over an edit, and Forward redoes it."""
    p.open("#i=10&o=16&n=255.5")
    p.type("numeral", "10")
    p.el("#inbase").click()
    problems = expect(p.shown(), {"exact": "A"})
    p.d.back()
    p.wait(lambda: p.text("#exact") == "FF.8", "the numeral before")
    problems += expect(p.shown(), {"exact": "FF.8"})
    if p.el("#numeral").get_attribute("value") != "255.5":
        problems.append("Back did not bring 255.5 back into the field")
    p.d.forward()
    p.wait(lambda: p.text("#exact") == "A", "the edit again")
    return problems


def picture(p):
    """Base 5: intout's top 5 bits unused, then 9 fields of 3 bits with a
    digit under each; hovering a field marks its digit."""
    p.open("#i=10&o=5&n=124.68")
    rows = p.d.execute_script("""
        return Array.from(document.querySelectorAll('.word')).map(w =>
            Array.from(w.querySelectorAll('.field')).map(f => [
                f.classList.contains('unused'),
                f.querySelectorAll('.bits span').length,
                f.querySelector('.under').textContent]));""")
    want_int = [[True, 5, ""]] + [[False, 3, d] for d in "000000444"]
    want_frac = [[False, 3, d] for d in "320000000"] + [[True, 5, ""]]
    problems = []
    if rows != [want_int, want_frac]:
        problems.append(f"fields {rows!r}")
    # The last field of intout holds the units digit, 4.
    fields = p.d.find_elements(By.CSS_SELECTOR, ".word .field")
    ActionChains(p.d).move_to_element(fields[9]).perform()
    lit = p.d.execute_script("return Array.from(document.querySelectorAll("
                             "'#packed .lit')).map(e => e.textContent)")
    if lit != ["4"]:
        problems.append(f"hovering the units field marks {lit!r}")
    # And from the keyboard: Tab to the first digit of the fraction.
    digit = p.d.find_elements(By.CSS_SELECTOR, "#packed .digit")[3]
    digit.send_keys("")
    lit = p.d.execute_script("return Array.from(document.querySelectorAll("
                             "'.field.lit .under')).map(e => e.textContent)")
    if lit != ["3"]:
        problems.append(f"focusing the digit 3 marks the fields {lit!r}")
    return problems


def keyboard(p):
    """The keyboard alone: Tab from the input base over the swap button
    to the output base, Down to step it to 15, Tab to the numeral and
    Backspace; 255 is 1 * 15^2 + 2 * 15 + 0, and one half 7.5 / 15,
    0.777..., rounded at the 8 digits of base 15."""
    p.open("#i=10&o=16&n=255.5")
    p.el("#inbase").click()
    p.d.switch_to.active_element.send_keys(Keys.TAB, Keys.TAB,
                                           Keys.ARROW_DOWN)
    problems = expect(p.shown(), {"exact": "120.77777778"})
    p.d.switch_to.active_element.send_keys(Keys.TAB, Keys.END,
                                           Keys.BACKSPACE, Keys.BACKSPACE)
    return problems + expect(p.shown(), {"exact": "120"})


def widths(shots):
    def run(p):
        problems = []
        for width in (360, 1280):
            p.open("#i=10&o=68&n=1000.5", width)
            wide, room = p.d.execute_script(
                "return [document.documentElement.scrollWidth, "
                "document.documentElement.clientWidth]")
            if wide > room:
                problems.append(f"at {width} px, {wide} px to scroll over "
                                f"{room}")
            tall = p.d.execute_script(
                "return document.documentElement.scrollHeight")
            p.d.set_window_size(width, min(tall + 140, 3000))
            p.d.save_screenshot(os.path.join(shots,
                                             f"screenshot-{width}.png"))
        return problems
    return run


def bench(p):
    """The times of the page, in milliseconds."""
    first, keys = [], []
    for _ in range(9):
        p.open("#i=2&o=68&n=1")
        # performance.now() counts from the start of the navigation.
        first.append(p.d.execute_script("return radix68page.first"))
        p.type("numeral", "1" * 40 + "." + "1" * 37)
        for k in range(20):
            p.el("#numeral").send_keys(Keys.BACKSPACE)
            p.el("#numeral").send_keys("01"[k % 2])
            keys.append(p.d.execute_script("return radix68page.lastms"))
    print(f"  page     {statistics.median(first):8.1f} ms  from opening it "
          f"to the first conversion shown, in headless Chromium")
    print(f"  key      {statistics.median(keys):8.2f} ms  one keystroke's "
          f"conversion and redraw, 79 characters of base 2 into base 68")


def main():
    args = sys.argv[1:]
    timing = args[:1] == ["--bench"]
    folder = os.path.abspath(args[-1])
    url = "file://" + os.path.join(folder, "index.html")
    with tempfile.TemporaryDirectory() as profile:
        d = browser(profile)
        try:
            p = Page(d, url)
            if timing:
                bench(p)
                return
            rows = [
                ("10 to 16", converts("10", "16", "255.5", {
                    "exact": "FF.8", "packed": "FF.80000000",
                    "intout": "000000FF", "fracout": "80000000"})),
                ("16 to 2", converts("16", "2", "F.8", {
                    "exact": "1111.1", "intout": "0000000F",
                    "packed": "1111." + "1" + "0" * 31,
                    "fracout": "80000000"})),
                ("10 to 68", converts("10", "68", "1000.5", {
                    "exact": "Eg.Y", "packed": "Eg.Y000",
                    "intout": "00000730", "fracout": "44000000"})),
                ("3 to 10, three digits", converts("3", "10", "0.1", {
                    "exact": "0.333"}, digits="3")),
                ("a negative number", converts("10", "16", "-255.5", {
                    "exact": "-FF.8", "packed": "",
                    "missing": "No packed words: a negative number has "
                    "no packed form."})),
                ("a refused character, marked at its place", refused),
                ("a value too large for the words", toolarge),
                ("the swap button", swapped),
                ("a link's fragment", linked),
                ("Back after an edit", back),
                ("the picture of base 5", picture),
                ("the keyboard alone", keyboard),
                ("360 and 1280 pixels wide", widths(folder)),
            ]
            target.report(rows, lambda row: row[1](p))
        finally:
            d.quit()


if __name__ == "__main__":
    main()
