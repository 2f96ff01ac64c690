/*
 * A line's value as a literal of C, Python, JavaScript and Rust, each
 * only where that language reads it back as exactly the value shown: a
 * choice that copies one, or null where none can.  Whole numbers are
 * written in the line's base where it is 2, 8, 10 or 16 (in C, 16 but
 * for 10), with C's u or ull up to 64 bits, Python's _ between groups,
 * JavaScript's n past 2^53 and Rust's smallest type that holds the value
 * up to 128 bits, signed for a negative one; a fraction only in C, as a
 * hexadecimal float, and only where the value is exactly a double, which
 * C would otherwise round to another.
 */
import { el } from "./dom.js";

/* The most digits of a literal: Python reads no decimal literal longer
 * (its int_max_str_digits), and no longer one is pasted into code. */
var LONGEST = 4300;

/* 2^n, as a BigInt. */
function two(n) {
	return BigInt(2) ** BigInt(n);
}

/* The literals of result r; lit is its digits in base 16 and whether it
 * is exactly a double, where it has a fraction (work.js). */
export function literals(r, lit) {
	var b = r.outbase, d = r.digits, n = d.replace(/^-/, "");
	var minus = n !== d ? "-" : "", got = [];
	var prefix = { 2: "0b", 8: "0o", 10: "", 16: "0x" }[b];
	/* inf and nan, read from a pattern, are no numbers. */
	if (prefix === undefined || r.rounded !== null || r.repeat ||
	    /[a-z]/.test(n) || n.length > LONGEST)
		return null;
	if (n.indexOf(".") >= 0) {
		if (lit && lit.double)
			got.push(["C", minus + "0x" + lit.hex.replace(/^-/, "") +
			    "p0"]);
	} else {
		var v = BigInt(prefix + n);
		if (!minus && v < two(64))
			got.push(["C", (b === 10 ? n : "0x" +
			    v.toString(16).toUpperCase()) + (v < two(32) ? "u" :
			    "ull")]);
		/* Python's groups from the right: the first the rest. */
		var g = b === 8 || b === 10 ? 3 : 4, head = n.length % g || g;
		var parts = [n.slice(0, head)];
		for (var k = head; k < n.length; k += g)
			parts.push(n.slice(k, k + g));
		got.push(["Python", minus + prefix + parts.join("_")]);
		got.push(["JavaScript", minus + prefix + n + (v > two(53) ?
		    "n" : "")]);
		/* Rust: the smallest type that holds the value, down to
		 * -2^(bits - 1) for a negative one. */
		for (var bits = 8; bits <= 128; bits *= 2)
			if (minus ? v <= two(bits - 1) : v < two(bits)) {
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
