/*
 * The n bytes that embed.js wrote as s: each five characters a number of
 * base 85, the first digit the most significant, whose four bytes follow
 * from the most significant.  A digit is its character's code less 33,
 * less one for each of " * / and \ below it, which stand in no string.
 */
export function unembed(s, n) {
	var out = new Uint8Array(s.length / 5 * 4);
	for (var i = 0, j = 0; i < s.length; i += 5, j += 4) {
		var v = 0;
		for (var k = 0; k < 5; k++) {
			var c = s.charCodeAt(i + k);
			v = v * 85 + c - 33 - (c > 0x22) - (c > 0x2a) -
			    (c > 0x2f) - (c > 0x5c);
		}
		out[j] = v / 16777216;
		out[j + 1] = v >>> 16;
		out[j + 2] = v >>> 8;
		out[j + 3] = v;
	}
	return out.subarray(0, n);
}
