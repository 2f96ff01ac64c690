/*
 * The lines of results, one an output base: its base, its digits, whether
 * they are exact, Copy and Copy as a literal; under it, on request, the
 * packed words and their fields, which stay open or shut as the numeral
 * changes.  And the rows of label, value and Copy that the other panels
 * use.
 */
import { el } from "./dom.js";
import { literals } from "./literals.js";
import { packedwords } from "./packed.js";

/* The output bases' details a person opened, by column; and the long
 * values shown whole, by their key: c and the column, or a reading's
 * label. */
export var opened = [];
export var unfolded = {};

/*
 * A value longer than FOLD characters shows its first FOLD, three rows at
 * the most, and a button that shows the rest: sixteen lines of a hundred
 * thousand digits are no keystroke's work to lay out.  A value shown
 * whole, of more than GROUPED characters, is one text, free to wrap
 * anywhere, rather than a part for each group.
 */
var FOLD = 400, GROUPED = 2000;

/*
 * A row of the results: its label, its value and a copy button, named
 * for what it copies (the label, or name); the copy is the value's
 * digits without the marks between groups, which are for reading.
 */
export function entry(dl, label, value, copy, name) {
	dl.appendChild(el("dt", "", label));
	var dd = el("dd");
	dd.appendChild(value);
	var b = el("button", "copy", "Copy");
	b.type = "button";
	b.dataset.copy = copy.replace(/'/g, "");
	b.setAttribute("aria-label", "Copy " + (name || label.toLowerCase()));
	dd.appendChild(b);
	dl.appendChild(dd);
}

/* A row of the results whose value is plain text, folded where it is
 * long, its last tail characters (an exponent's) still shown. */
export function fact(dl, label, text, name, tail) {
	var folded = text.length > FOLD && !unfolded[label], v;
	if (folded && tail) {
		/* Its first rows, and under them its power. */
		v = el("span", "value");
		v.appendChild(el("span", "folded", text.slice(0, FOLD - tail)));
		v.appendChild(document.createTextNode("\u2026" +
		    text.slice(-tail)));
	} else
		v = el("span", folded ? "value folded" : "value", folded ?
		    text.slice(0, FOLD) + "\u2026" : text);
	entry(dl, label, v, text, name);
	if (text.length > FOLD)
		dl.lastChild.appendChild(unfold(label, text.length, folded));
}

/* The button that shows a long value whole, or its first rows again. */
function unfold(key, n, folded) {
	var b = el("button", "unfold", folded ? "All " + n.toLocaleString(
	    "en") + " characters" : "First rows only");
	b.type = "button";
	b.dataset.key = key;
	b.setAttribute("aria-expanded", String(!folded));
	return b;
}

/* Why a result cannot be read back as a numeral, or "". */
export function unreadable(r, maxlen) {
	if (!r || r.error)
		return "this base has no result";
	if (r.digits.replace(/^-/, "").length > maxlen)
		return "the result has more than " + maxlen + " characters";
	return "";
}

/* Whether digits of a base are its number's own bits, a few at a time:
 * the bases that are powers of two. */
export function binary(base) {
	return (base & (base - 1)) === 0;
}

/* How the line's digits stand to the value: exact, or rounded, and
 * where they repeat, and as two's complement. */
function labelof(r, s) {
	var label = r.rounded === null ? "Exact" : "Rounded at " + r.rounded +
	    (r.rounded === 1 ? " digit" : " digits");
	/* How long the repeat is, which a long one's column may not show; or
	 * that it is longer than any answer. */
	if (r.repeat && r.repeat.over)
		label += ": the digits repeat after more than " + r.repeat.over;
	else if (r.repeat)
		label += ", " + (r.repeat.length === 1 ? "1 digit repeats" :
		    r.repeat.length + " digits repeat") + (r.repeat.start > 0 ?
		    " after " + r.repeat.start + (r.repeat.start === 1 ?
		    " digit" : " digits") : "");
	/* A negative value written as x + 2^N: its two's complement where
	 * the digits are bits, otherwise that sum. */
	if (r.complement)
		label += binary(r.outbase) ? ", " + s.t +
		    "-bit two's complement" : ", plus 2^" + s.t;
	return label;
}

/* A column's box and its title, and why it has no result where it has
 * none. */
function titled(c, r) {
	var box = el("article", "column");
	var title = el("h3", "", "Base " + r.outbase);
	title.id = "c" + c + "title";
	box.setAttribute("aria-labelledby", title.id);
	box.appendChild(title);
	if (r.error)
		box.appendChild(el("p", "why", "No result: " + r.error.message +
		    "."));
	return box;
}

/* A column of a result: c its place, lit what a literal needs of it
 * (work.js), maxlen the longest numeral. */
export function column(c, r, s, lit, maxlen) {
	var box = titled(c, r);
	if (r.error)
		return box;
	var dl = el("dl", "line"), key = "c" + c;
	var folded = r.exact.length > FOLD && !unfolded[key];
	entry(dl, labelof(r, s), exactvalue(r.exact, folded ? FOLD :
	    r.exact.length), r.exact, "base " + r.outbase);
	var as = literals(r, lit);
	if (as)
		dl.lastChild.appendChild(as);
	if (r.exact.length > FOLD)
		dl.lastChild.appendChild(unfold(key, r.exact.length, folded));
	box.appendChild(dl);
	var more = el("details", "more");
	more.dataset.column = c;
	more.appendChild(el("summary", "", "Packed words"));
	box.appendChild(more);
	/* What is shut is not drawn: a keystroke costs the lines alone. */
	if (!opened[c])
		return box;
	more.setAttribute("open", "");
	packedwords(more, c, r);
	finish(more, c, r, maxlen);
	return box;
}

/* A line of a numeral that only a float reads, such as inf: the float's
 * value in the base. */
export function floatcolumn(c, r) {
	var box = titled(c, r);
	if (r.error)
		return box;
	var dl = el("dl", "line");
	fact(dl, "As a float, " + r.float.format, r.float.exact, "base " +
	    r.outbase);
	box.appendChild(dl);
	return box;
}

/*
 * The exact digits, the first most of them, the repeating ones in their
 * parentheses, with a line over them: the parentheses are kept in the
 * text, for a copy of a selection and for a screen reader, but not seen.
 * Digits cut short end in an ellipsis.
 */
function exactvalue(text, most) {
	var cut = most < text.length, shown = text.slice(0, most);
	var v = el("span", cut ? "value folded" : "value");
	var open = text.indexOf("(");
	if (open < 0 || open >= most) {
		grouped(v, shown);
	} else {
		grouped(v, text.slice(0, open));
		v.appendChild(el("span", "paren", "("));
		grouped(v.appendChild(el("span", "repeat")), cut ?
		    shown.slice(open + 1) : text.slice(open + 1, -1));
		if (!cut)
			v.appendChild(el("span", "paren", ")"));
	}
	if (cut)
		v.appendChild(document.createTextNode("\u2026"));
	return v;
}

/* Digits at the end of e, a line free to wrap after each separator
 * rather than inside a group. */
function grouped(e, text) {
	if (text.length > GROUPED) {
		e.appendChild(document.createTextNode(text));
		return;
	}
	var groups = text.split("'");
	groups.forEach(function (g, k) {
		if (k < groups.length - 1) {
			e.appendChild(document.createTextNode(g + "'"));
			e.appendChild(el("wbr"));
		} else if (g !== "")
			e.appendChild(document.createTextNode(g));
	});
}

/* A column's swap button, at the end of its details: read its result in
 * its base. */
function finish(box, c, r, maxlen) {
	var b = el("button", "swapone", "Read " + (r.digits.length > 24 ?
	    "this" : r.digits) + " in base " + r.outbase);
	b.type = "button";
	b.dataset.column = c;
	var reason = unreadable(r, maxlen);
	box.appendChild(b);
	if (reason) {
		b.disabled = true;
		b.setAttribute("aria-describedby", "c" + c + "swapwhy");
		var w = el("span", "note", "Cannot swap: " + reason + ".");
		w.id = "c" + c + "swapwhy";
		box.appendChild(w);
	}
}
