/*
 * Writes the core's WebAssembly, the file named by the first argument,
 * compressed as raw DEFLATE in the file named by the second (by zopfli,
 * which packs it a twentieth tighter than zlib's best), as an ES module:
 * wasm, the compressed bytes, four to each five characters; packed, how
 * many compressed bytes; and size, how many bytes inflated, which the
 * module decodes, inflates and compiles; it is checked to inflate to the
 * WebAssembly here, by node's zlib.  The
 * page and the module carry it inline, so that the page works opened
 * from disk, where nothing can be fetched: compressed, it takes half the
 * room, and five characters for four bytes take a sixteenth less than
 * base64.
 *
 * Each four bytes, read as a number from the first, most significant, are
 * written as five digits of base 85, the first the most significant.  A
 * digit d is the character of code 33 + d, counting on past the four that
 * may not stand in the string as they are or could be read as a comment:
 * " * / and \.  The last group is padded with zero bytes.
 */
"use strict";

var skipped = [0x22, 0x2a, 0x2f, 0x5c];

function digit(d) {
	var c = 33 + d;
	skipped.forEach(function (s) {
		if (c >= s)
			c++;
	});
	return String.fromCharCode(c);
}

var fs = require("fs");
var raw = fs.readFileSync(process.argv[2]);
var bytes = fs.readFileSync(process.argv[3]);
if (!require("zlib").inflateRawSync(bytes).equals(raw))
	throw new Error(process.argv[3] + " does not inflate to " +
	    process.argv[2]);
var padded = Buffer.alloc(Math.ceil(bytes.length / 4) * 4);
bytes.copy(padded);
var out = [];
for (var i = 0; i < padded.length; i += 4) {
	var v = padded.readUInt32BE(i), group = "";
	for (var k = 0; k < 5; k++) {
		group = digit(v % 85) + group;
		v = Math.floor(v / 85);
	}
	out.push(group);
}
process.stdout.write("export var wasm = \"" + out.join("") +
    "\", packed = " + bytes.length + ", size = " + raw.length + ";\n");
