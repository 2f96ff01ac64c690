/*
 * The converter as a JavaScript module, for node and for browsers, and
 * the page's own way in: convert(numeral, inbase, outbase, options) and
 * layout(base), as radix68.d.ts declares and documents them.  Loaded in a
 * browser by a plain script element, it defines radix68 and nothing else;
 * under node, require() returns it, and radix68.mjs is the same as an ES
 * module.  The core answers (answer.h); this file only passes it the
 * arguments, checked, and reads its answer into plain objects.
 *
 * A base, digits, width or group out of range is a result with an error
 * of kind "inbase", "outbase", "digits", "width" or "group", as the
 * command line refuses them; an argument of the wrong type throws a
 * TypeError rather than being read as text or as a number.
 *
 * This file ends the function that head.js begins, so that nothing is
 * left about but radix68, which the function returns: a global where a
 * script element loads the module, and the module's export under node
 * (cjs.js) or as an ES module (esm.js).  Between them come wasm, the
 * core's WebAssembly in base64 (embed.js), and C, what this file knows of
 * the core (where each field of its answer lies in memory, the alphabet,
 * the limits and the reasons' names), written by describe.cpp as the
 * module is built.
 *
 * The core needs nothing from JavaScript: it is compiled and instantiated
 * here, as the script loads, and _initialize() works out its tables.  Its
 * memory never grows, so the views of it are made once.
 */
var core = new WebAssembly.Instance(new WebAssembly.Module(
    Uint8Array.from(atob(wasm), function (c) {
	return c.charCodeAt(0);
    }))).exports;
core._initialize();
var mem8 = new Uint8Array(core.memory.buffer),
    mem32 = new Int32Array(core.memory.buffer),
    memu32 = new Uint32Array(core.memory.buffer);
var encoder = new TextEncoder(), decoder = new TextDecoder();
var input = core.r68input(), inputsize = core.r68inputsize();

function i32(p) {
	return mem32[p >> 2];
}

function u32(p) {
	return memu32[p >> 2];
}

/* The n bytes at p, which are ASCII. */
function ascii(p, n) {
	var heap = mem8, s = "";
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

/* An argument out of range, as a result. */
function fail(numeral, inbase, kind, message) {
	return { numeral: numeral, inbase: inbase, error: { kind: kind,
	    index: -1, message: message } };
}

/* Whether v, a number, is an integer from lo to hi; anything but a
 * number is a TypeError. */
function inrange(v, lo, hi, what) {
	if (typeof v !== "number")
		throw new TypeError(what + " must be a number, not " +
		    (v === null ? "null" : typeof v));
	return Number.isInteger(v) && v >= lo && v <= hi;
}

function layoutof(base) {
	var p = core.r68layout(base);
	var bits = i32(p + C.layout.bits), ndigits = i32(p + C.layout.ndigits);
	return { base: base, bits: bits, ndigits: ndigits,
	    unused: 32 - bits * ndigits };
}

function layout(base) {
	if (!inrange(base, C.minbase, C.maxbase, "the base"))
		return { error: { kind: "outbase", index: -1,
		    message: "output base must be 2 to 68: " + base } };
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
	var heap = mem8;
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
	return decoder.decode(mem8.subarray(p, p +
	    i32(a + C.answer.messagelen)));
}

/* A reason of the core, by its number, in the words of the answer. */
function reason(a, k) {
	return { kind: C.reasons[k], message: message(a) };
}

/* The answer in one output base. */
function result(outbase) {
	var a = core.r68answer(outbase);
	var r = { outbase: outbase, digits: null, exact: null, rounded: null,
	    packed: null, packedshown: null, intout: null, fracout: null,
	    intouthex: null, fracouthex: null, layout: layoutof(outbase),
	    fields: null, missing: null };
	var fails = i32(a + C.answer.fails);
	if (fails >= 0) {
		r.error = reason(a, fails);
		return r;
	}
	r.digits = text(a, "exact", "exactlen");
	r.exact = pointed(a, "shown", "shownlen");
	var rounded = i32(a + C.answer.rounded);
	r.rounded = rounded < 0 ? null : rounded;
	var missing = i32(a + C.answer.missing);
	if (missing >= 0) {
		r.missing = reason(a, missing);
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

/* An option: a number in range, or its default where it is not given. */
function option(options, name, lo, hi, otherwise) {
	var v = options ? options[name] : undefined;
	if (v === undefined || v === null)
		return otherwise;
	return inrange(v, lo, hi, "the option " + name) ? v : NaN;
}

function flag(options, name) {
	var v = options ? options[name] : undefined;
	if (v === undefined || v === null)
		return false;
	if (typeof v !== "boolean")
		throw new TypeError("the option " + name + " must be true or false");
	return v;
}

function convert(numeral, inbase, outbase, options) {
	if (typeof numeral !== "string")
		throw new TypeError("the numeral must be a string, not " +
		    (numeral === null ? "null" : typeof numeral));
	if (options !== undefined && options !== null &&
	    (typeof options !== "object" || Array.isArray(options)))
		throw new TypeError("the options must be an object");
	var many = Array.isArray(outbase), bases = many ? outbase : [outbase];
	var inok = inbase === null || inrange(inbase, C.minbase, C.maxbase,
	    "the input base");
	var outok = bases.map(function (b) {
		return inrange(b, C.minbase, C.maxbase, "an output base");
	});
	var digits = option(options, "digits", 0, C.maxplaces, -1);
	var width = option(options, "width", 1, C.maxwidth, 0);
	var group = option(options, "group", 1, C.maxgroup, 0);
	var issigned = flag(options, "signed"), prefix = flag(options, "prefix");
	if (!inok)
		return fail(numeral, inbase, "inbase",
		    "input base must be 2 to 68: " + inbase);
	if (bases.length < 1 || bases.length > C.maxbases)
		return fail(numeral, inbase, "outbase", "from 1 to " +
		    C.maxbases + " output bases");
	for (var i = 0; i < bases.length; i++)
		if (!outok[i])
			return fail(numeral, inbase, "outbase",
			    "output base must be 2 to 68: " + bases[i]);
	if (isNaN(digits))
		return fail(numeral, inbase, "digits", "digits after the " +
		    "point must be 0 to " + C.maxplaces + ": " + options.digits);
	if (isNaN(width))
		return fail(numeral, inbase, "width", "width must be 1 to " +
		    C.maxwidth + " bits: " + options.width);
	if (isNaN(group))
		return fail(numeral, inbase, "group", "digits in a group must " +
		    "be 1 to " + C.maxgroup + ": " + options.group);
	if (issigned && width === 0)
		return fail(numeral, inbase, "width", "signed needs a width");
	var bytes = encoder.encode(numeral);
	mem8.set(bytes.subarray(0, Math.min(bytes.length, inputsize)), input);
	var a = core.r68read(bytes.length, inbase === null ? 0 : inbase,
	    digits, width, issigned ? 1 : 0, group, prefix ? 1 : 0);
	var r = { numeral: numeral, inbase: i32(a + C.answer.inbase) };
	var why = i32(a + C.answer.why);
	if (why >= 0) {
		var bad = i32(a + C.answer.badchar);
		r.error = { kind: C.reasons[why], index: bad < 0 ? -1 :
		    charindex(numeral, bad), message: message(a) };
		return r;
	}
	if (!many)
		return Object.assign(r, result(outbase));
	r.results = bases.map(result);
	return r;
}

return Object.freeze({ convert: convert, layout: layout,
    alphabet: C.alphabet, reasons: C.reasons.slice() });
})();
