#include "sums.h"

#include "numerals/base/binary64.h"

/*
 * The reader's sums in a base 2^b, b from 1 to 6, in integers: every
 * place value 2^(-b k) and weight 2^(b i) is exact, and so is its product
 * with a digit.  Only the sums round, each to 64 bits and then to 53, to
 * nearest with ties to even, as addexact() has them.  Most digits need no
 * rounding at all, and where they do, it is done without a branch whose
 * way depends on the digits.
 *
 * The integer part's loop below would serve any base while the weights
 * are exact, but in the other bases the doubles of sums.cpp are faster:
 * there each digit moves the sum's highest bit by a few bits, every digit
 * rounds, and a chain of integer steps takes longer than an addition whose
 * rare ties the residue settles.
 */

/*
 * Rounds g to a multiple of 2^c, c from 1 to 63, to nearest with ties to
 * even, where sticky says that there are bits below g, not all 0; returns
 * the carry out of g, 0 or 1 (g is then 0).  With on 0 it leaves g as it
 * is and returns 0.
 */
static uint64_t
roundcut(uint64_t &g, int c, uint64_t sticky, uint64_t on)
{
	uint64_t unit = (uint64_t)1 << c, r = g & (unit - 1), half = unit >> 1;
	uint64_t up = ((r > half) | ((r == half) & ((sticky | g >> c) & 1))) & on;
	uint64_t kept = g - (r & (0 - on));

	g = kept + (up << c);
	return up & (g < kept);
}

/* The number of bits of d, 0 for d = 0. */
static int
bitlength(uint64_t d)
{
	return highbit(d | 1) + 1 - (d == 0);
}

/*
 * The fraction of a base 2^b, n digits, as m * 2^e with m from 2^52 up to
 * 2^53, or m = 0 for a fraction of 0.
 */
static void
fraction(const unsigned char *digits, size_t n, int b, uint64_t &m, int &e)
{
	size_t k = 0, exact;

	m = 0;
	e = 0;
	while (k < n && digits[k] == 0)
		k++;
	if (k == n)
		return;
	/*
	 * From the first digit that is not 0, which has bitlength() bits of
	 * its own, each digit adds b bits to the exact sum, and while that has
	 * at most 53 bits, both roundings keep it as it is: (53 - those bits)
	 * / b more digits fit.  The sum is then m * 2^(-b k).
	 */
	exact = k + 1 + (size_t)((DIGITS - bitlength(digits[k])) / b);
	if (exact > n)
		exact = n;
	for (; k < exact; k++)
		m = m << b | digits[k];
	e = -b * (int)k;
	if (k == n) {
		int z = leadingzeros(m) - EXTRA;
		m <<= z;
		e -= z;
		return;
	}
	/*
	 * The next digit makes the sum 53 + r bits long, r from 1 to b: below
	 * 2^(53 + 6), exact in 64 bits; rounding it to 53 cuts r.
	 */
	m = m << b | digits[k++];
	int r = EXTRA - leadingzeros(m);
	e = r - b * (int)k;
	roundcut(m, r, 0, 1);
	m >>= r;
	if (m >> DIGITS) {
		m >>= 1;
		e++;
	}
	/*
	 * No later digit changes the sum.  Each is added to m alone, and
	 * lies s bits below the last bit of m: the next one s = r + b, each
	 * after it b bits further, s = r + 2b, r + 3b and so on.  In units of
	 * 2^-s, m is m 2^s and half its last bit 2^(s - 1); a digit d < 2^b
	 * must leave the sum below m 2^s + 2^(s - 1) after rounding to 64
	 * bits, for the rounding to 53 to give m.
	 *
	 * While s <= 11, m 2^s + d < 2^53 * 2^11 = 2^64 is exact in 64 bits,
	 * and d < 2^b <= 2^(s - 1), since s - b is r or more, and r >= 1.
	 * From s = 12 on, rounding to 64 bits moves the sum by at most
	 * 2^(s - 12).  The next digit reaches s = 12 only with r = b = 6
	 * (r <= b <= 6), and then d < 2^6 = 2^(s - 6), and
	 * 2^(s - 6) + 2^(s - 12) < 2^(s - 1).  A later digit has
	 * s >= r + 2b >= 1 + 2b, so d < 2^b <= 2^(s - 2), and
	 * 2^(s - 2) + 2^(s - 12) < 2^(s - 1).  Both roundings give m.
	 */
}

double
pow2frac(const unsigned char *digits, size_t n, int b)
{
	uint64_t m;
	int e;

	fraction(digits, n, b, m, e);
	return m != 0 ? encode(m, e) : 0;
}

/*
 * The sum of the fraction, f, as n + g / 2^64, with sticky for the bits
 * below those, and zero the number of low bits of g that are 0 with none
 * below them.  The digits after the point make less than 1, but their sum
 * may round up to 1, and then n is 1 and g is 0.  Below 1, f is m * 2^e
 * with e <= -53, so g holds all of m where e + 64 >= 0.
 */
static void
fixed(double f, uint64_t &n, uint64_t &g, uint64_t &sticky, int &zero)
{
	n = 0;
	if (f >= 1) {
		n = 1;
		g = sticky = 0;
		zero = WIDE;
		return;
	}
	zero = firstbits(f, g, sticky);
}

/*
 * Before each digit, the sum is n + g / 2^64, n its integer part and g
 * its fraction (and sticky).  With n not 0, adding the digit's product,
 * an integer, gives a sum whose highest bit is 2^l, l = the highest bit
 * of the new n, and the 64 bits from there down keep 63 - l bits of the
 * fraction: rounding to 64 bits cuts l + 1 bits of g, and to 53 bits,
 * l + 12; a carry out of g adds 1 to n and leaves g 0 for good.  Rounding
 * to 64 bits changes g only where it cuts bits not cut before, above
 * zero: after a cut of l' + 12 bits, only when l - l' > 11.  With n below
 * 2^52, l <= 51 and l + 12 <= 63.  While n is 0 nothing rounds, and a
 * digit 0 with n not 0 cuts where the last cut was, which changes nothing.
 * The double of the sum in the end is n's bits and the 52 - l bits of g
 * that are left.
 */
static double
fixedsum(uint64_t n, uint64_t g)
{
	int l = highbit(n);

	return encode(l < FRACBITS ? n << (FRACBITS - l) | g >> (EXTRA + 1 + l) :
	    n, l - FRACBITS);
}

double
intsum(const unsigned char *digits, size_t point, int base, double frac,
    size_t &left, double &weight)
{
	const uint64_t exact = (uint64_t)1 << DIGITS, small = HIDDEN;
	uint64_t n, w = 1, g, sticky, one;
	size_t i = point, j;
	int zero;

	fixed(frac, n, g, sticky, zero);
	left = 0;
	weight = 1;
	if (base == 2) {
		/*
		 * In base 2 the digits that are not 0 are the bits of the
		 * integer part, and the highest bit after each is its own,
		 * when the whole has at most 52 bits.
		 */
		for (j = 0; j < point && digits[j] == 0; j++)
			;
		if (point - j <= FRACBITS) {
			/* The fraction's 1, if any, comes in with the carry. */
			one = n;
			for (n = 0; j < point; j++)
				n = n << 1 | digits[j];
			if (n == 0)
				return frac;
			uint64_t carry = 0;
			for (uint64_t ones = n; ones != 0; ones &= ones - 1) {
				int l = trailingzeros(ones);
				if (l + 1 > zero) {
					carry |= roundcut(g, l + 1, sticky, 1);
					sticky = 0;
				}
				carry |= roundcut(g, l + EXTRA + 1, 0, 1);
				zero = l + EXTRA + 1;
			}
			return fixedsum(n + (carry | one), g);
		}
	}
	/*
	 * n is below 2^52 = small as each pass begins, so l <= 51 and the
	 * cut of l + 12 bits stays below 64, as roundcut() needs.  A carry
	 * out of g in a pass may make n 2^52; then n + dw >= small at the
	 * next digit, whatever it is, and the break comes before an l of 52
	 * would ask for a cut of 52 + 12 = 64 bits.
	 */
	for (; i > 0 && w < exact; i--, w *= (uint64_t)base) {
		uint64_t dw = digits[i - 1] * w;
		if (n + dw >= small)
			break;
		n += dw;
		uint64_t on = n != 0;
		int l = highbit(n | 1);
		if (on && l + 1 > zero) {
			n += roundcut(g, l + 1, sticky, 1);
			sticky = 0;
		}
		n += roundcut(g, l + EXTRA + 1, 0, on);
		zero = on ? l + EXTRA + 1 : zero;
	}
	left = i;
	weight = (double)w;
	return n != 0 ? fixedsum(n, g) : frac;
}
