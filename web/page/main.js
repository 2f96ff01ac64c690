/*
 * The page: every edit converts through the module (radix68.js), the last
 * keystroke winning where a conversion is long, and the fields are kept in
 * the address's fragment, in the command line's words,
 * #i=10&o=2,8,10,16&t=32&g=4&n=-5 (with s=1, r=1, prefix=1, p=1 and
 * sat=1; g=auto,
 * g=none or a number, auto where it is left out), so that a link opens
 * the same conversion and Back and Forward step through the edits:
 * each field's run of keystrokes is one step.
 */
import { make } from "../module/api.js";
import { compiled, C } from "../module/core.js";

var radix68 = make(compiled, C);

(function () {
	"use strict";

	function $(id) {
		return document.getElementById(id);
	}

	var field = {
		i: $("inbase"), o: $("outbases"), n: $("numeral"), d: $("digits"),
		t: $("width"), g: $("group"), s: $("signed"), prefix: $("prefix"),
		r: $("repeat"), f: $("float"), p: $("pattern"),
		sat: $("saturate")
	};
	var why = {
		i: $("inbase-why"), o: $("outbases-why"), n: $("numeral-why"),
		d: $("digits-why"), t: $("width-why"), g: $("group-why"),
		f: $("float-why")
	};
	/* The field of each kind of argument the module may refuse. */
	var owner = { inbase: "i", outbase: "o", outbases: "o", digits: "d",
	    width: "t", group: "g", signed: "t", repeatdigits: "d",
	    float: "f", floatwith: "f", shortest: "f", saturate: "f" };
	/* The named formats' exponent and fraction bits, and whether the
	 * significand's top bit is stored; eXmY's are in its name. */
	var FORMATS = { 16: [5, 10, 0], b16: [8, 7, 0], 32: [8, 23, 0],
	    64: [11, 52, 0], 128: [15, 112, 0], x87: [15, 63, 1],
	    e5m2: [5, 2, 0], e4m3: [4, 3, 0], e4m3fnuz: [4, 3, 0],
	    e5m2fnuz: [5, 2, 0], e3m2: [3, 2, 0], e2m3: [2, 3, 0],
	    e2m1: [2, 1, 0] };
	var mirror = $("mirror"), columns = $("columns"), announce = $("announce");
	var alphabet = $("alphabet"), swapbutton = $("swap");
	var editing = null;	/* the field whose edits make the current step */
	var last = null;	/* the last conversion shown */
	var pending = 0;	/* the conversion waiting to run, if any */
	var later = 0;		/* the faults of a base half typed, to show */
	var saying = 0, storing = 0, stored = 0;
	var markedbase = 0;
	/* The most bits drawn to flip, and what a flip needs of them. */
	var MAXBITS = 128;
	var flipping = null;
	/* The output bases' details a person opened, by column. */
	var opened = [];
	var limits = radix68.limits;
	/* The page's title with no result in it, as the page came. */
	var plaintitle = document.title;
	/* The most of a numeral the address keeps: a sign, a prefix, the most
	 * digits with a separator between each two, and a character more,
	 * so that a longer numeral is refused as too long from the address
	 * as from the field. */
	var KEPT = 2 * limits.maxlen + 4;
	var unread = false;	/* the address could not be read */
	/*
	 * For the tests and the figures of the page, without a global: the
	 * results are aria-busy while a conversion waits, and the first
	 * result drawn is marked on the performance timeline.
	 */
	function busy(on) {
		if (on)
			columns.setAttribute("aria-busy", "true");
		else if (columns.hasAttribute("aria-busy"))
			columns.removeAttribute("aria-busy");
	}

	/* Sets a text where it changes, and only there, so that the browser
	 * lays out again no more than changed. */
	function settext(e, text) {
		if (e.textContent !== text)
			e.textContent = text;
	}

	/*
	 * Makes the children of a the same as those of b, changing only what
	 * differs: as a numeral is typed, the columns keep their elements and
	 * only their texts change, which costs the browser far less than new
	 * elements to style and lay out.
	 */
	function morph(a, b) {
		var from = a.childNodes, to = Array.prototype.slice.call(b.childNodes);
		for (var i = 0; i < to.length; i++) {
			var x = from[i], y = to[i];
			if (!x)
				a.appendChild(y);
			else if (x.nodeName !== y.nodeName)
				a.replaceChild(y, x);
			else if (x.nodeType === 3) {
				if (x.data !== y.data)
					x.data = y.data;
			} else {
				attributes(x, y);
				morph(x, y);
			}
		}
		while (from.length > to.length)
			a.removeChild(a.lastChild);
	}

	function attributes(x, y) {
		var i, at;
		for (i = x.attributes.length - 1; i >= 0; i--)
			if (!y.hasAttribute(x.attributes[i].name))
				x.removeAttribute(x.attributes[i].name);
		for (i = 0; i < y.attributes.length; i++) {
			at = y.attributes[i];
			if (x.getAttribute(at.name) !== at.value)
				x.setAttribute(at.name, at.value);
		}
		if (x.disabled !== y.disabled)
			x.disabled = y.disabled;
	}

	function el(tag, cls, text) {
		var e = document.createElement(tag);
		if (cls)
			e.className = cls;
		if (text !== undefined)
			e.textContent = text;
		return e;
	}

	/* The fields, in the words of the fragment. */
	function state() {
		return { i: field.i.value.trim(), o: field.o.value.replace(/\s/g, ""),
		    n: field.n.value, d: field.d.value.trim(),
		    t: field.t.value.trim(), g: field.g.value.trim(),
		    s: field.s.checked, prefix: field.prefix.checked,
		    r: field.r.checked, f: field.f.value.trim(),
		    p: field.p.checked, sat: field.sat.checked };
	}

	/* A value for the fragment: escaped, but for the commas of a list. */
	function escaped(v) {
		return encodeURIComponent(v).replace(/%2C/g, ",");
	}

	/* The first n units of s, or one fewer where the nth begins a pair
	 * of surrogates: never half a character. */
	function cut(s, n) {
		if (s.length <= n)
			return s;
		var c = s.charCodeAt(n - 1);
		return s.slice(0, c >= 0xD800 && c <= 0xDBFF ? n - 1 : n);
	}

	/*
	 * The fragment of a state, the numeral last and cut at KEPT.
	 */
	function fragment(s) {
		var parts = [];
		["i", "o", "d", "t", "f"].forEach(function (k) {
			if (s[k] !== "")
				parts.push(k + "=" + escaped(s[k]));
		});
		parts.push("g=" + escaped(s.g === "" ? "none" : s.g));
		if (s.s)
			parts.push("s=1");
		if (s.r)
			parts.push("r=1");
		if (s.prefix)
			parts.push("prefix=1");
		if (s.p)
			parts.push("p=1");
		if (s.sat)
			parts.push("sat=1");
		parts.push("n=" + escaped(cut(s.n, KEPT)));
		return "#" + parts.join("&");
	}

	/*
	 * The fragment's values, each decoded as it was encoded: a + stays.
	 * A value that cannot be decoded leaves its field empty, and the page
	 * says that the link could not be read rather than answer the rest.
	 */
	function load(hash) {
		var got = {};
		unread = false;
		hash.replace(/^#/, "").split("&").forEach(function (part) {
			var at = part.indexOf("=");
			if (at < 0)
				return;
			try {
				got[part.slice(0, at)] = decodeURIComponent(part.slice(at +
				    1));
			} catch (e) {
				unread = true;
				got[part.slice(0, at)] = "";
			}
		});
		field.i.value = got.i || "";
		field.o.value = got.o !== undefined ? got.o : "16";
		field.n.value = got.n !== undefined ? got.n : unread ? "" : "255.5";
		field.d.value = got.d || "";
		field.t.value = got.t || "";
		/* Grouping is auto unless the address says otherwise. */
		field.g.value = got.g === undefined ? "auto" : got.g === "none" ?
		    "" : got.g;
		field.s.checked = got.s === "1";
		field.prefix.checked = got.prefix === "1";
		field.r.checked = got.r === "1";
		field.f.value = got.f || "";
		field.p.checked = got.p === "1";
		field.sat.checked = got.sat === "1";
		quick();
	}

	/*
	 * An edit: the first of a field's run of keystrokes makes a new step
	 * in the history, the others change that step, at most a few times a
	 * second.
	 */
	function remember(name) {
		var f = fragment(state());
		clearTimeout(storing);
		storing = 0;
		if (f === location.hash)
			return;
		if (editing !== name) {
			history.pushState(null, "", f);
			stored = performance.now();
		} else if (performance.now() - stored > 250)
			store();
		else
			storing = setTimeout(store, 250);
		editing = name;
	}

	function store() {
		storing = 0;
		history.replaceState(null, "", fragment(state()));
		stored = performance.now();
	}

	/* The step's last change, at once, as its field is left: Back goes
	 * to the step before, never to part of this one. */
	function flush() {
		if (storing) {
			clearTimeout(storing);
			store();
		}
	}

	/* A whole number of a field, or null if it is empty, or NaN. */
	function number(s) {
		return s === "" ? null : /^[0-9]+$/.test(s) ? Number(s) : NaN;
	}

	/* The output bases of their field: numbers, or NaN where not. */
	function bases(s) {
		return s === "" ? [] : s.split(",").map(number);
	}

	/* A numeral without the spaces and tabs around it. */
	function trimmed(n) {
		return n.replace(/^[ \t]+|[ \t]+$/g, "");
	}

	/* The buttons one click away pressed where their base is among the
	 * output bases, or their width is the width. */
	function quick() {
		var s = state(), list = bases(s.o);
		Array.prototype.forEach.call(document.querySelectorAll(".quick button"),
		    function (b) {
			b.setAttribute("aria-pressed", String(b.dataset.base ?
			    list.indexOf(Number(b.dataset.base)) >= 0 :
			    b.dataset.width === s.t));
		});
	}

	function marktable(base) {
		if (base === markedbase)
			return;
		markedbase = base;
		var cells = alphabet.getElementsByTagName("td");
		for (var v = 0; v < cells.length; v++)
			cells[v].className = v < base ? "in" : "";
		$("alphabet-title").textContent = "The digits, those of base " +
		    base + " marked";
	}

	function buildtable() {
		var row = el("tr");
		for (var v = 0; v < radix68.alphabet.length; v++) {
			var td = el("td", "", radix68.alphabet[v]);
			td.appendChild(el("small", "", String(v)));
			row.appendChild(td);
		}
		var body = el("tbody");
		body.appendChild(row);
		alphabet.appendChild(body);
	}

	/* Marks a field and its digit among the packed digits, or clears
	 * every mark. */
	function light(column, word, k) {
		Array.prototype.forEach.call(document.querySelectorAll(".lit"),
		    function (e) {
			e.classList.remove("lit");
		});
		if (column === null)
			return;
		var sel = '[data-column="' + column + '"][data-word="' + word +
		    '"][data-k="' + k + '"]';
		Array.prototype.forEach.call(document.querySelectorAll(sel),
		    function (e) {
			e.classList.add("lit");
		});
	}

	function tag(e, column, word, k) {
		e.dataset.column = column;
		e.dataset.word = word;
		e.dataset.k = k;
	}

	/* The packed digits, each tagged with its field: the integer digits
	 * the last fields of intout, the fraction digits the first of
	 * fracout. */
	function packeddigits(c, r) {
		var out = el("span", "value"), s = r.packed;
		var point = s.indexOf("."), n = r.layout.ndigits;
		for (var p = 0; p < s.length; p++) {
			if (p === point) {
				out.appendChild(document.createTextNode("."));
				continue;
			}
			var d = el("span", "digit", s[p]);
			tag(d, c, p < point ? "intout" : "fracout",
			    p < point ? n - point + p : p - point - 1);
			out.appendChild(d);
		}
		return out;
	}

	/*
	 * A word as a row of bit cells, a field to a group with its digit
	 * under it: one stop of the Tab key, whose arrows move from field to
	 * field.
	 */
	function word(c, name, r) {
		var box = el("div", "word");
		var label = name + " of base " + r.outbase;
		var id = "c" + c + name;
		box.appendChild(el("div", "name", name));
		var cells = el("div", "cells");
		cells.tabIndex = 0;
		cells.setAttribute("role", "listbox");
		cells.setAttribute("aria-label", label + ", its 32 bits by field");
		var fields = r.fields[name], k = 0;
		fields.forEach(function (fd, f) {
			var cell = el("div", "field" + (fd.unused ? " unused" :
			    k % 2 ? " odd" : ""));
			cell.id = id + f;
			cell.setAttribute("role", "option");
			cell.setAttribute("aria-selected", "false");
			cell.appendChild(el("span", "hidden", fd.unused ?
			    fd.bits.length + " bits unused, " + fd.bits : "field " +
			    (k + 1) + ", bits " + fd.bits + ", digit " + fd.digit));
			var bits = el("div", "bits");
			bits.setAttribute("aria-hidden", "true");
			for (var b = 0; b < fd.bits.length; b++)
				bits.appendChild(el("span", "", fd.bits[b]));
			cell.appendChild(bits);
			var under = el("div", "under", fd.unused ? "" : fd.digit);
			under.setAttribute("aria-hidden", "true");
			cell.appendChild(under);
			if (!fd.unused) {
				tag(cell, c, name, k);
				k++;
			}
			cells.appendChild(cell);
		});
		box.appendChild(cells);
		return box;
	}

	/* Moves a word's current field, from the keyboard. */
	function step(cells, key) {
		var options = cells.querySelectorAll('[role="option"]');
		var now = cells.getAttribute("aria-activedescendant");
		var at = -1;
		for (var i = 0; i < options.length; i++)
			if (options[i].id === now)
				at = i;
		var to = key === "ArrowLeft" || key === "ArrowUp" ? at - 1 :
		    key === "ArrowRight" || key === "ArrowDown" ? at + 1 :
		    key === "Home" ? 0 : key === "End" ? options.length - 1 : null;
		if (to === null)
			return false;
		to = Math.max(0, Math.min(options.length - 1, to < 0 ? 0 : to));
		choose(cells, options[to]);
		return true;
	}

	function choose(cells, option) {
		var old = cells.querySelector('[aria-selected="true"]');
		if (old)
			old.setAttribute("aria-selected", "false");
		option.setAttribute("aria-selected", "true");
		cells.setAttribute("aria-activedescendant", option.id);
		option.scrollIntoView({ block: "nearest", inline: "nearest" });
		if (option.dataset.k !== undefined)
			light(option.dataset.column, option.dataset.word,
			    option.dataset.k);
		else
			light(null);
	}

	/* A row of the results: its label, its value and a copy button. */
	function entry(dl, label, value, copy) {
		dl.appendChild(el("dt", "", label));
		var dd = el("dd");
		dd.appendChild(value);
		var b = el("button", "copy", "Copy");
		b.type = "button";
		b.dataset.copy = copy;
		b.setAttribute("aria-label", "Copy " + label.toLowerCase());
		dd.appendChild(b);
		dl.appendChild(dd);
	}

	/* A row of the results whose value is plain text. */
	function fact(dl, label, text) {
		entry(dl, label, el("span", "value", text), text);
	}

	/* The bytes of hex, a pattern's hexadecimal digits, in both orders:
	 * little-endian first, as most machines store them; a format of
	 * bits that are no whole bytes fills its top byte with zeros. */
	function byteorders(dl, hex) {
		var bytes = (hex.length % 2 ? "0" + hex : hex).match(/../g);
		fact(dl, "Bytes, little-endian", bytes.slice().reverse().join(" "));
		fact(dl, "Bytes, big-endian", bytes.join(" "));
	}

	/* 2^n, as a BigInt. */
	function two(n) {
		return BigInt(2) ** BigInt(n);
	}

	/*
	 * A line's value as a literal of C, Python, JavaScript and Rust,
	 * each where that language can write it: a choice that copies one,
	 * or null where none can.  Whole numbers are written in the line's
	 * base where it is 2, 8, 10 or 16 (in C, 16 but for 10), with C's u
	 * or ull up to 64 bits, Python's _ between groups, JavaScript's n
	 * past 2^53 and Rust's smallest type that holds the value up to 128
	 * bits; a fraction only in C, as a hexadecimal float, where it ends
	 * in base 16.
	 */
	function literals(r) {
		var b = r.outbase, d = r.digits, n = d.replace(/^-/, "");
		var minus = n !== d ? "-" : "", got = [];
		var prefix = { 2: "0b", 8: "0o", 10: "", 16: "0x" }[b];
		/* inf and nan, read from a pattern, are no numbers. */
		if (prefix === undefined || r.rounded !== null || r.repeat ||
		    /[a-z]/.test(n))
			return null;
		if (n.indexOf(".") >= 0) {
			var h = b === 16 ? r : radix68.convert(n, b, 16);
			if (!h.error && h.rounded === null && !h.repeat)
				got.push(["C", minus + "0x" + h.digits + "p0"]);
		} else {
			var v = BigInt(prefix + n);
			if (!minus && v < two(64))
				got.push(["C", (b === 10 ? n : "0x" +
				    v.toString(16).toUpperCase()) + (v < two(32) ?
				    "u" : "ull")]);
			var g = b === 8 || b === 10 ? 3 : 4, parts = [];
			for (var k = n.length; k > 0; k -= g)
				parts.unshift(n.slice(Math.max(0, k - g), k));
			got.push(["Python", minus + prefix + parts.join("_")]);
			got.push(["JavaScript", minus + prefix + n + (v > two(53) ?
			    "n" : "")]);
			/* Rust: the smallest type that holds the value, signed
			 * for a negative one. */
			for (var bits = 8; bits <= 128; bits *= 2)
				if (v < two(minus ? bits - 1 : bits)) {
					got.push(["Rust", minus + prefix + n + "_" +
					    (minus ? "i" : "u") + bits]);
					break;
				}
		}
		if (got.length === 0)
			return null;
		var s = el("select", "as");
		s.setAttribute("aria-label", "Copy base " + b + " as a literal");
		s.appendChild(el("option", "", "Copy as\u2026"));
		got.forEach(function (l) {
			var o = el("option", "", l[0]);
			o.value = l[1];
			s.appendChild(o);
		});
		return s;
	}

	/* Why a result cannot be read back as a numeral, or "". */
	function unreadable(r) {
		if (!r || r.error)
			return "this base has no result";
		if (r.digits.replace(/^-/, "").length > limits.maxlen)
			return "the result has more than " + limits.maxlen +
			    " characters";
		return "";
	}

	/* Whether digits of a base are its number's own bits, a few at a
	 * time: the bases that are powers of two. */
	function binary(base) {
		return (base & (base - 1)) === 0;
	}

	/*
	 * The value's bits at the width, each a button that flips it, bit 0
	 * on the right, with the bits read unsigned and signed and the bytes
	 * in both orders; a note past MAXBITS; null where there is no width,
	 * or the value does not fit it (which the lines say).  Sets flipping,
	 * what a flip needs.
	 */
	function bitsbox(s, a, inbase) {
		var t = a.options.width;
		flipping = null;
		if (t === null || isNaN(t) || t < 1)
			return null;
		var box = el("section", "bitsbox");
		var title = el("h3", "", "Bits");
		title.id = "bits-title";
		box.setAttribute("aria-labelledby", title.id);
		box.appendChild(title);
		if (t > MAXBITS) {
			box.appendChild(el("p", "note", "Bits are drawn up to " +
			    MAXBITS + "."));
			return box;
		}
		/* Base 2 at the width, exactly: a fraction's repeat is kept.
		 * Read signed or not, a numeral has the same bits. */
		var b = radix68.convert(trimmed(s.n), a.i, 2, { width: t,
		    repeat: true });
		if (b.error || b.repeat && b.repeat.over)
			return null;
		var point = b.digits.indexOf(".");
		var bits = point < 0 ? b.digits : b.digits.slice(0, point);
		if (bits.length !== t)
			return null;
		flipping = { bits: bits, fraction: point < 0 ? "" :
		    b.digits.slice(point), width: t, inbase: inbase,
		    /* Negative values, or signed reading, stay signed. */
		    signed: s.s || b.complement,
		    prefix: s.i === "" && inbase !== 10 };
		var row = el("div", "bitrow");
		row.setAttribute("role", "group");
		row.setAttribute("aria-label", "Bits to flip, bit 0 last");
		var byte = null, nibble = null;
		for (var i = t - 1; i >= 0; i--) {
			if (byte === null || i % 8 === 7)
				byte = row.appendChild(el("span", "byte"));
			if (nibble === null || i % 4 === 3) {
				nibble = byte.appendChild(el("span", "nibble"));
				nibble.appendChild(el("span", "bitcells"));
				var low = el("small", "", String(i - i % 4));
				low.setAttribute("aria-hidden", "true");
				nibble.appendChild(low);
			}
			var one = bits[t - 1 - i] === "1";
			var button = el("button", "bit", one ? "1" : "0");
			button.type = "button";
			button.dataset.bit = i;
			button.setAttribute("aria-pressed", String(one));
			button.setAttribute("aria-label", (one ? "1" : "0") +
			    ", bit " + i);
			nibble.firstChild.appendChild(button);
		}
		box.appendChild(row);
		var read = el("dl", "readings");
		var all = bits + flipping.fraction;
		var u = radix68.convert(all, 2, 10, { repeat: true });
		var v = radix68.convert(all, 2, 10, { width: t, signed: true,
		    repeat: true });
		fact(read, "Unsigned", u.digits);
		fact(read, "Signed", v.digits);
		/* Padded to whole bytes. */
		var hex = BigInt("0b" + bits).toString(16).toUpperCase();
		byteorders(read, "0".repeat(2 * Math.ceil(t / 8) - hex.length) +
		    hex);
		box.appendChild(read);
		return box;
	}

	/*
	 * The float of the format chosen: the numeral rounded to it, or with
	 * the numeral a pattern, the pattern read; its bits by field, sign,
	 * exponent and fraction in colours of their own, its class and
	 * exponent, the value stored and the shortest numeral that reads
	 * back, in the input base, how far the value stored is from the
	 * numeral (the value stored less it), and the pattern's bytes,
	 * big-endian the pattern itself.
	 */
	function floatbox(s, a, r) {
		if (s.f === "")
			return null;
		var t = s.p ? r : radix68.convert(trimmed(s.n), a.i, r.inbase,
		    { float: s.f, saturate: s.sat });
		/* A format the core does not know is said at its field; a
		 * numeral the format cannot hold, in the box. */
		if (t.error && owner[t.error.kind]) {
			fail(owner[t.error.kind], t.error.message);
			return null;
		}
		var box = el("section", "bitsbox floatbox");
		var fl = t.error ? null : t.results ? t.results[0].float : t.float;
		var title = el("h3", "", "Float " + s.f + (fl ? ", " + fl.class :
		    ""));
		title.id = "float-title";
		box.setAttribute("aria-labelledby", title.id);
		box.appendChild(title);
		if (!fl) {
			box.appendChild(el("p", "why", "No float: " +
			    t.error.message + "."));
			return box;
		}
		var m = /^e([0-9]+)m([0-9]+)$/.exec(s.f);
		var f = FORMATS[s.f] || [+m[1], +m[2], 0];
		/* Sign, exponent, x87's integer bit, fraction. */
		var n = 1 + f[0] + f[2] + f[1], bits = BigInt("0x" + fl.pattern)
		    .toString(2), row = el("div", "bitrow");
		bits = "0".repeat(n - bits.length) + bits;
		[["sign", 0, 1], ["exponent", 1, 1 + f[0]],
		    ["integer", 1 + f[0], 1 + f[0] + f[2]],
		    ["fraction", 1 + f[0] + f[2], n]].forEach(function (part) {
			if (part[2] > part[1])
				row.appendChild(el("span", "part " + part[0],
				    bits.slice(part[1], part[2])));
		});
		box.appendChild(row);
		var dl = el("dl", "readings");
		fact(dl, "Exponent", fl.exponent === null ? "none" :
		    String(fl.exponent));
		/* A value whose digits would repeat past the most is its
		 * shortest numeral, and says so. */
		fact(dl, fl.rounded === null ? "Stored" : "Stored, rounded",
		    fl.exact);
		fact(dl, "Shortest", fl.shortest);
		if (fl.quiet !== null)
			fact(dl, "NaN", (fl.quiet ? "quiet" : "signalling") +
			    ", payload 0x" + fl.payload);
		/* Of a float written, where it is known. */
		if (typeof fl.error === "string")
			fact(dl, "Off by", fl.error);
		if (fl.overflow)
			fact(dl, "Overflow", fl.class === "infinity" ?
			    "rounded to infinity" : fl.class === "nan" ?
			    "rounded to nan, the format has no infinity" :
			    "held at the largest finite value");
		byteorders(dl, fl.pattern);
		box.appendChild(dl);
		return box;
	}

	/* Flips bit i of the bits drawn: the numeral rewritten in the input
	 * base, signed where it was negative or read signed, its fraction
	 * kept. */
	function flip(i) {
		var f = flipping;
		if (!f || i < 0 || i >= f.width)
			return;
		var k = f.width - 1 - i;
		var bits = f.bits.slice(0, k) + (f.bits[k] === "1" ? "0" : "1") +
		    f.bits.slice(k + 1);
		var r = radix68.convert(bits + f.fraction, 2, f.inbase, f.signed ?
		    { width: f.width, signed: true, repeat: true,
		    prefix: f.prefix } : { repeat: true, prefix: f.prefix });
		if (r.error)
			return;
		field.n.value = r.exact;
		whole("numeral");
	}

	/*
	 * One output base's line of results: its base, its digits, whether
	 * they are exact, and Copy; under it, on request, the packed words
	 * and their fields, which stay open or shut as the numeral changes.
	 */
	function column(c, r, s) {
		var box = el("article", "column");
		var title = el("h3", "", "Base " + r.outbase);
		title.id = "c" + c + "title";
		box.setAttribute("aria-labelledby", title.id);
		box.appendChild(title);
		if (r.error) {
			box.appendChild(el("p", "why", "No result: " +
			    r.error.message + "."));
			return box;
		}
		var dl = el("dl", "line");
		var label = r.rounded === null ? "Exact" : "Rounded at " +
		    r.rounded + (r.rounded === 1 ? " digit" : " digits");
		/* How long the repeat is, which a long one's column may not
		 * show; or that it is longer than any answer. */
		if (r.repeat && r.repeat.over)
			label += ": the digits repeat after more than " +
			    r.repeat.over;
		else if (r.repeat)
			label += ", " + (r.repeat.length === 1 ? "1 digit repeats" :
			    r.repeat.length + " digits repeat") +
			    (r.repeat.start > 0 ? " after " + r.repeat.start +
			    (r.repeat.start === 1 ? " digit" : " digits") : "");
		/* A negative value written as x + 2^N: its two's complement
		 * where the digits are bits, otherwise that sum. */
		if (r.complement)
			label += binary(r.outbase) ? ", " + s.t +
			    "-bit two's complement" : ", plus 2^" + s.t;
		entry(dl, label, exactvalue(r.exact), r.exact);
		var as = literals(r);
		if (as)
			dl.lastChild.appendChild(as);
		box.appendChild(dl);
		var more = el("details", "more");
		more.dataset.column = c;
		more.appendChild(el("summary", "", "Packed words"));
		box.appendChild(more);
		/* What is shut is not drawn: a keystroke costs the lines
		 * alone. */
		if (!opened[c])
			return box;
		more.setAttribute("open", "");
		if (r.missing) {
			more.appendChild(el("p", "note", "No packed words: " +
			    r.missing.message + "."));
			return finish(more, c, r, s, box);
		}
		var packed = el("dl");
		entry(packed, "Packed digits", packeddigits(c, r), r.packed);
		fact(packed, "intout", r.intouthex);
		fact(packed, "fracout", r.fracouthex);
		more.appendChild(packed);
		var l = r.layout;
		more.appendChild(el("p", "note", "Two 32-bit words, intout " +
		    "and fracout, hold " + l.ndigits + " digits each side of " +
		    "the point, " + l.bits + (l.bits === 1 ? " bit" : " bits") +
		    " a digit" + (l.unused ? ", " + l.unused + " bits unused" :
		    "") + ". The value is stored as a 64-bit float first, then " +
		    "cut, not rounded: the last digits can differ from the " +
		    "exact ones."));
		more.appendChild(word(c, "intout", r));
		more.appendChild(word(c, "fracout", r));
		return finish(more, c, r, s, box);
	}

	/*
	 * The exact digits, the repeating ones, in their parentheses, with a
	 * line over them: the parentheses are kept in the text, for a copy
	 * of a selection and for a screen reader, but not seen.
	 */
	function exactvalue(text) {
		var v = el("span", "value"), open = text.indexOf("(");
		if (open < 0) {
			grouped(v, text);
			return v;
		}
		grouped(v, text.slice(0, open));
		v.appendChild(el("span", "paren", "("));
		grouped(v.appendChild(el("span", "repeat")), text.slice(open + 1,
		    -1));
		v.appendChild(el("span", "paren", ")"));
		return v;
	}

	/* Digits at the end of e, a line free to wrap after each separator
	 * rather than inside a group. */
	function grouped(e, text) {
		var groups = text.split("'");
		groups.forEach(function (g, k) {
			if (k < groups.length - 1) {
				e.appendChild(document.createTextNode(g + "'"));
				e.appendChild(el("wbr"));
			} else if (g !== "")
				e.appendChild(document.createTextNode(g));
		});
	}

	/* A column's swap button, at the end of its details: read its
	 * result in its base.  Returns the column. */
	function finish(box, c, r, s, column) {
		var b = el("button", "swapone", "Read " + (r.digits.length > 24 ?
		    "this" : r.digits) + " in base " + r.outbase);
		b.type = "button";
		b.dataset.column = c;
		var reason = unreadable(r);
		if (reason) {
			b.disabled = true;
			b.setAttribute("aria-describedby", "c" + c + "swapwhy");
			var w = el("span", "note", "Cannot swap: " + reason + ".");
			w.id = "c" + c + "swapwhy";
			box.appendChild(b);
			box.appendChild(w);
		} else
			box.appendChild(b);
		return column;
	}

	/* The numeral under its field, the refused character marked, and in
	 * view. */
	function showbad(index) {
		var s = field.n.value;
		var c = String.fromCodePoint(s.codePointAt(index));
		mirror.textContent = "";
		mirror.appendChild(document.createTextNode(s.slice(0, index)));
		var mark = el("mark", "", c);
		mirror.appendChild(mark);
		mirror.appendChild(document.createTextNode(s.slice(index +
		    c.length)));
		var left = mark.offsetLeft, width = mirror.clientWidth;
		if (left < field.n.scrollLeft ||
		    left + mark.offsetWidth > field.n.scrollLeft + width)
			field.n.scrollLeft = Math.max(0, left - width / 2);
		mirror.scrollLeft = field.n.scrollLeft;
	}

	function clearerrors() {
		Object.keys(why).forEach(function (k) {
			settext(why[k], "");
			if (field[k].hasAttribute("aria-invalid"))
				field[k].removeAttribute("aria-invalid");
		});
		settext(mirror, "");
	}

	function fail(k, message) {
		why[k].textContent = message;
		field[k].setAttribute("aria-invalid", "true");
	}

	/* What the fields ask, as the module takes it: the core judges it. */
	function asked(s) {
		return { i: number(s.i), o: bases(s.o), options: {
		    digits: number(s.d), width: number(s.t), signed: s.s,
		    group: s.g === "auto" ? "auto" : s.g === "none" ? null :
		    number(s.g), prefix: s.prefix, repeat: s.r,
		    fromFloat: s.p && s.f ? s.f : null } };
	}

	/*
	 * Nothing of an earlier answer stays in view beside fields it does
	 * not answer: the results give way to why there are none, or to
	 * nothing while a base is half typed, and the title and Swap with
	 * them.
	 */
	function noresult(text) {
		var drawn = el("div");
		if (text)
			drawn.appendChild(el("p", "why", text));
		morph(columns, drawn);
		if (document.title !== plaintitle)
			document.title = plaintitle;
		swapbutton.disabled = true;
		settext($("swap-why"), "Cannot swap: there is no result.");
	}

	/* Whether every result fails for the same reason, as a width's
	 * refusal does: said once, not in every column. */
	function allfail(results) {
		return results.every(function (r) {
			return r.error && r.error.kind === results[0].error.kind &&
			    r.error.message === results[0].error.message;
		});
	}

	function render(quiet) {
		var s = state();
		clearTimeout(pending);
		clearTimeout(later);
		pending = 0;
		busy(false);
		clearerrors();
		var first = bases(s.o)[0];
		var lay = first !== undefined ? radix68.layout(first) : null;
		settext($("digits-note"), "Empty: every digit of a value " +
		    "that ends in the base, otherwise the fewest that give the " +
		    "numeral back, and no fewer than a word holds" +
		    (lay && !lay.error ? " (" + lay.ndigits + " in base " + first +
		    ")" : "") + ".");
		if (unread) {
			last = null;
			noresult("This link could not be read: it has an escape " +
			    "that is no character. Edit the fields to convert.");
			return;
		}
		var a = asked(s);
		var r = radix68.convert(trimmed(s.n), a.i, a.o, a.options);
		last = r;
		marktable(r.inbase || 10);
		var field = r.error ? owner[r.error.kind] : null;
		if (field) {
			last = null;
			/* A base half typed, such as the 1 of 16, is told of
			 * only when typing pauses. */
			if (quiet && (field === "i" || field === "o")) {
				noresult("");
				later = setTimeout(render, 1500);
				return;
			}
			fail(field, r.error.message);
			noresult("No result: " + r.error.message + ".");
			return;
		}
		if (r.error) {
			fail("n", r.error.message);
			if (r.error.index >= 0)
				showbad(r.error.index);
			noresult("No result: the numeral is refused.");
			document.title = "radix68: " + r.error.message;
			return;
		}
		var results = r.results, drawn = el("div");
		if (allfail(results) && results[0].error.kind === "range") {
			fail("t", results[0].error.message);
			noresult("No result: " + results[0].error.message + ".");
			return;
		}
		results.forEach(function (res, c) {
			drawn.appendChild(column(c, res, s));
		});
		var bitsdrawn = bitsbox(s, a, r.inbase);
		if (bitsdrawn)
			drawn.appendChild(bitsdrawn);
		var floatdrawn = floatbox(s, a, r);
		if (floatdrawn)
			drawn.appendChild(floatdrawn);
		var one = results[0];
		var title = (s.n.length > 30 ? s.n.slice(0, 30) + "\u2026" : s.n) +
		    " in base " + r.inbase + (one.error ? "" : " is " +
		    (one.exact.length > 30 ? one.exact.slice(0, 30) +
		    "\u2026" : one.exact) + " in base " + one.outbase) +
		    " \u2013 radix68";
		morph(columns, drawn);
		if (document.title !== title)
			document.title = title;
		var reason = unreadable(one);
		swapbutton.disabled = reason !== "";
		settext($("swap-why"), reason ? "Cannot swap: " + reason + "." : "");
		clearTimeout(saying);
		saying = setTimeout(say, 900);
	}

	/* One polite word of the result, once typing pauses. */
	function say() {
		if (!last)
			return;
		announce.textContent = last.error ? last.error.message :
		    last.results.map(function (r) {
			return r.error ? "base " + r.outbase + ": no result" :
			    "base " + r.outbase + ": " + (r.exact.length > 80 ?
			    r.exact.length + " characters" : r.exact);
		}).join("; ");
	}

	/*
	 * The last keystroke wins: a conversion waits for the next frame, and
	 * a long one (a long numeral, many digits or many bases) a little
	 * longer, and each keystroke puts off the one before.
	 */
	function schedule(quiet) {
		var s = state(), heavy = s.n.length * (bases(s.o).length || 1) >
		    4000 || (number(s.d) || 0) > 5000 || (number(s.t) || 0) > 4096 ||
		    /* Repeating digits may run to the most: a long search. */
		    ((s.r || s.n.indexOf("(") >= 0) && s.n.length > 40);
		clearTimeout(pending);
		clearTimeout(later);
		if (!heavy) {
			render(quiet);
			return;
		}
		busy(true);
		pending = setTimeout(function () {
			render(quiet);
		}, 120);
	}

	function edited(e) {
		var name = e.target.id;
		unread = false;
		settext($("link"), "Copy the link");
		if (name === "outbases")
			quick();
		remember(name);
		schedule(name === "inbase" || name === "outbases");
	}

	/*
	 * Sets the fields to read a column's result in its base: the base the
	 * numeral was read in, a prefix's if it named one, takes that
	 * column's place among the output bases, and the others stay.
	 */
	function swap(c) {
		var r = last && !last.error ? last.results[c] : null;
		if (unreadable(r))
			return;
		var s = state(), list = s.o.split(",");
		list[c] = String(last.inbase);
		field.o.value = list.join(",");
		field.i.value = String(r.outbase);
		field.n.value = r.digits;
		field.s.checked = r.complement;
		whole("swap");
	}

	/* An edit made at once, by a button: a step of its own in the
	 * history, converted at once. */
	function whole(name) {
		quick();
		editing = null;
		remember(name);
		editing = null;
		render();
	}

	/* Copies text, through the clipboard's interface where there is one,
	 * and otherwise through a selection. */
	function copy(text, button) {
		function done(ok) {
			announce.textContent = ok ? "Copied." : "Could not copy.";
			if (button)
				button.textContent = ok ? "Copied" : "Copy";
		}
		if (navigator.clipboard && window.isSecureContext) {
			navigator.clipboard.writeText(text).then(function () {
				done(true);
			}, function () {
				done(selected(text));
			});
			return;
		}
		done(selected(text));
	}

	function selected(text) {
		var area = el("textarea");
		area.value = text;
		area.setAttribute("readonly", "");
		area.className = "hidden";
		document.body.appendChild(area);
		area.select();
		var ok = false;
		try {
			ok = document.execCommand("copy");
		} catch (e) {
			ok = false;
		}
		document.body.removeChild(area);
		return ok;
	}

	/* The notes that give the ranges, in the core's own numbers. */
	settext($("inbase-note"), limits.minbase + " to " + limits.maxbase +
	    "; empty: 10, or the base a prefix 0x, 0o or 0b names");
	settext($("outbases-note"), "Up to " + limits.maxbases +
	    ", with commas between them");
	settext($("width-note"), "1 to " + limits.maxwidth +
	    ": a negative value as that many bits");
	buildtable();
	load(location.hash);
	Object.keys(field).forEach(function (k) {
		field[k].addEventListener("input", edited);
		field[k].addEventListener("change", function () {
			flush();
			editing = null;
			render();
		});
	});
	/* Spaces and tabs around a pasted numeral go. */
	field.n.addEventListener("paste", function () {
		setTimeout(function () {
			var v = trimmed(field.n.value);
			if (v !== field.n.value) {
				field.n.value = v;
				remember("numeral");
				schedule();
			}
		}, 0);
	});
	field.n.addEventListener("scroll", function () {
		mirror.scrollLeft = field.n.scrollLeft;
	});
	$("form").addEventListener("click", function (e) {
		var b = e.target.closest(".quick button");
		if (!b)
			return;
		if (b.dataset.width) {
			/* A width one click away: set, or cleared if it is set. */
			field.t.value = field.t.value.trim() === b.dataset.width ? "" :
			    b.dataset.width;
			whole("width");
			return;
		}
		var list = bases(state().o);
		var base = Number(b.dataset.base), at = list.indexOf(base);
		if (at >= 0)
			list.splice(at, 1);
		else
			list.push(base);
		field.o.value = list.join(",");
		whole("outbases");
	});
	swapbutton.addEventListener("click", function () {
		swap(0);
	});
	$("link").addEventListener("click", function (e) {
		copy(location.href.split("#")[0] + fragment(state()), e.target);
	});
	columns.addEventListener("click", function (e) {
		var b = e.target.closest("button");
		if (b && b.classList.contains("bit"))
			flip(Number(b.dataset.bit));
		else if (b && b.classList.contains("copy"))
			copy(b.dataset.copy, b);
		else if (b && b.classList.contains("swapone"))
			swap(Number(b.dataset.column));
	});
	/* A literal chosen is copied, and the choice goes back to none. */
	columns.addEventListener("change", function (e) {
		var s = e.target;
		if (!s.classList.contains("as") || s.selectedIndex === 0)
			return;
		copy(s.value);
		s.selectedIndex = 0;
	});
	columns.addEventListener("keydown", function (e) {
		if (e.target.getAttribute("role") === "listbox" &&
		    step(e.target, e.key))
			e.preventDefault();
	});
	columns.addEventListener("focusin", function (e) {
		var t = e.target;
		if (t.getAttribute("role") === "listbox" &&
		    !t.getAttribute("aria-activedescendant")) {
			var o = t.querySelector('[role="option"]:not(.unused)') ||
			    t.querySelector('[role="option"]');
			if (o)
				choose(t, o);
		}
	});
	/* The toggle of a details does not bubble: caught on its way down. */
	columns.addEventListener("toggle", function (e) {
		var c = Number(e.target.dataset.column);
		if (!e.target.classList.contains("more") ||
		    opened[c] === e.target.open)
			return;
		opened[c] = e.target.open;
		render();
	}, true);
	columns.addEventListener("focusout", function () {
		light(null);
	});
	columns.addEventListener("mouseover", function (e) {
		var t = e.target.closest("[data-k]");
		if (t)
			light(t.dataset.column, t.dataset.word, t.dataset.k);
	});
	columns.addEventListener("mouseout", function (e) {
		if (e.target.closest("[data-k]"))
			light(null);
	});
	window.addEventListener("popstate", function () {
		editing = null;
		load(location.hash);
		render();
	});
	window.addEventListener("hashchange", function () {
		if (location.hash === fragment(state()))
			return;
		editing = null;
		load(location.hash);
		render();
	});
	render();
	performance.mark("radix68-first-result");
})();
