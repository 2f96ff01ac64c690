// The core's raw WebAssembly exports, called as no module of ours calls
// them: a request outside the rules is refused by the core itself, with
// its kind, rather than trusted, and a good request still answers after.
// Usage: node raw.js PAGE-FOLDER (core.wasm and constants.json, which make
// web leaves there)
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");

const dir = process.argv[2];
const C = JSON.parse(fs.readFileSync(path.join(dir, "constants.json"),
    "utf8"));
const core = new WebAssembly.Instance(new WebAssembly.Module(
    fs.readFileSync(path.join(dir, "core.wasm")))).exports;
core._initialize();
const mem32 = new Int32Array(core.memory.buffer);
const memf64 = new Float64Array(core.memory.buffer);
// The marks of a setting left out, of grouping by the base and of no whole
// number, as the core reads them (marks.h).
const UNSET = -Infinity, AUTOGROUP = Infinity, NOTNUMBER = NaN;
const mem8 = new Uint8Array(core.memory.buffer);

// Reads a numeral by a request: its answer's address.
function read(numeral, q) {
	const bytes = Buffer.from(numeral);
	mem8.set(bytes.subarray(0, core.r68inputsize()), core.r68input());
	const bases = q.bases || [16];
	for (let i = 0; i < bases.length && i < C.maxbases; i++)
		memf64[(core.r68bases() >> 3) + i] = bases[i];
	return core.r68read(q.len !== undefined ? q.len : bytes.length,
	    q.inbase !== undefined ? q.inbase : UNSET,
	    q.nout !== undefined ? q.nout : bases.length,
	    q.places !== undefined ? q.places : UNSET,
	    q.width !== undefined ? q.width : UNSET, q.signed ? 1 : 0,
	    q.group !== undefined ? q.group : UNSET, 0, q.repeat ? 1 : 0, 0, 0,
	    0, 0, 0);
}

function field(a, name) {
	return mem32[(a + C.answer[name]) >> 2];
}

function kind(k) {
	return k < 0 ? "none" : C.reasons[k];
}

let failed = 0;
function row(name, f) {
	try {
		f();
		console.log("ok    " + name);
	} catch (e) {
		failed++;
		console.log("FAIL  " + name + ": " + e.message);
	}
}

const refused = [
	["a width of 65537", "1", { width: 65537 }, "width"],
	["a width of 0", "1", { width: 0 }, "width"],
	["output base 1", "1", { bases: [1] }, "outbase"],
	["output base 69", "1", { bases: [16, 69] }, "outbase"],
	["input base 1", "1", { inbase: 1 }, "inbase"],
	["input base 69", "1", { inbase: 69 }, "inbase"],
	["input base 0", "1", { inbase: 0 }, "inbase"],
	["100001 digits", "1", { places: 100001 }, "digits"],
	["digits -1", "1", { places: -1 }, "digits"],
	["a width of -1", "1", { width: -1 }, "width"],
	["17 output bases", "1", { bases: Array(16).fill(2), nout: 17 },
	    "outbases"],
	["no output base", "1", { bases: [], nout: 0 }, "outbases"],
	["a group of 1001", "1", { group: 1001 }, "group"],
	["a group of 0", "1", { group: 0 }, "group"],
	// No whole number, and whole numbers past 64 bits, are no group
	// either, nor a base or a width.
	["a group of no number", "1", { group: NOTNUMBER }, "group"],
	["a group of 2.5", "1", { group: 2.5 }, "group"],
	["a group of 2^63", "1", { group: 2 ** 63 }, "group"],
	["a group of -2^63", "1", { group: -(2 ** 63) }, "group"],
	["a group of -2^64", "1", { group: -(2 ** 64) }, "group"],
	["an input base of 2^64 + 16", "1", { inbase: 2 ** 64 + 16 },
	    "inbase"],
	["an output base of 2^32 + 16", "1", { bases: [2 ** 32 + 16] },
	    "outbase"],
	["a width of 2^53", "1", { width: 2 ** 53 }, "width"],
	["signed reading without a width", "1", { signed: true }, "signed"],
	["repeating digits with digits", "1", { repeat: true, places: 3 },
	    "repeatdigits"],
	["a length below 0", "1", { len: -5 }, "empty"],
	["a length past the buffer", "7".repeat(30000), {}, "long"],
];
for (const [name, numeral, q, want] of refused)
	row("refused: " + name, () => {
		const a = read(numeral, q);
		assert.strictEqual(kind(field(a, "why")), want);
		// Every base of a refused request fails with its reason.
		const b = core.r68answer(0);
		assert.strictEqual(kind(field(b, "fails")), want);
	});

row("a base the request has not is refused", () => {
	read("5", { bases: [16] });
	assert.notStrictEqual(field(core.r68answer(1), "fails"), -1);
	assert.notStrictEqual(field(core.r68answer(-1), "fails"), -1);
	assert.strictEqual(field(core.r68answer(0), "fails"), -1);
});

row("layouts only for the bases 2 to 68", () => {
	for (const b of [-1, 0, 1, 69, NOTNUMBER, 2 ** 32 + 2, UNSET])
		assert.strictEqual(core.r68layout(b), 0, "base " + b);
	for (const b of [2, 68])
		assert.notStrictEqual(core.r68layout(b), 0, "base " + b);
});

row("a group of auto, and of 1000, is no refusal", () => {
	for (const group of [AUTOGROUP, 1000, 1])
		assert.strictEqual(field(read("1", { group }), "why"), -1,
		    "group " + group);
});

row("the widest request still answers, after the refused ones", () => {
	const a = read("-1", { bases: [2], width: 65536 });
	assert.strictEqual(field(a, "why"), -1);
	const b = core.r68answer(0);
	assert.strictEqual(field(b, "fails"), -1);
	assert.strictEqual(field(b, "exactlen"), 65536);
});

row("repeating digits, and past the most", () => {
	let a = read("0.1", { bases: [2], repeat: true });
	let b = core.r68answer(0);
	assert.strictEqual(field(b, "repstart"), 1);
	assert.strictEqual(field(b, "replen"), 4);
	assert.strictEqual(field(b, "over"), 0);
	// 1/(2^7 5^6) in base 30 repeats 100001 digits into base 3.
	a = read("0.0000072", { bases: [3], inbase: 30, repeat: true });
	assert.strictEqual(field(a, "why"), -1);
	b = core.r68answer(0);
	assert.strictEqual(field(b, "over"), C.maxplaces);
	assert.strictEqual(field(b, "repstart"), -1);
	assert.notStrictEqual(field(b, "rounded"), -1);
});

console.log(failed ? failed + " failed" : "all passed");
process.exit(failed ? 1 : 0);
