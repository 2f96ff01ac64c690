/*
 * The float of the format chosen: the numeral rounded to it, or, with the
 * numeral a pattern, the pattern read; its bits by field, sign, exponent,
 * x87's integer bit and fraction, in colours of their own, its class and
 * exponent, the value stored and the shortest numeral that reads back,
 * how far the value stored is from the numeral (the value stored less
 * it), where it went past the largest finite value, and the pattern's
 * bytes, big-endian the pattern itself.
 */
import { el } from "./dom.js";
import { fact } from "./lines.js";
import { byteorders } from "./bits.js";

/* The named formats' exponent and fraction bits, and whether the
 * significand's top bit is stored; eXmY's are in its name. */
var FORMATS = { 16: [5, 10, 0], b16: [8, 7, 0], 32: [8, 23, 0],
    64: [11, 52, 0], 128: [15, 112, 0], x87: [15, 63, 1], e5m2: [5, 2, 0],
    e4m3: [4, 3, 0], e4m3fnuz: [4, 3, 0], e5m2fnuz: [5, 2, 0],
    e3m2: [3, 2, 0], e2m3: [2, 3, 0], e2m1: [2, 1, 0] };

/* The fields of a format, or null for a name of none. */
function layoutof(name) {
	var m = /^e([0-9]+)m([0-9]+)$/.exec(name);
	return FORMATS[name] || (m ? [+m[1], +m[2], 0] : null);
}

/* The box of the float t is the answer of (work.js), or null. */
export function floatbox(name, t) {
	var box = el("section", "bitsbox floatbox");
	var fl = t.error ? null : t.results ? t.results[0].float : t.float;
	var title = el("h3", "", "Float " + name + (fl ? ", " + fl.class : ""));
	title.id = "float-title";
	box.setAttribute("aria-labelledby", title.id);
	box.appendChild(title);
	var f = layoutof(name);
	if (!fl || !f) {
		box.appendChild(el("p", "why", "No float: " + (t.error ?
		    t.error.message : "no format") + "."));
		return box;
	}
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
	/* A value whose digits would repeat past the most is its shortest
	 * numeral, and says so. */
	fact(dl, fl.rounded === null ? "Stored" : "Stored, rounded", fl.exact);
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
	byteorders(dl, fl.pattern, n);
	box.appendChild(dl);
	return box;
}
