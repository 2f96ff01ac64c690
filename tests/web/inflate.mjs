// The module's inflater against node's zlib: stored, fixed and dynamic
// blocks, runs of one byte, random bytes that do not compress, the
// empty stream and one byte, and the core's own WebAssembly; a stream
// cut short, damaged or of the wrong length throws.
// Usage: node inflate.mjs INFLATE.JS CORE.WASM
import assert from "assert";
import fs from "fs";
import os from "os";
import path from "path";
import zlib from "zlib";
import crypto from "crypto";

// The source as an ES module wherever it lies.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "inflate-"));
fs.copyFileSync(process.argv[2], path.join(dir, "inflate.mjs"));
const { inflate } = await import(path.join(dir, "inflate.mjs"));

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

const inputs = [
	["the core", fs.readFileSync(process.argv[3])],
	["random bytes", crypto.randomBytes(70000)],
	["a run of one byte", Buffer.alloc(100000, 0x41)],
	["repeats far apart", Buffer.concat([crypto.randomBytes(30000),
	    crypto.randomBytes(1000), Buffer.alloc(40000)])],
	["nothing", Buffer.alloc(0)],
	["one byte", Buffer.from([7])],
];
for (const [name, bytes] of inputs)
	for (const level of [0, 1, 6, 9])
		row(name + " at level " + level, () => {
			const packed = zlib.deflateRawSync(bytes, { level });
			const got = inflate(new Uint8Array(packed), bytes.length);
			assert.ok(Buffer.from(got).equals(bytes));
		});
// Fixed codes alone, as zlib writes a short input with strategy FIXED.
row("fixed codes", () => {
	const bytes = Buffer.from("abracadabra, abracadabra, abracadabra");
	const packed = zlib.deflateRawSync(bytes, { strategy: zlib.constants
	    .Z_FIXED });
	assert.ok(Buffer.from(inflate(new Uint8Array(packed), bytes.length))
	    .equals(bytes));
});
row("a stream cut short, damaged, or of another length, throws", () => {
	const bytes = crypto.randomBytes(5000);
	const packed = new Uint8Array(zlib.deflateRawSync(Buffer.concat([bytes,
	    bytes]), { level: 9 }));
	assert.throws(() => inflate(packed.subarray(0, packed.length - 3),
	    10000));
	assert.throws(() => inflate(packed, 9999));
	assert.throws(() => inflate(packed, 10001));
	const broken = packed.slice();
	broken[0] |= 6;		// block type 3, which is no type
	assert.throws(() => inflate(broken, 10000));
});
fs.rmSync(dir, { recursive: true });
console.log(failed ? failed + " failed" : "all passed");
process.exit(failed ? 1 : 0);
