/*
 * The page: every edit converts at once through the module (radix68.js),
 * and the bases, the numeral and the digits are kept in the address's
 * fragment, #i=10&o=16&n=255.5, so that a link opens the same conversion
 * and Back and Forward step through the edits: each field's run of
 * keystrokes is one step.
 */
(function () {
	"use strict";

	function $(id) {
		return document.getElementById(id);
	}

	var inbase = $("inbase"), outbase = $("outbase"), numeral = $("numeral");
	var digits = $("digits"), why = $("why"), mirror = $("mirror");
	var exact = $("exact"), packed = $("packed"), missing = $("missing");
	var intout = $("intout"), fracout = $("fracout"), words = $("words");
	var layoutnote = $("layout"), alphabet = $("alphabet");
	var editing = null;	/* the field whose edits make the current step */
	var last = null;	/* the last conversion shown */
	var markedbase = 0;	/* the base whose digits the table marks */

	function el(tag, cls, text) {
		var e = document.createElement(tag);
		if (cls)
			e.className = cls;
		if (text !== undefined)
			e.textContent = text;
		return e;
	}

	/* The state of the fields, and as a fragment. */
	function state() {
		return { i: inbase.value, o: outbase.value, n: numeral.value,
		    d: digits.value };
	}

	function fragment(s) {
		var f = "#i=" + encodeURIComponent(s.i) + "&o=" +
		    encodeURIComponent(s.o) + "&n=" + encodeURIComponent(s.n);
		return s.d !== "" ? f + "&d=" + encodeURIComponent(s.d) : f;
	}

	function load(hash) {
		var p = new URLSearchParams(hash.replace(/^#/, ""));
		inbase.value = p.has("i") ? p.get("i") : "10";
		outbase.value = p.has("o") ? p.get("o") : "16";
		numeral.value = p.has("n") ? p.get("n") : "255.5";
		digits.value = p.has("d") ? p.get("d") : "";
	}

	/* An edit: the first of a field's run of keystrokes makes a new
	 * step in the history, the others change that step. */
	function remember(field) {
		var f = fragment(state());
		if (f === location.hash)
			return;
		if (editing !== field)
			history.pushState(null, "", f);
		else
			history.replaceState(null, "", f);
		editing = field;
	}

	function number(input) {
		return input.value.trim() === "" ? NaN : Number(input.value);
	}

	function marktable(base) {
		if (base === markedbase)
			return;
		markedbase = base;
		var cells = alphabet.getElementsByTagName("td");
		for (var v = 0; v < cells.length; v++) {
			var inside = v < base;
			cells[v].className = inside ? "in" : "";
			cells[v].setAttribute("aria-label", radix68.alphabet[v] +
			    " is " + v + (inside ? ", a digit of base " + base :
			    ""));
		}
	}

	function buildtable() {
		var row = el("tr");
		for (var v = 0; v < 68; v++) {
			var td = el("td", "", radix68.alphabet[v]);
			td.appendChild(el("small", "", String(v)));
			row.appendChild(td);
		}
		var body = el("tbody");
		body.appendChild(row);
		alphabet.appendChild(body);
		alphabet.setAttribute("aria-label", "The 68 digit characters");
	}

	/* Marks a field and its digit among the packed digits, or clears
	 * every mark. */
	function light(word, k, on) {
		var marks = document.querySelectorAll(".lit");
		for (var i = 0; i < marks.length; i++)
			marks[i].classList.remove("lit");
		if (!on)
			return;
		var sel = '[data-word="' + word + '"][data-k="' + k + '"]';
		var all = document.querySelectorAll(sel);
		for (var j = 0; j < all.length; j++)
			all[j].classList.add("lit");
	}

	function linked(e, word, k) {
		e.dataset.word = word;
		e.dataset.k = k;
		e.addEventListener("mouseenter", function () { light(word, k, 1); });
		e.addEventListener("mouseleave", function () { light(word, k, 0); });
		e.addEventListener("focus", function () { light(word, k, 1); });
		e.addEventListener("blur", function () { light(word, k, 0); });
	}

	/* The packed digits, each linked to its field: the integer digits to
	 * the last fields of intout, the fraction digits to the first of
	 * fracout. */
	function showpacked(r) {
		var s = r.packed, point = s.indexOf("."), n = r.layout.ndigits;
		packed.textContent = "";
		for (var p = 0; p < s.length; p++) {
			if (p === point) {
				packed.appendChild(document.createTextNode("."));
				continue;
			}
			var d = el("span", "digit", s[p]);
			d.tabIndex = 0;
			if (p < point)
				linked(d, "intout", n - point + p);
			else
				linked(d, "fracout", p - point - 1);
			d.setAttribute("aria-label", (p < point ? "integer" :
			    "fraction") + " digit " + s[p]);
			packed.appendChild(d);
		}
	}

	function showword(name, fields) {
		var w = el("div", "word"), cells = el("div", "cells"), k = 0;
		w.appendChild(el("div", "name", name));
		w.setAttribute("role", "group");
		w.setAttribute("aria-label", name + ", 32 bits by field");
		for (var f = 0; f < fields.length; f++) {
			var fd = fields[f];
			var box = el("div", "field" + (fd.unused ? " unused" :
			    k % 2 ? " odd" : ""));
			box.style.flex = fd.bits.length + " 1 0";
			var bits = el("div", "bits");
			for (var b = 0; b < fd.bits.length; b++)
				bits.appendChild(el("span", "", fd.bits[b]));
			box.appendChild(bits);
			box.appendChild(el("div", "under", fd.unused ? "" :
			    fd.digit));
			box.tabIndex = 0;
			if (fd.unused)
				box.setAttribute("aria-label", fd.bits.length +
				    " unused bits " + fd.bits);
			else {
				box.setAttribute("aria-label", name + " field " +
				    (k + 1) + ": bits " + fd.bits + ", digit " +
				    fd.digit);
				linked(box, name, k);
				k++;
			}
			cells.appendChild(box);
		}
		w.appendChild(cells);
		words.appendChild(w);
	}

	function clear() {
		exact.textContent = packed.textContent = "";
		intout.textContent = fracout.textContent = "";
		missing.textContent = why.textContent = "";
		words.textContent = layoutnote.textContent = mirror.textContent = "";
		[inbase, outbase, numeral, digits].forEach(function (e) {
			e.removeAttribute("aria-invalid");
		});
	}

	/* The numeral under its field, the refused character marked. */
	function showbad(index) {
		var s = numeral.value, c = String.fromCodePoint(s.codePointAt(index));
		mirror.appendChild(document.createTextNode(s.slice(0, index)));
		mirror.appendChild(el("mark", "", c));
		mirror.appendChild(document.createTextNode(s.slice(index +
		    c.length)));
	}

	function render() {
		var t0 = performance.now();
		var d = number(digits);
		var r = radix68.convert(numeral.value, number(inbase),
		    number(outbase), { digits: digits.value.trim() === "" ?
		    undefined : d });
		clear();
		last = r;
		if (r.error) {
			var field = { inbase: inbase, outbase: outbase,
			    digits: digits }[r.error.kind] || numeral;
			field.setAttribute("aria-invalid", "true");
			why.textContent = r.error.message;
			if (r.error.index >= 0)
				showbad(r.error.index);
			if (number(inbase) >= 2 && number(inbase) <= 68)
				marktable(number(inbase));
		} else {
			marktable(r.inbase);
			exact.textContent = r.exact;
			var l = r.layout;
			layoutnote.textContent = "Base " + l.base + ": " +
			    l.ndigits + " fields of " + l.bits +
			    (l.bits === 1 ? " bit" : " bits") + ", " +
			    (l.unused ? l.unused + " bits unused" : "none unused");
			if (r.missing)
				missing.textContent = "No packed words: " +
				    r.missing.message + ".";
			else {
				showpacked(r);
				intout.textContent = r.intouthex;
				fracout.textContent = r.fracouthex;
				showword("intout", r.fields.intout);
				showword("fracout", r.fields.fracout);
			}
		}
		page.lastms = performance.now() - t0;
	}

	function edited(e) {
		remember(e.target.id);
		render();
	}

	function swap() {
		var i = inbase.value;
		inbase.value = outbase.value;
		outbase.value = i;
		if (last && !last.error)
			numeral.value = last.exact;
		editing = null;
		remember("swap");
		editing = null;
		render();
	}

	var page = { render: render, lastms: 0, first: 0 };
	window.radix68page = page;

	buildtable();
	load(location.hash);
	[inbase, outbase, numeral, digits].forEach(function (e) {
		e.addEventListener("input", edited);
		e.addEventListener("change", function () { editing = null; });
	});
	$("swap").addEventListener("click", swap);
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
	page.first = performance.now();
})();
