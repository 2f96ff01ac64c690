#include "sums.h"

#include "numerals/base/binary64.h"

/*
 * The conversion's digits: the integer part's by division in integers,
 * and the fraction's against the place values of the output base, each
 * the exact floor of what is left over its place value.  The program is
 * built with -ffp-contract=off, but nothing here depends on it: the one
 * floating-point step, the estimate in fracplaces(), is corrected exactly
 * in integers however it was rounded.
 */

/* outbase^ndigits, the weight of the packed integer digits, fits 32 bits. */
static_assert(mostoflayouts([](struct wordlayout l) {
	uint64_t w = 1;
	for (int k = 0; k < l.ndigits; k++)
		w *= (uint64_t)l.base;
	return (int)(w > (uint64_t)1 << 32);
    }) == 0, "outbase^ndigits is at most 2^32");

uint32_t
intdivide(uint32_t n, const struct wordlayout &l, uint32_t &word)
{
	const int outbase = l.base, ndigits = l.ndigits, bits = l.bits;
	uint64_t m = reciprocals[outbase];

	word = 0;
	for (int k = 0; k < ndigits - 1; k++) {
		uint32_t q = tophalf(n, m);
		word |= (n - q * (uint32_t)outbase) << (k * bits);
		n = q;
	}
	return n;
}

uint32_t
intfields(uint32_t n, const struct wordlayout &l, uint32_t &word)
{
	int low = (l.ndigits - 1) * l.bits;

	word = n & ((1u << low) - 1);
	return n >> low;
}

/*
 * Digit k of the fraction f (from k = 1) is floor(f_k / P_k), with P_k the
 * place value 1/outbase^k as the division chain has it, f_1 = f, and
 * f_(k+1) = f_k - digit * P_k, which is exact.
 *
 * While f is below P_k, the digit is 0 and nothing is taken away.  From
 * the first place value P that f reaches on, f is a whole multiple of the
 * last bit of P: f >= P and both have 53 bits, so the last bit of f is no
 * finer.  The place values after P have finer last bits still, and what
 * is left after each digit is a difference of such multiples.  So the
 * rest is done in integers: R, what is left in units of the last bit of
 * the place value at hand, 2^e, and m, that place value's significand.
 *
 * What is left is below the place value before: f < P_(k-1) at the first
 * digit taken (P_0 = 1), and after each digit the remainder is below the
 * place value it was taken against.  P_k is P_(k-1) / outbase rounded, so
 * R < outbase (1 + u) m < 2^7 * 2^53 = 2^60 (u = 2^-53), and q * m below
 * too: all of it fits int64_t.
 *
 * Every digit is below the base.  What is left as digit k is taken is a
 * double below P_(k-1), so at most the double just below it, and for
 * every base from 2 to 68 and every k up to 79 that double is below
 * outbase * P_k, as tests/budgets.py checks for each in exact arithmetic
 * (the place values there are the table's, which the unit tests check
 * on every target).  So the quotient is below outbase, and its floor at
 * most outbase - 1: no digit spills into the next field.
 *
 * Each digit is first estimated as R times outbase^k 2^e, which is R / m
 * to within the k roundings of the chain and the two of the estimate:
 * the quotient is below outbase, so the estimate is off by less than
 * 68 ((1 + u)^(k + 2) - 1) < 68 * 35 u < 2^7 * 2^6 * 2^-53 = 2^-40
 * (k is at most 32).  Its truncation is the floor, or one off either way
 * when the quotient lies within 2^-40 of a whole number, and the sign of
 * the remainder and its size against m tell which and mend it.  So the
 * digits are exact however the estimate is rounded, in a wider register
 * or not.
 */
uint32_t
fracplaces(double f, const struct wordlayout &l)
{
	const int outbase = l.base, ndigits = l.ndigits, bits = l.bits;
	const double *place = places[outbase].data();
	double weight = outbase;	/* outbase^k, exact: at most 2^32 */
	uint32_t word = 0;
	uint64_t r, m;
	int k = 1, e, pe;

	while (k <= ndigits && f < place[k]) {
		k++;
		weight *= outbase;
	}
	if (k > ndigits)
		return 0;
	decode(f, r, e);
	for (; k <= ndigits; k++, weight *= outbase) {
		decode(place[k], m, pe);
		r <<= e - pe;
		e = pe;
		int64_t q = (int64_t)((double)r * (weight * pow2(e)));
		int64_t rest = (int64_t)r - q * (int64_t)m;
		if (rest < 0) {
			q--;
			rest += (int64_t)m;
		} else if (rest >= (int64_t)m) {
			q++;
			rest -= (int64_t)m;
		}
		word |= (uint32_t)q << (32 - k * bits);
		r = (uint64_t)rest;
	}
	return word;
}

/*
 * A power-of-two base's place values are exact, so its digits are the
 * fraction's own bits, from just after the point: the top 32 of the
 * first 64, less the bits below the last field.
 */
uint32_t
fracfields(double f, const struct wordlayout &l)
{
	uint64_t top, lost;

	firstbits(f, top, lost);
	return (uint32_t)(top >> 32 & ~(uint64_t)0 << (32 - l.ndigits * l.bits));
}
