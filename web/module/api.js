/*
 * The converter: convert(numeral, inbase, outbase, options) and
 * layout(base), as radix68.d.ts declares and documents them, made by
 * make() from the core's compiled WebAssembly and C, what this file knows
 * of the core (where each field of its answer lies in memory, the
 * alphabet, the limits and the reasons' names), which describe.cpp writes
 * as the module is built.  The core answers (answer.h); this file only
 * passes it the arguments, checked, and reads its answer into plain
 * objects.
 *
 * The core judges the request as it does the command line's: a base,
 * digits, width or group out of range, too many output bases, signed
 * reading without a width, repeating digits with digits, a float format
 * it does not know or with what it cannot go with, is a result with an
 * error of the core's kind and in its words; an argument of the wrong
 * type, or an option it does not know, throws a TypeError rather than
 * being read as text or as a number, or left unread.
 *
 * make() uses nothing from outside itself but the platform's own
 * globals, so that its text alone makes the converter again: the page
 * starts a worker from it, and posts it the module compiled once.
 */
export function make(compiled, C) {
"use strict";

/*
 * The core needs nothing from JavaScript: _initialize() works out its
 * tables.  Its memory never grows, so the views of it are made once.
 */
var core = new WebAssembly.Instance(compiled).exports;
core._initialize();
var mem8 = new Uint8Array(core.memory.buffer),
    mem32 = new Int32Array(core.memory.buffer),
    memu32 = new Uint32Array(core.memory.buffer),
    memf64 = new Float64Array(core.memory.buffer);
var encoder = new TextEncoder(), decoder = new TextDecoder();
var input = core.r68input(), inputsize = core.r68inputsize();

/* The marks of a setting left out, of grouping by the base and of no
 * whole number, as the core reads them (marks.h). */
var UNSET = -Infinity, AUTOGROUP = Infinity, NOTNUMBER = NaN;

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

/*
 * A setting as the core takes it: a number, which the core reads as a
 * whole number, or as none (NaN, 2.5, an infinity), and judges against
 * its range in its own words, or UNSET where it is not given; anything
 * but a number is a TypeError.
 */
function setting(v, what, optional) {
	if (optional && (v === undefined || v === null))
		return UNSET;
	if (typeof v !== "number")
		throw new TypeError(what + " must be a number, not " +
		    (v === null ? "null" : typeof v));
	return Number.isFinite(v) ? v : NOTNUMBER;
}

/*
 * Reads the numeral's bytes, of which the first inputsize are in the
 * core's buffer, by a request: the core's answer.
 */
function read(length, inbase, out, digits, width, issigned, group, prefix,
    repeat, tofloat, fromfloat, shortest, order, saturate, exponent) {
	var room = core.r68bases() >> 3;
	for (var i = 0; i < out.length && i < C.maxbases; i++)
		memf64[room + i] = out[i];
	return core.r68read(length, inbase, out.length, digits, width,
	    issigned ? 1 : 0, group, prefix ? 1 : 0, repeat ? 1 : 0,
	    tofloat, fromfloat, shortest ? 1 : 0, order || 0,
	    saturate ? 1 : 0, exponent ? 1 : 0);
}

/*
 * A float format as the core takes it: 0 where it is not given, the
 * core's code of a name it knows, and no number for a string it does
 * not, which the core refuses in its own words.  The core reads the name
 * from the input buffer, before the numeral goes there.
 */
function format(o, name) {
	var v = o[name];
	if (v === undefined || v === null)
		return 0;
	if (typeof v !== "string")
		throw new TypeError("the option " + name + " must be a string");
	var bytes = encoder.encode(v);
	if (bytes.length >= inputsize)
		return NOTNUMBER;
	mem8.set(bytes, input);
	var k = core.r68format(bytes.length);
	return k > 0 ? k : NOTNUMBER;
}

/* The float of a result: its parts, pattern, exact value and shortest
 * numeral; whether it was rounded, and became an infinity, and by how
 * much it differs from the numeral, under float. */
function floatof(a, written, name) {
	var p = a + C.answer.floatparts, kind = i32(p + C.parts.kind);
	var f = { format: name, class: C.classes[kind],
	    sign: i32(p + C.parts.sign),
	    exponent: C.valued.indexOf(kind) >= 0 && kind !== 0 ?
	    i32(p + C.parts.exponent) : null,
	    fraction: text(a, "fractionhex", "fractionhexlen"),
	    quiet: i32(a + C.answer.quiet) < 0 ? null :
	    i32(a + C.answer.quiet) !== 0,
	    payload: i32(a + C.answer.quiet) < 0 ? null :
	    text(a, "payloadhex", "payloadhexlen"),
	    pattern: text(a, "patternhex", "patternhexlen"),
	    exact: text(a, "floatexact", "floatexactlen"),
	    rounded: null, repeat: null,
	    shortest: text(a, "floatshortest", "floatshortestlen") };
	var rounded = i32(a + C.answer.floatrounded);
	f.rounded = rounded < 0 ? null : rounded;
	if (i32(a + C.answer.floatover) !== 0)
		f.repeat = { over: i32(a + C.answer.floatover) };
	else if (i32(a + C.answer.floatrepstart) >= 0)
		f.repeat = { start: i32(a + C.answer.floatrepstart),
		    length: i32(a + C.answer.floatreplen) };
	if (written) {
		f.inexact = i32(a + C.answer.inexact) !== 0;
		f.overflow = i32(a + C.answer.overflow) !== 0;
		f.error = i32(a + C.answer.floaterrorlen) < 0 ? null :
		    text(a, "floaterror", "floaterrorlen");
	}
	return f;
}

function layoutof(p) {
	var bits = i32(p + C.layout.bits), ndigits = i32(p + C.layout.ndigits);
	return { base: i32(p + C.layout.base), bits: bits, ndigits: ndigits,
	    unused: 32 - bits * ndigits };
}

/* A base's layout, or an error where the core has none for it. */
function layout(base) {
	var b = setting(base, "the base", false), p = core.r68layout(b);
	if (p !== 0)
		return layoutof(p);
	/* The core's words for that base as an output base. */
	var a = read(0, UNSET, [b], UNSET, UNSET, false, UNSET, false,
	    false, 0, 0, false);
	return { error: failure(a, i32(a + C.answer.why)) };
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

/* An error of the core: a reason with the index of the character at
 * fault, -1 where none is, as every error has. */
function failure(a, k) {
	return { kind: C.reasons[k], index: -1, message: message(a) };
}

/* The answer in the output base k of the request, and with a float
 * format, the float's as well. */
function result(k, fl) {
	var a = core.r68answer(k);
	if (fl && i32(a + C.answer.fails) < 0) {
		var r = plain(a);
		r.float = floatof(a, fl.written, fl.name);
		return r;
	}
	return plain(a);
}

function plain(a) {
	var outbase = i32(a + C.answer.outbase);
	var r = { outbase: outbase, digits: null, exact: null, rounded: null,
	    repeat: null, complement: false, packed: null, packedshown: null, intout: null,
	    fracout: null, intouthex: null, fracouthex: null,
	    layout: layoutof(a + C.answer.layout), fields: null, missing: null };
	var fails = i32(a + C.answer.fails);
	if (fails >= 0) {
		r.error = failure(a, fails);
		return r;
	}
	r.digits = text(a, "exact", "exactlen");
	r.exact = pointed(a, "shown", "shownlen");
	var rounded = i32(a + C.answer.rounded);
	r.rounded = rounded < 0 ? null : rounded;
	/* Where the digits repeat, or that they would past the most. */
	var repstart = i32(a + C.answer.repstart);
	if (i32(a + C.answer.over) !== 0)
		r.repeat = { over: i32(a + C.answer.over) };
	else if (repstart >= 0)
		r.repeat = { start: repstart,
		    length: i32(a + C.answer.replen) };
	r.complement = i32(a + C.answer.complement) !== 0;
	var missing = i32(a + C.answer.missing);
	if (missing >= 0) {
		r.missing = reason(a, missing);
		return r;
	}
	/* An infinity or a NaN: no packed form, and nothing lacking. */
	if (i32(a + C.answer.nopacked) !== 0)
		return r;
	r.packed = text(a, "packed", "packedlen");
	r.packedshown = pointed(a, "packedshown", "packedshownlen");
	r.intout = u32(a + C.answer.intout);
	r.fracout = u32(a + C.answer.fracout);
	r.intouthex = ascii(a + C.answer.intouthex, 8);
	r.fracouthex = ascii(a + C.answer.fracouthex, 8);
	r.fields = { intout: fields(a, 0), fracout: fields(a, 1) };
	return r;
}

function typeerror(what) {
	throw new TypeError(what);
}

/* A flag of the options: true or false, or false where not given. */
function flag(options, name) {
	var v = options ? options[name] : undefined;
	if (v === undefined || v === null)
		return false;
	if (typeof v !== "boolean")
		throw new TypeError("the option " + name + " must be true or false");
	return v;
}

/* The options convert() knows; any other name is a TypeError. */
var names = ["digits", "width", "signed", "group", "prefix", "repeat",
    "float", "fromFloat", "shortest", "bytes", "saturate", "exponent"];

function convert(numeral, inbase, outbase, options) {
	if (typeof numeral !== "string")
		throw new TypeError("the numeral must be a string, not " +
		    (numeral === null ? "null" : typeof numeral));
	if (options !== undefined && options !== null &&
	    (typeof options !== "object" || Array.isArray(options)))
		throw new TypeError("the options must be an object");
	var o = options || {};
	var unknown = Object.keys(o).filter(function (k) {
		return names.indexOf(k) < 0;
	});
	if (unknown.length > 0)
		typeerror("no option " + unknown.join(", no option ") +
		    "; the options are " + names.join(", "));
	var many = Array.isArray(outbase), bases = many ? outbase : [outbase];
	var inb = setting(inbase, "the input base", true);
	var out = bases.map(function (b) {
		return setting(b, "an output base", false);
	});
	var digits = setting(o.digits, "the option digits", true);
	var width = setting(o.width, "the option width", true);
	/* A group may be "auto" or "none", as on the command line. */
	var group = o.group === "auto" ? AUTOGROUP : o.group === "none" ?
	    UNSET : typeof o.group === "string" ? typeerror("the option " +
	    "group must be a number, \"auto\" or \"none\"") :
	    setting(o.group, "the option group", true);
	var issigned = flag(o, "signed"), prefix = flag(o, "prefix");
	var repeat = flag(o, "repeat"), shortest = flag(o, "shortest");
	var saturate = flag(o, "saturate"), exponent = flag(o, "exponent");
	var tofloat = format(o, "float"), fromfloat = format(o, "fromFloat");
	/* A pattern's bytes: "little", the lowest first, or "big". */
	var order = o.bytes === undefined || o.bytes === null ? 0 :
	    o.bytes === "little" ? 1 : o.bytes === "big" ? 2 :
	    typeerror("the option bytes must be \"little\" or \"big\"");
	/* Bit patterns are read in hexadecimal unless a base is given. */
	if (fromfloat !== 0 && (inbase === undefined || inbase === null))
		inb = 16;
	var fl = tofloat !== 0 ? { written: true, name: o.float } :
	    fromfloat !== 0 ? { written: false, name: o.fromFloat } : null;
	var bytes = encoder.encode(numeral);
	mem8.set(bytes.subarray(0, Math.min(bytes.length, inputsize)), input);
	var a = read(Math.min(bytes.length, 0x7fffffff), inb, out, digits, width,
	    issigned, group, prefix, repeat, tofloat, fromfloat, shortest,
	    order, saturate, exponent);
	var why = i32(a + C.answer.why);
	/* A request refused has the input base as it was given. */
	var r = { numeral: numeral, inbase: why >= C.firstask ? inbase :
	    i32(a + C.answer.inbase) };
	if (why >= 0) {
		var bad = i32(a + C.answer.badchar);
		r.error = { kind: C.reasons[why], index: bad < 0 ? -1 :
		    charindex(numeral, bad), message: message(a) };
		return r;
	}
	if (!many)
		return Object.assign(r, result(0, fl));
	r.results = bases.map(function (b, k) {
		return result(k, fl);
	});
	return r;
}

return Object.freeze({ convert: convert, layout: layout,
    alphabet: C.alphabet, reasons: Object.freeze(C.kinds.slice()),
    limits: Object.freeze({ minbase: C.minbase, maxbase: C.maxbase,
    maxlen: C.maxlen, maxplaces: C.maxplaces, maxwidth: C.maxwidth,
    maxbases: C.maxbases, maxgroup: C.maxgroup }) });
}

