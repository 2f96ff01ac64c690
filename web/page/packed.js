/*
 * The packed words of a line: the digits as the dialogue packs them into
 * intout and fracout, the two words in hexadecimal, and each word drawn
 * field by field, a digit under each field; a field and its digit light
 * together, under the pointer or the keyboard.
 */
import { el } from "./dom.js";
import { entry, fact } from "./lines.js";

/* The words, their note and their fields, into the details more of
 * column c. */
export function packedwords(more, c, r) {
	if (r.missing) {
		more.appendChild(el("p", "note", "No packed words: " +
		    r.missing.message + "."));
		return;
	}
	var packed = el("dl");
	entry(packed, "Packed digits", packeddigits(c, r), r.packed,
	    "base " + r.outbase + " packed digits");
	fact(packed, "intout", r.intouthex, "base " + r.outbase + " intout");
	fact(packed, "fracout", r.fracouthex, "base " + r.outbase +
	    " fracout");
	more.appendChild(packed);
	var l = r.layout;
	more.appendChild(el("p", "note", "Two 32-bit words, intout and " +
	    "fracout, hold " + l.ndigits + " digits each side of the point, " +
	    l.bits + (l.bits === 1 ? " bit" : " bits") + " a digit" +
	    (l.unused ? ", " + l.unused + " bits unused" : "") + ". The value " +
	    "is stored as a 64-bit float first, then cut, not rounded: the " +
	    "last digits can differ from the exact ones."));
	more.appendChild(word(c, "intout", r));
	more.appendChild(word(c, "fracout", r));
}

/* Marks a field and its digit among the packed digits, or clears every
 * mark. */
export function light(column, name, k) {
	Array.prototype.forEach.call(document.querySelectorAll(".lit"),
	    function (e) {
		e.classList.remove("lit");
	});
	if (column === null)
		return;
	var sel = '[data-column="' + column + '"][data-word="' + name +
	    '"][data-k="' + k + '"]';
	Array.prototype.forEach.call(document.querySelectorAll(sel),
	    function (e) {
		e.classList.add("lit");
	});
}

function tag(e, column, name, k) {
	e.dataset.column = column;
	e.dataset.word = name;
	e.dataset.k = k;
}

/* The packed digits, each tagged with its field: the integer digits the
 * last fields of intout, the fraction digits the first of fracout. */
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
 * A word as a row of bit cells, a field to a group with its digit under
 * it: one stop of the Tab key, whose arrows move from field to field.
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

/* Moves a word's current field, from the keyboard: whether the key was
 * one that moves. */
export function move(cells, key) {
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

export function choose(cells, option) {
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
