/*
 * The converter as a JavaScript module, for node and for browsers: the
 * page's own way in.  Loaded in a browser by a plain script element, it
 * defines radix68; under node, require() returns it.
 *
 *   radix68.convert(numeral, inbase, outbase, { digits })
 *
 * returns the numeral's exact value in the output base (exact), rounded at
 * digits places (by default as many as a packed word holds), the packed
 * digits as the dialogue writes them (packed), the two words (intout and
 * fracout, numbers, and in hexadecimal, intouthex and fracouthex), the
 * layout of the output base, and each word's fields, from its top bit
 * down, with their bits and digit; where the numeral has no packed form,
 * packed and the words are null and missing says why.  A numeral that is
 * refused gives { error: { kind, index, message } }, kind one of "empty",
 * "nodigits", "long", "digit", "inbase", "outbase" and "digits", index
 * that of the bad character in the numeral, or -1.  missing.kind is one
 * of "large", "negative" and "signed".  The messages are the program's.
 *
 * This file ends the function that head.js begins around the core's own
 * JavaScript, as emscripten writes it, so that nothing of either is left
 * about as a global: C, what this file knows of the core (where each
 * field of its answer lies in memory, the alphabet, the limits and the
 * reasons' names), comes just before it, written by describe.cpp as the
 * module is built.
 */
var core = Module;
var encoder = new TextEncoder();

function i32(p) {
	return core.HEAP32[p >> 2];
}

function u32(p) {
	return core.HEAPU32[p >> 2];
}

/* The n bytes at p, which are ASCII. */
function ascii(p, n) {
	return String.fromCharCode.apply(null, core.HEAPU8.subarray(p, p + n));
}

function layout(base) {
	var p = core._r68layout(base);
	var bits = i32(p + C.layout.bits), ndigits = i32(p + C.layout.ndigits);
	return { base: base, bits: bits, ndigits: ndigits,
	    unused: 32 - bits * ndigits };
}

/* The index in s of the character that holds byte k of its UTF-8. */
function charindex(s, k) {
	var at = 0;
	for (var i = 0; i < s.length; i++) {
		var c = s.codePointAt(i);
		var n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
		if (k < at + n)
			return i;
		at += n;
		if (c >= 0x10000)
			i++;
	}
	return s.length;
}

/* A word's fields, as the answer has them, from its top bit down. */
function fields(a, word) {
	var out = [], p = a + C.answer.fields + word * C.maxfields *
	    C.field.size, n = i32(a + C.answer.nfields + 4 * word);
	for (var k = 0; k < n; k++, p += C.field.size) {
		var heap = core.HEAPU8, width = heap[p + C.field.width];
		var v = heap[p + C.field.value];
		var bits = v.toString(2);
		bits = "0".repeat(width - bits.length) + bits;
		out.push(heap[p + C.field.used] ? { bits: bits, value: v,
		    digit: C.alphabet[v] } : { bits: bits, unused: true });
	}
	return out;
}

function base(v) {
	return Number.isInteger(v) && v >= C.minbase && v <= C.maxbase;
}

function fail(kind, index, message) {
	return { error: { kind: kind, index: index, message: message } };
}

function message(a) {
	return ascii(a + C.answer.message, i32(a + C.answer.messagelen));
}

function convert(numeral, inbase, outbase, options) {
	numeral = String(numeral);
	if (!base(inbase))
		return fail("inbase", -1, "input base must be 2 to 68: " + inbase);
	if (!base(outbase))
		return fail("outbase", -1,
		    "output base must be 2 to 68: " + outbase);
	var l = layout(outbase);
	var digits = options && options.digits !== undefined &&
	    options.digits !== null ? options.digits : l.ndigits;
	if (!Number.isInteger(digits) || digits < 0 || digits > C.maxplaces)
		return fail("digits", -1, "digits after the point " +
		    "must be 0 to 1000: " + digits);
	var bytes = encoder.encode(numeral);
	var n = Math.min(bytes.length, C.numbuf + 1);
	core.HEAPU8.set(bytes.subarray(0, n), core._r68input());
	var a = core._r68convert(bytes.length, inbase, outbase, digits);
	var why = i32(a + C.answer.why), bad = i32(a + C.answer.bad);
	if (why >= 0)
		return fail(C.reasons[why], bad < 0 ? -1 :
		    charindex(numeral, bad), message(a));
	var r = {
		numeral: numeral, inbase: inbase, outbase: outbase,
		digits: digits, layout: l,
		exact: ascii(a + C.answer.exact, i32(a + C.answer.exactlen)),
		packed: null, intout: null, fracout: null,
		intouthex: null, fracouthex: null, fields: null,
		missing: null
	};
	var missing = i32(a + C.answer.missing);
	if (missing >= 0) {
		r.missing = { kind: C.reasons[missing], message: message(a) };
		return r;
	}
	r.packed = ascii(a + C.answer.packed, i32(a + C.answer.packedlen));
	r.intout = u32(a + C.answer.intout);
	r.fracout = u32(a + C.answer.fracout);
	r.intouthex = ascii(a + C.answer.intouthex, 8);
	r.fracouthex = ascii(a + C.answer.fracouthex, 8);
	r.fields = { intout: fields(a, 0), fracout: fields(a, 1) };
	return r;
}

var radix68 = { convert: convert, layout: layout, alphabet: C.alphabet };
if (typeof module === "object" && module.exports)
	module.exports = radix68;
else
	globalThis.radix68 = radix68;
})();
