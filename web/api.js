/*
 * The converter as a JavaScript module, for node and for browsers: the
 * page's own way in.  Loaded in a browser by a plain script element, it
 * defines radix68 and nothing else; under node, require() returns it.
 *
 *   radix68.convert(numeral, inbase, outbase, options)
 *
 * reads numeral, a string, in inbase, 2 to 68, or null for 10 unless a
 * prefix (0x, 0o, 0b) names another base, and answers it in outbase, 2 to
 * 68, or in each of an array of up to 16 of them.  options may hold
 * digits (the fraction digits, 0 to 100000; by default every digit of a
 * fraction that ends, otherwise the fewest that give the numeral back,
 * and no fewer than a word holds), width (two's complement bits, 1 to
 * 65536), signed (read numerals as two's complement of width bits),
 * group (digits between separators, 1 to 1000) and prefix (write 0x, 0o
 * and 0b).  The result has numeral and inbase, the base read, and for one
 * output base the fields of its answer beside them, for several a
 * results array of those:
 *
 *   outbase, digits (the exact value's digits, with its sign, without
 *   separators or prefix), exact (the same as shown, with them), rounded
 *   (null where the digits are exact, otherwise the fraction digits they
 *   are rounded at), packed (the packed digits as the dialogue writes
 *   them) and packedshown, intout and fracout (the two words, numbers),
 *   intouthex and fracouthex, layout ({ base, bits, ndigits, unused }),
 *   fields ({ intout, fracout }, each a word's fields from its top bit
 *   down, with their bits and digit), and missing, where there is no
 *   packed form, { kind, message }, the packed parts then null.
 *
 * A numeral that is refused gives { numeral, inbase, error: { kind,
 * index, message } }, index that of the bad character in the string, or
 * -1; an output base it cannot be written in (a value beyond the width)
 * has an error { kind, message } of its own and null parts.  A base,
 * digits, width or group out of range is an error of kind "inbase",
 * "outbase", "digits", "width" or "group"; an argument of the wrong type
 * throws a TypeError.  The kinds of the core are those of C.reasons, the
 * messages the program's.
 *
 *   radix68.layout(base)
 *
 * gives the layout of an output base, or { error } for a base out of
 * range.
 *
 * This file ends the function that head.js begins around the core's own
 * JavaScript, as emscripten writes it, so that nothing of either is left
 * about as a global: C, what this file knows of the core (where each
 * field of its answer lies in memory, the alphabet, the limits and the
 * reasons' names), comes just before it, written by describe.cpp as the
 * module is built.
 */
var core = Module;
var encoder = new TextEncoder(), decoder = new TextDecoder();

function i32(p) {
	return core.HEAP32[p >> 2];
}

function u32(p) {
	return core.HEAPU32[p >> 2];
}

/* The n bytes at p, which are ASCII. */
function ascii(p, n) {
	var heap = core.HEAPU8, s = "";
	for (var i = 0; i < n; i += 8192)
		s += String.fromCharCode.apply(null,
		    heap.subarray(p + i, p + Math.min(n, i + 8192)));
	return s;
}

function text(a, at, len) {
	return ascii(a + C.answer[at], i32(a + C.answer[len]));
}

/* A text that the answer points to. */
function pointed(a, at, len) {
	return ascii(u32(a + C.answer[at]), i32(a + C.answer[len]));
}

function fail(kind, message) {
	return { error: { kind: kind, index: -1, message: message } };
}

/* Whether v is an integer from lo to hi; a number of any other kind
 * is out of range, anything else of the wrong type. */
function inrange(v, lo, hi, what) {
	if (typeof v !== "number")
		throw new TypeError(what + " must be a number");
	return Number.isInteger(v) && v >= lo && v <= hi;
}

function layoutof(base) {
	var p = core._r68layout(base);
	var bits = i32(p + C.layout.bits), ndigits = i32(p + C.layout.ndigits);
	return { base: base, bits: bits, ndigits: ndigits,
	    unused: 32 - bits * ndigits };
}

function layout(base) {
	if (!inrange(base, C.minbase, C.maxbase, "base"))
		return fail("outbase", "output base must be 2 to 68: " + base);
	return layoutof(base);
}

/* The index in s of the character of code point index k. */
function charindex(s, k) {
	var i = 0;
	while (k-- > 0 && i < s.length)
		i += s.codePointAt(i) >= 0x10000 ? 2 : 1;
	return i;
}

/* A word's fields, as the answer has them, from its top bit down. */
function fields(a, word) {
	var out = [], p = a + C.answer.fields + word * C.maxfields *
	    C.field.size, n = i32(a + C.answer.nfields + 4 * word);
	var heap = core.HEAPU8;
	for (var k = 0; k < n; k++, p += C.field.size) {
		var width = heap[p + C.field.width], v = heap[p + C.field.value];
		var bits = v.toString(2);
		bits = "0".repeat(width - bits.length) + bits;
		out.push(heap[p + C.field.used] ? { bits: bits, value: v,
		    digit: C.alphabet[v] } : { bits: bits, unused: true });
	}
	return out;
}

/* The words of a reason, which may name a character of any kind. */
function message(a) {
	var p = a + C.answer.message;
	return decoder.decode(core.HEAPU8.subarray(p, p +
	    i32(a + C.answer.messagelen)));
}

/* The answer in one output base. */
function result(outbase) {
	var a = core._r68answer(outbase);
	var r = { outbase: outbase, digits: null, exact: null, rounded: null,
	    packed: null, packedshown: null, intout: null, fracout: null,
	    intouthex: null, fracouthex: null, layout: layoutof(outbase),
	    fields: null, missing: null };
	var fails = i32(a + C.answer.fails);
	if (fails >= 0) {
		r.error = { kind: C.reasons[fails], message: message(a) };
		return r;
	}
	r.digits = text(a, "exact", "exactlen");
	r.exact = pointed(a, "shown", "shownlen");
	var rounded = i32(a + C.answer.rounded);
	r.rounded = rounded < 0 ? null : rounded;
	var missing = i32(a + C.answer.missing);
	if (missing >= 0) {
		r.missing = { kind: C.reasons[missing], message: message(a) };
		return r;
	}
	r.packed = text(a, "packed", "packedlen");
	r.packedshown = pointed(a, "packedshown", "packedshownlen");
	r.intout = u32(a + C.answer.intout);
	r.fracout = u32(a + C.answer.fracout);
	r.intouthex = ascii(a + C.answer.intouthex, 8);
	r.fracouthex = ascii(a + C.answer.fracouthex, 8);
	r.fields = { intout: fields(a, 0), fracout: fields(a, 1) };
	return r;
}

/* An option, or its default where it is not given. */
function option(options, name, otherwise) {
	var v = options ? options[name] : undefined;
	return v === undefined || v === null ? otherwise : v;
}

function convert(numeral, inbase, outbase, options) {
	if (typeof numeral !== "string")
		throw new TypeError("the numeral must be a string");
	if (options !== undefined && options !== null &&
	    typeof options !== "object")
		throw new TypeError("the options must be an object");
	var bases = Array.isArray(outbase) ? outbase : [outbase];
	if (inbase !== null && !inrange(inbase, C.minbase, C.maxbase,
	    "the input base"))
		return fail("inbase", "input base must be 2 to 68: " + inbase);
	if (bases.length < 1 || bases.length > 16)
		return fail("outbase", "from 1 to 16 output bases");
	for (var i = 0; i < bases.length; i++)
		if (!inrange(bases[i], C.minbase, C.maxbase, "an output base"))
			return fail("outbase", "output base must be 2 to 68: " +
			    bases[i]);
	var digits = option(options, "digits", -1);
	if (digits !== -1 && !inrange(digits, 0, C.maxplaces, "digits"))
		return fail("digits", "digits after the point must be 0 to " +
		    C.maxplaces + ": " + digits);
	var width = option(options, "width", 0);
	if (width !== 0 && !inrange(width, 1, C.maxwidth, "width"))
		return fail("width", "width must be 1 to " + C.maxwidth +
		    " bits: " + width);
	var group = option(options, "group", 0);
	if (group !== 0 && !inrange(group, 1, 1000, "group"))
		return fail("group", "digits in a group must be 1 to 1000: " +
		    group);
	var issigned = option(options, "signed", false);
	var prefix = option(options, "prefix", false);
	if (typeof issigned !== "boolean" || typeof prefix !== "boolean")
		throw new TypeError("signed and prefix must be true or false");
	if (issigned && width === 0)
		return fail("width", "signed needs a width");
	var bytes = encoder.encode(numeral);
	var size = core._r68inputsize();
	core.HEAPU8.set(bytes.subarray(0, Math.min(bytes.length, size)),
	    core._r68input());
	var a = core._r68read(bytes.length, inbase === null ? 0 : inbase,
	    digits, width, issigned ? 1 : 0, group, prefix ? 1 : 0);
	var r = { numeral: numeral, inbase: i32(a + C.answer.inbase) };
	var why = i32(a + C.answer.why);
	if (why >= 0) {
		var bad = i32(a + C.answer.badchar);
		r.error = { kind: C.reasons[why], index: bad < 0 ? -1 :
		    charindex(numeral, bad), message: message(a) };
		return r;
	}
	if (!Array.isArray(outbase))
		return Object.assign(r, result(outbase));
	r.results = bases.map(result);
	return r;
}

var radix68 = Object.freeze({ convert: convert, layout: layout,
    alphabet: C.alphabet, reasons: C.reasons.slice() });
if (typeof module === "object" && module.exports)
	module.exports = radix68;
else
	globalThis.radix68 = radix68;
})();
