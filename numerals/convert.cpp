#include "numerals.h"

#include "exact.h"
#include "console/console.h"

/*
 * Writes a value greater than 0 in the output base, a point and ndigits
 * fraction digits, on one line, and packs the same digits into intout,
 * right-aligned, and fracout, left-aligned.  Leading zeros are not
 * written; fraction digits are cut, never rounded.  An integer part with
 * more digits than a word holds writes a message instead and leaves
 * fracout as it was; below 2^32 intout then holds its leading quotient,
 * the integer part over outbase^(ndigits - 1).
 */
void
convert(double value, int outbase, int fieldradix, int ndigits,
    uint32_t &intout, uint32_t &fracout, int bits)
{
	/* The digits of a power-of-two base are fields of the number's bits. */
	int fields = outbase == fieldradix;
	uint32_t low, w;
	int top = 32 - bits, k;
	char *p;

	if (value >= 4294967296.0) {
		outstr("Number entered too large!\n");
		return;
	}
	uint32_t n = (uint32_t)value;
	uint32_t lead = fields ? intfields(n, ndigits, bits, low) :
	    intdivide(n, outbase, ndigits, bits, low);
	if (lead > (uint32_t)outbase - 1) {
		intout = lead;
		outstr("Number entered too large!\n");
		return;
	}
	intout = lead << (ndigits - 1) * bits | low;
	/* The integer part is exact, and so is what is left. */
	double f = value - n;
	fracout = fields ? fracfields(f, ndigits, bits) :
	    fracplaces(f, outbase, ndigits, bits);
	/*
	 * The digits are written from the two words as they are packed, each
	 * shifted up to the top of the word in turn.
	 */
	p = outroom(2 * 32 + 2);
	w = intout << (32 - ndigits * bits);
	for (k = ndigits; k > 0 && w >> top == 0; k--)
		w <<= bits;
	for (; k > 0; k--, w <<= bits)
		*p++ = digitchar((int)(w >> top));
	*p++ = '.';
	w = fracout;
	for (k = 0; k < ndigits; k++, w <<= bits)
		*p++ = digitchar((int)(w >> top));
	*p++ = '\n';
	outdone(p);
}
