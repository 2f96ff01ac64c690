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

/* The output bases' details a person opened, by column. */
export var opened = [];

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

/* A row of the results whose value is plain text. */
export function fact(dl, label, text, name) {
	entry(dl, label, el("span", "value", text), text, name);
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

/* A column of a result: c its place, lit what a literal needs of it
 * (work.js), maxlen the longest numeral. */
export function column(c, r, s, lit, maxlen) {
	var box = el("article", "column");
	var title = el("h3", "", "Base " + r.outbase);
	title.id = "c" + c + "title";
	box.setAttribute("aria-labelledby", title.id);
	box.appendChild(title);
	if (r.error) {
		box.appendChild(el("p", "why", "No result: " + r.error.message +
		    "."));
		return box;
	}
	var dl = el("dl", "line");
	entry(dl, labelof(r, s), exactvalue(r.exact), r.exact, "base " +
	    r.outbase);
	var as = literals(r, lit);
	if (as)
		dl.lastChild.appendChild(as);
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
	var box = el("article", "column");
	var title = el("h3", "", "Base " + r.outbase);
	title.id = "c" + c + "title";
	box.setAttribute("aria-labelledby", title.id);
	box.appendChild(title);
	if (r.error) {
		box.appendChild(el("p", "why", "No result: " + r.error.message +
		    "."));
		return box;
	}
	var dl = el("dl", "line");
	fact(dl, "As a float, " + r.float.format, r.float.exact, "base " +
	    r.outbase);
	box.appendChild(dl);
	return box;
}

/*
 * The exact digits, the repeating ones, in their parentheses, with a line
 * over them: the parentheses are kept in the text, for a copy of a
 * selection and for a screen reader, but not seen.
 */
function exactvalue(text) {
	var v = el("span", "value"), open = text.indexOf("(");
	if (open < 0) {
		grouped(v, text);
		return v;
	}
	grouped(v, text.slice(0, open));
	v.appendChild(el("span", "paren", "("));
	grouped(v.appendChild(el("span", "repeat")), text.slice(open + 1, -1));
	v.appendChild(el("span", "paren", ")"));
	return v;
}

/* Digits at the end of e, a line free to wrap after each separator
 * rather than inside a group. */
function grouped(e, text) {
	if (text.length > 2000) {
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
