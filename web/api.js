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
 */
(function () {
	"use strict";

	var core = Module;
	var ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`" +
	    "abcdefghijklmnopqrstuvwxyz";
	var KINDS = ["empty", "nodigits", "long", "digit", "large",
	    "negative", "signed"];
	var NUMBUF = 80, MAXPLACES = 1000;
	var encoder = new TextEncoder();

	function layout(base) {
		var v = core._r68layout(base);
		var bits = v >> 8, ndigits = v & 255;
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

	function text(p) {
		var heap = core.HEAPU8, s = "";
		while (heap[p] !== 0)
			s += String.fromCharCode(heap[p++]);
		return s;
	}

	function bits(w, from, width) {
		var s = "";
		for (var i = from + width - 1; i >= from; i--)
			s += (w >>> i) & 1;
		return s;
	}

	/* A word's fields from its top bit down; the unused bits are the
	 * top ones of intout and the bottom ones of fracout. */
	function fields(w, l, sparetop) {
		var out = [], bit = 32;
		if (sparetop && l.unused > 0) {
			bit -= l.unused;
			out.push({ bits: bits(w, bit, l.unused), unused: true });
		}
		for (var k = 0; k < l.ndigits; k++) {
			bit -= l.bits;
			var v = (w >>> bit) & ((1 << l.bits) - 1);
			out.push({ bits: bits(w, bit, l.bits), value: v,
			    digit: ALPHABET[v] });
		}
		if (!sparetop && l.unused > 0)
			out.push({ bits: bits(w, 0, l.unused), unused: true });
		return out;
	}

	function base(v) {
		return Number.isInteger(v) && v >= 2 && v <= 68;
	}

	function fail(kind, index, message) {
		return { error: { kind: kind, index: index, message: message } };
	}

	function convert(numeral, inbase, outbase, options) {
		numeral = String(numeral);
		if (!base(inbase))
			return fail("inbase", -1,
			    "input base must be 2 to 68: " + inbase);
		if (!base(outbase))
			return fail("outbase", -1,
			    "output base must be 2 to 68: " + outbase);
		var l = layout(outbase);
		var digits = options && options.digits !== undefined &&
		    options.digits !== null ? options.digits : l.ndigits;
		if (!Number.isInteger(digits) || digits < 0 ||
		    digits > MAXPLACES)
			return fail("digits", -1, "digits after the point " +
			    "must be 0 to 1000: " + digits);
		var bytes = encoder.encode(numeral);
		var n = Math.min(bytes.length, NUMBUF + 1);
		core.HEAPU8.set(bytes.subarray(0, n), core._r68input());
		var lines = text(core._r68convert(bytes.length, inbase,
		    outbase, digits)).split("\n");
		var status = +lines[0], bad = +lines[1];
		if (status !== 0)
			return fail(KINDS[status - 1], bad < 0 ? -1 :
			    charindex(numeral, bad), lines[2]);
		var r = {
			numeral: numeral, inbase: inbase, outbase: outbase,
			digits: digits, layout: l, exact: lines[3],
			packed: null, intout: null, fracout: null,
			intouthex: null, fracouthex: null, fields: null,
			missing: null
		};
		if (+lines[5] !== 0) {
			r.missing = { kind: KINDS[+lines[5] - 1],
			    message: lines[6] };
			return r;
		}
		r.packed = lines[4];
		r.intouthex = lines[7];
		r.fracouthex = lines[8];
		r.intout = parseInt(lines[7], 16);
		r.fracout = parseInt(lines[8], 16);
		r.fields = { intout: fields(r.intout, l, true),
		    fracout: fields(r.fracout, l, false) };
		return r;
	}

	var radix68 = { convert: convert, layout: layout, alphabet: ALPHABET };
	if (typeof module === "object" && module.exports)
		module.exports = radix68;
	else
		globalThis.radix68 = radix68;
})();
