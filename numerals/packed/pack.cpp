#include "packed.h"

#include "sums.h"

/*
 * Packs the digits of a value of 0 or more in the output base into
 * intout, right-aligned, and fracout, left-aligned, each digit in a field
 * of the layout's bits.  Fraction digits are cut, never rounded.  An
 * integer part with more digits than a word holds gives 1 and leaves
 * fracout as it was; below 2^32 intout then holds its leading quotient,
 * the integer part over outbase^(ndigits - 1).
 */
int
pack(double value, const struct wordlayout &l, uint32_t &intout,
    uint32_t &fracout)
{
	/* The digits of a power-of-two base are fields of the number's bits. */
	int fields = l.base == fieldradix(l);
	uint32_t low;

	if (value >= 4294967296.0)
		return 1;
	uint32_t n = (uint32_t)value;
	uint32_t lead = fields ? intfields(n, l, low) : intdivide(n, l, low);
	if (lead > (uint32_t)l.base - 1) {
		intout = lead;
		return 1;
	}
	intout = lead << (l.ndigits - 1) * l.bits | low;
	/* The integer part is exact, and so is what is left. */
	double f = value - n;
	fracout = fields ? fracfields(f, l) : fracplaces(f, l);
	return 0;
}

double
doublevalue(const numeral &n)
{
	return addup(n.digits, n.point, n.count, n.base);
}
