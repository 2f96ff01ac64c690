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
	unsigned char g[32];
	char line[2 * 32 + 2], *p = line;

	if (value >= 4294967296.0) {
		outstr("Number entered too large!\n");
		return;
	}
	uint32_t n = (uint32_t)value;
	uint32_t lead = fields ? intfields(n, bits, ndigits, g) :
	    intdivide(n, outbase, ndigits, g);
	if (lead > (uint32_t)outbase - 1) {
		intout = lead;
		outstr("Number entered too large!\n");
		return;
	}
	g[ndigits - 1] = (unsigned char)lead;
	intout = 0;
	for (int k = ndigits - 1; k >= 0; k--) {
		intout = intout * (uint32_t)fieldradix + g[k];
		if (intout != 0)
			*p++ = digitchar(g[k]);
	}
	*p++ = '.';
	/* The integer part is exact, and so is what is left. */
	double f = value - n;
	if (fields)
		fracfields(f, bits, ndigits, g);
	else
		fracplaces(f, outbase, ndigits, g);
	fracout = 0;
	for (int j = 0; j < ndigits; j++) {
		*p++ = digitchar(g[j]);
		fracout += (uint32_t)g[j] << (32 - (j + 1) * bits);
	}
	*p++ = '\n';
	outmem(line, (size_t)(p - line));
}
