#include "numerals.h"

#include "exact.h"
#include "console/console.h"

/*
 * Packs the digits of a value of 0 or more in the output base into
 * intout, right-aligned, and fracout, left-aligned, each digit in a field
 * of bits bits.  Fraction digits are cut, never rounded.  An integer part
 * with more digits than a word holds gives 1 and leaves fracout as it
 * was; below 2^32 intout then holds its leading quotient, the integer
 * part over outbase^(ndigits - 1).
 */
int
pack(double value, int outbase, int fieldradix, int ndigits, int bits,
    uint32_t &intout, uint32_t &fracout)
{
	/* The digits of a power-of-two base are fields of the number's bits. */
	int fields = outbase == fieldradix;
	uint32_t low;

	if (value >= 4294967296.0)
		return 1;
	uint32_t n = (uint32_t)value;
	uint32_t lead = fields ? intfields(n, ndigits, bits, low) :
	    intdivide(n, outbase, ndigits, bits, low);
	if (lead > (uint32_t)outbase - 1) {
		intout = lead;
		return 1;
	}
	intout = lead << (ndigits - 1) * bits | low;
	/* The integer part is exact, and so is what is left. */
	double f = value - n;
	fracout = fields ? fracfields(f, ndigits, bits) :
	    fracplaces(f, outbase, ndigits, bits);
	return 0;
}

/*
 * Writes a value in the output base on one line and packs its digits into
 * intout and fracout; a value too large writes a message instead.
 */
void
convert(double value, int outbase, int fieldradix, int ndigits,
    uint32_t &intout, uint32_t &fracout, int bits)
{
	if (pack(value, outbase, fieldradix, ndigits, bits, intout,
	    fracout) != 0) {
		outstr("Number entered too large!\n");
		return;
	}
	char *p = unpack(outroom(UNPACKED + 1), intout, fracout, ndigits,
	    bits);
	*p++ = '\n';
	outdone(p);
}
