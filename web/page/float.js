/*
 * The float of the format chosen: the numeral rounded to it, or, with the
 * numeral a pattern, the pattern read.  First what a glance needs: its
 * class, its pattern as one hexadecimal value, and the value stored; then
 * its bits by field, sign, exponent, x87's integer bit and fraction, each
 * bit over the letter of its field (s, e, i, f) as well as in the field's
 * colour; the shortest numeral that reads back, how far the value stored
 * is from the numeral (the value stored less it), its exponent, a NaN's
 * payload, where it went past the largest finite value, and its bytes.
 * Every value says the base it is written in: the input base for a
 * numeral rounded, the first output base for a pattern read.  A value
 * whose places would run to more than MANYZEROS zeros is written with an
 * exponent, the places one click away.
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

/* The zeros past which a value is written with an exponent: between the
 * point and its first digit, or after the last digit of a whole number. */
var MANYZEROS = 20;

/* Whether the values are shown with their places, as a click asked. */
export var places = { shown: false };

/* The fields of a format, or null for a name of none. */
function layoutof(name) {
	var m = /^e([0-9]+)m([0-9]+)$/.exec(name);
	return FORMATS[name] || (m ? [+m[1], +m[2], 0] : null);
}

/* Whether plain places of the value run to more than MANYZEROS zeros. */
function manyzeros(text) {
	var t = text.replace(/^-/, ""), m = /^0\.(0*)[^0]/.exec(t);
	if (m)
		return m[1].length > MANYZEROS;
	return t.indexOf(".") < 0 && /[^0]/.test(t) &&
	    t.length - t.replace(/0+$/, "").length > MANYZEROS;
}

/* The length of the power at the end of a value with an exponent. */
function power(text) {
	return /[e@p][-+]?[0-9]+$/.exec(text)[0].length;
}

/* The bits of the pattern by field: groups of up to eight bits, each over
 * the letters of their fields, a space between two fields. */
function bitrow(bits, f) {
	var n = bits.length, row = el("div", "bitrow fieldbits");
	row.setAttribute("aria-hidden", "true");
	[["sign", "s", 0, 1], ["exponent", "e", 1, 1 + f[0]],
	    ["integer", "i", 1 + f[0], 1 + f[0] + f[2]],
	    ["fraction", "f", 1 + f[0] + f[2], n]].forEach(function (part) {
		if (part[3] <= part[2])
			return;
		var field = el("span", "part " + part[0]);
		for (var i = part[2]; i < part[3]; i += 8) {
			var k = Math.min(part[3], i + 8) - i;
			var group = el("span", "group");
			group.appendChild(el("span", "", bits.slice(i, i + k)));
			group.appendChild(el("span", "marks", part[1].repeat(k)));
			field.appendChild(group);
		}
		row.appendChild(field);
	});
	return row;
}

/*
 * The box of the float t is the answer of (work.js), or null: name is
 * the format, x the same values with an exponent (or null), and base the
 * base the values are written in.
 */
export function floatbox(name, t, x, base) {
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
	var n = 1 + f[0] + f[2] + f[1], bits = BigInt("0x" + fl.pattern)
	    .toString(2);
	bits = "0".repeat(n - bits.length) + bits;
	var where = ", in base " + base;
	/* The plain places, or where they would run long and an exponent
	 * is at hand, that form. */
	var runs = x && (manyzeros(fl.exact) || manyzeros(fl.shortest));
	var long = runs && !places.shown;
	var stored = long && manyzeros(fl.exact) ? x.exact : fl.exact;
	var shortest = long && manyzeros(fl.shortest) ? x.shortest :
	    fl.shortest;
	var first = el("dl", "readings");
	fact(first, "Pattern", "0x" + fl.pattern, "pattern");
	/* A value whose digits would repeat past the most is its shortest
	 * numeral, and says so. */
	fact(first, (fl.rounded === null ? "Stored" : "Stored, rounded") +
	    where, stored, "stored value", stored === fl.exact ? 0 :
	    power(stored));
	box.appendChild(first);
	box.appendChild(bitrow(bits, f));
	var dl = el("dl", "readings");
	fact(dl, "Shortest" + where, shortest, "shortest numeral",
	    shortest === fl.shortest ? 0 : power(shortest));
	/* Of a float written, where it is known. */
	if (typeof fl.error === "string")
		fact(dl, "Off by" + where, fl.error, "how far off");
	fact(dl, "Exponent", fl.exponent === null ? "none" :
	    String(fl.exponent));
	if (fl.quiet !== null)
		fact(dl, "NaN", (fl.quiet ? "quiet" : "signalling") +
		    ", payload 0x" + fl.payload);
	if (fl.overflow)
		fact(dl, "Overflow", fl.class === "infinity" ?
		    "rounded to infinity" : fl.class === "nan" ?
		    "rounded to nan, the format has no infinity" :
		    "held at the largest finite value");
	byteorders(dl, fl.pattern, n);
	box.appendChild(dl);
	if (runs) {
		var b = el("button", "places", "Plain places");
		b.type = "button";
		b.setAttribute("aria-pressed", String(places.shown));
		box.appendChild(b);
	}
	return box;
}
