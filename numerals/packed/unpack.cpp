#include "packed.h"

#include <array>
#include <cstring>

#include "bytes/bytes.h"
#include "numerals/base/table.h"

/*
 * The digits held in two packed words, as characters.  For fields of 1, 2
 * or 4 bits, a byte of a word holds 8, 4 or 2 whole digits, and a table
 * gives their characters for every byte, eight bytes to an entry of which
 * the first 8 / bits count; for the other widths, digit by digit.
 */
typedef std::array<std::array<char, 8>, 256> bytedigits;

static constexpr bytedigits
makebytes(int bits)
{
	bytedigits t{};

	for (int b = 0; b < 256; b++)
		for (int k = 0; k < 8 / bits; k++)
			t[b][k] = hexdigits[b >> (8 - (k + 1) * bits) &
			    ((1 << bits) - 1)];
	return t;
}

static const bytedigits bytes1 = table(makebytes, 1),
    bytes2 = table(makebytes, 2), bytes4 = table(makebytes, 4);

/*
 * Puts the top k digits of w at p, from the table of the field width: all
 * four bytes' worth, eight characters each whatever their count, and k of
 * them kept.
 */
static char *
putbytes(char *p, uint32_t w, int k, const bytedigits &t, int perbyte)
{
	std::memcpy(p, t[w >> 24].data(), 8);
	std::memcpy(p + perbyte, t[w >> 16 & 255].data(), 8);
	std::memcpy(p + 2 * perbyte, t[w >> 8 & 255].data(), 8);
	std::memcpy(p + 3 * perbyte, t[w & 255].data(), 8);
	return p + k;
}

char *
puthex(char *p, uint32_t w)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		p = puthexbyte(p, (unsigned char)(w >> shift));
	return p;
}

/*
 * What unpack() writes, past its end too: the integer digits, the point
 * and the fraction's digits, the last four bytes' worth of either from the
 * table, eight characters each, for fields of 1, 2 or 4 bits.
 */
static_assert(mostoflayouts([](struct wordlayout l) {
	int table = l.bits == 1 || l.bits == 2 || l.bits == 4;
	return table ? l.ndigits + 1 + 3 * (8 / l.bits) + 8 : 2 * l.ndigits + 1;
    }) <= UNPACKED, "room for the packed digits");

char *
unpack(char *p, uint32_t intout, uint32_t fracout, const struct wordlayout &l)
{
	const int ndigits = l.ndigits, bits = l.bits;
	int top = 32 - bits, k;
	uint32_t w;

	if (bits == 1 || bits == 2 || bits == 4) {
		/* ndigits * bits is 32: the words hold no unused bits. */
		const bytedigits &t = bits == 1 ? bytes1 : bits == 2 ? bytes2 :
		    bytes4;
		int perbyte = 8 / bits;
		if (intout != 0) {
			/* The leading zero digits are skipped. */
			int z = (leadingzeros(intout) - 32) / bits;
			p = putbytes(p, intout << z * bits, ndigits - z, t,
			    perbyte);
		}
		*p++ = '.';
		return putbytes(p, fracout, ndigits, t, perbyte);
	}
	w = intout << (32 - ndigits * bits);
	for (k = ndigits; k > 0 && w >> top == 0; k--)
		w <<= bits;
	for (; k > 0; k--, w <<= bits)
		*p++ = digitchar((int)(w >> top));
	*p++ = '.';
	w = fracout;
	for (k = 0; k < ndigits; k++, w <<= bits)
		*p++ = digitchar((int)(w >> top));
	return p;
}
