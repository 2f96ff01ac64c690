#include "numerals.h"

#include <cmath>

#include "exact.h"
#include "console/console.h"

/*
 * Writes the integer digits of n with leading zeros suppressed and packs
 * them, right-aligned, into intout.  The weight of the first digit is
 * outbase^(ndigits - 1), so only that digit can come out too big, and then
 * n has more digits than a word holds: the result is 1 and intout keeps
 * that leading quotient.  The weights are formed by multiplying, and a
 * digit is divided out only where n reaches its weight, since division is
 * the slow part of this loop.
 */
static int
intdigits(uint32_t n, int outbase, int fieldradix, int ndigits,
    uint32_t &intout)
{
	uint32_t weights[32];
	int started = 0;

	weights[0] = 1;
	for (int i = 1; i < ndigits; i++)
		weights[i] = weights[i - 1] * (uint32_t)outbase;
	intout = 0;
	for (int i = ndigits - 1; i >= 0; i--) {
		uint32_t q = n >= weights[i] ? n / weights[i] : 0;
		intout = intout * (uint32_t)fieldradix + q;
		if (q != 0)
			started = 1;
		if (started && putdigit((int)q, outbase))
			return 1;
		n -= q * weights[i];
	}
	return 0;
}

/*
 * Writes all ndigits fraction digits, cut and never rounded, and packs
 * them, left-aligned, into fracout.  Each digit is the exact floor of the
 * fraction over the place value, and the fraction goes on with the exact
 * remainder.
 */
static void
fracdigits(double fraction, int outbase, int ndigits, uint32_t &fracout,
    int bits)
{
	double place = 1.0;

	fracout = 0;
	for (int j = 0; j < ndigits; j++) {
		place = place / outbase;
		int g = floordiv(fraction, place, fraction);
		putdigit(g, outbase);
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
