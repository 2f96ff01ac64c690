/*
 * The bytes of a raw DEFLATE stream (RFC 1951), size of them, at once:
 * the core's WebAssembly is carried compressed, and require() of the
 * module stays synchronous, which DecompressionStream is not.  Each
 * Huffman code is decoded bit by bit from the counts of its lengths, as
 * canonical codes are.  The stream is the build's own, but a stream that
 * breaks the format, or does not give size bytes, throws rather than
 * giving other bytes.
 */

/* The lengths and distances: each code's base and its extra bits. */
var LBASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35,
    43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
var LEXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4,
    4, 4, 4, 5, 5, 5, 5, 0];
var DBASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257,
    385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385,
    24577];
var DEXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9,
    9, 10, 10, 11, 11, 12, 12, 13, 13];
/* The order in which a dynamic block gives its code lengths' lengths. */
var ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1,
    15];

export function inflate(src, size) {
	var out = new Uint8Array(size), pos = 0, at = 0, bit = 0;

	function fail() {
		throw new Error("the core's WebAssembly is damaged");
	}

	/* n bits, the first the lowest. */
	function bits(n) {
		var v = 0;
		for (var i = 0; i < n; i++) {
			if (at >= src.length)
				fail();
			v |= (src[at] >> bit & 1) << i;
			if (++bit === 8) {
				bit = 0;
				at++;
			}
		}
		return v;
	}

	/* A code from its symbols' lengths: how many of each length, and
	 * the symbols in the order of their codes. */
	function code(lengths) {
		var count = new Uint16Array(16), offset = new Uint16Array(16);
		var symbol = new Uint16Array(lengths.length), i;
		for (i = 0; i < lengths.length; i++)
			count[lengths[i]]++;
		count[0] = 0;
		for (i = 1; i < 16; i++)
			offset[i] = offset[i - 1] + count[i - 1];
		for (i = 0; i < lengths.length; i++)
			if (lengths[i])
				symbol[offset[lengths[i]]++] = i;
		return { count: count, symbol: symbol };
	}

	/* A symbol: the code read a bit at a time, each length's codes
	 * following the shorter ones'. */
	function decode(c) {
		var value = 0, first = 0, index = 0;
		for (var len = 1; len < 16; len++) {
			value |= bits(1);
			var n = c.count[len];
			if (value - first < n)
				return c.symbol[index + value - first];
			index += n;
			first = first + n << 1;
			value <<= 1;
		}
		return fail();
	}

	function fixed() {
		var lengths = [], i;
		for (i = 0; i < 288; i++)
			lengths.push(i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8);
		var d = [];
		for (i = 0; i < 30; i++)
			d.push(5);
		return [code(lengths), code(d)];
	}

	function dynamic() {
		var nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
		var lengths = new Uint8Array(19), i;
		for (i = 0; i < ncode; i++)
			lengths[ORDER[i]] = bits(3);
		var lencode = code(lengths), all = [];
		while (all.length < nlen + ndist) {
			var sym = decode(lencode), repeat = 0, value = 0;
			if (sym < 16) {
				all.push(sym);
				continue;
			}
			if (sym === 16) {
				if (all.length === 0)
					fail();
				value = all[all.length - 1];
				repeat = 3 + bits(2);
			} else
				repeat = sym === 17 ? 3 + bits(3) : 11 + bits(7);
			while (repeat-- > 0)
				all.push(value);
		}
		if (all.length !== nlen + ndist)
			fail();
		return [code(all.slice(0, nlen)), code(all.slice(nlen))];
	}

	var last;
	do {
		last = bits(1);
		var type = bits(2);
		if (type === 0) {
			/* Stored: whole bytes, after the length and its
			 * complement. */
			if (bit) {
				bit = 0;
				at++;
			}
			var len = src[at] | src[at + 1] << 8;
			if ((src[at + 2] | src[at + 3] << 8) !== (~len & 0xffff) ||
			    at + 4 + len > src.length || pos + len > size)
				fail();
			out.set(src.subarray(at + 4, at + 4 + len), pos);
			pos += len;
			at += 4 + len;
			continue;
		}
		if (type === 3)
			fail();
		var codes = type === 1 ? fixed() : dynamic();
		for (;;) {
			var s = decode(codes[0]);
			if (s < 256) {
				if (pos >= size)
					fail();
				out[pos++] = s;
				continue;
			}
			if (s === 256)
				break;
			s -= 257;
			if (s >= 29)
				fail();
			var n = LBASE[s] + bits(LEXTRA[s]), d = decode(codes[1]);
			if (d >= 30)
				fail();
			var dist = DBASE[d] + bits(DEXTRA[d]);
			if (dist > pos || pos + n > size)
				fail();
			for (; n > 0; n--, pos++)
				out[pos] = out[pos - dist];
		}
	} while (!last);
	if (pos !== size)
		fail();
	return out;
}
