#include "numerals.h"

#include <cmath>

#include "exact.h"
#include "../dialogue/console.h"

/*
 * Writes the integer digits of n with leading zeros suppressed and packs
 * them, right-aligned, into intout.  The weight of the first digit is
 * outbase^(ndigits - 1), so only that digit can come out too big, and then
 * n has more digits than a word holds: the result is 1 and intout keeps
 * that leading quotient.
 */
static int
intdigits(uint32_t n, int outbase, int fieldradix, int ndigits,
    uint32_t &intout)
{
	uint32_t weight = 1;
	int started = 0;

	for (int i = 1; i < ndigits; i++)
		weight *= (uint32_t)outbase;
	intout = 0;
	for (int i = 0; i < ndigits; i++) {
		uint32_t q = n / weight;
		intout = intout * (uint32_t)fieldradix + q;
		if (q != 0)
			started = 1;
		if (started && putdigit((int)q, outbase))
			return 1;
		n %= weight;
		weight /= (uint32_t)outbase;
	}
	return 0;
}

/*
 * Writes all ndigits fraction digits, cut and never rounded, and packs
 * them, left-aligned, into fracout.  Each digit is the exact floor of the
 * fraction over the place value, and taking it away leaves an exact
 * remainder: fraction and digit times place share the place's last bit
 * and the remainder is below the place, so it fits a double and the fused
 * multiply-add, which rounds once, gives it unchanged.
 */
static void
fracdigits(double fraction, int outbase, int ndigits, uint32_t &fracout,
    int bits)
{
	double place = 1.0;

	fracout = 0;
	for (int j = 0; j < ndigits; j++) {
		place = place / outbase;
		int g = floordiv(fraction, place);
		putdigit(g, outbase);
		fraction = std::fma(-g, place, fraction);
		fracout += (uint32_t)g << (32 - (j + 1) * bits);
	}
}

/*
 * Writes a value greater than 0 in the output base, a point and ndigits
 * fraction digits, and packs the same digits into intout and fracout.  An
 * integer part too large for a word writes a message instead and leaves
 * fracout as it was.
 */
void
convert(double value, int outbase, int fieldradix, int ndigits,
    uint32_t &intout, uint32_t &fracout, int bits)
{
	double whole = std::trunc(value);

	if (whole >= 4294967296.0 ||
	    intdigits((uint32_t)whole, outbase, fieldradix, ndigits, intout)) {
		outstr("Number entered too large!\n");
		return;
	}
	outch('.');
	fracdigits(value - whole, outbase, ndigits, fracout, bits);
	outch('\n');
}
