#include "exact.h"

#include "binary64.h"

/*
 * The reader's sums in a base 2^b, b from 1 to 6, in integers.  Every
 * place value 2^(-b k) and weight 2^(b i) is exact, and so is its product
 * with a digit, which is below 2^b: only the sums round, each to 64 bits
 * and then to 53, to nearest with ties to even, as addexact() has them.
 * Most digits need no rounding at all, and where they do, it is done
 * without a branch whose way depends on the digits.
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
	return 64 - leadingzeros(d | 1) - (d == 0);
}

/*
 * The fraction, n digits, as m * 2^e with m from 2^52 up to 2^53, or
 * m = 0 for a fraction of 0.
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
	exact = k + 1 + (size_t)((53 - bitlength(digits[k])) / b);
	if (exact > n)
		exact = n;
	for (; k < exact; k++)
		m = m << b | digits[k];
	e = -b * (int)k;
	if (k == n) {
		int z = leadingzeros(m) - 11;
		m <<= z;
		e -= z;
		return;
	}
	/*
	 * The next digit makes the sum 53 + r bits long, r from 1 to b: below
	 * 2^(53 + 6), exact in 64 bits; rounding it to 53 cuts r.
	 */
	m = m << b | digits[k++];
	int r = 11 - leadingzeros(m);
	e = r - b * (int)k;
	roundcut(m, r, 0, 1);
	m >>= r;
	if (m >> 53) {
		m >>= 1;
		e++;
	}
	/*
	 * No later digit changes the sum.  The next one, d < 2^b, lies
	 * s = r + b bits below the last bit of m, and each after it b bits
	 * further, so that d < 2^b <= 2^(s - 1 - r) <= 2^(s - 2): below half
	 * the last bit of m, 2^(s - 1).  While s <= 11, m 2^s + d < 2^53 *
	 * 2^11 = 2^64 is exact in 64 bits, and rounding it to 53 bits gives m.
	 * From s = 12 on, rounding to 64 bits moves it by at most 2^(s - 12),
	 * and 2^(s - 2) + 2^(s - 12) < 2^(s - 1): both roundings give m.
	 */
}

double
pow2sum(const unsigned char *digits, size_t point, size_t len, int b,
    size_t &left)
{
	uint64_t m, n = 0, g, sticky, carry = 0;
	int e, zero;
	size_t i, j;

	fraction(digits + point + (point < len), len - point - (point < len),
	    b, m, e);
	for (j = 0; j < point && digits[j] == 0; j++)
		;
	left = 0;
	if (j == point)
		return m != 0 ? encode(m, e) : 0;
	if (b * (int)(point - 1 - j) + bitlength(digits[j]) > 52) {
		/* An integer part of more than 52 bits is left to the doubles. */
		left = point;
		return m != 0 ? encode(m, e) : 0;
	}
	for (; j < point; j++)
		n = n << b | digits[j];
	/*
	 * The fraction, m * 2^e, as g / 2^64, with sticky for the bits below
	 * those and zero the number of low bits of g known to be 0 with none
	 * below them.  It has e <= -53, so g holds all of m where e + 64 >= 0.
	 */
	int shift = e + 64;
	if (m == 0) {
		g = sticky = 0;
		zero = 64;
	} else if (shift >= 0) {
		g = m << shift;
		sticky = 0;
		zero = shift;
	} else {
		g = shift > -64 ? m >> -shift : 0;
		sticky = (shift > -64 ? m << (64 + shift) : m) != 0;
		zero = 0;
	}
	/*
	 * The integer digits from the units digit up.  Before digit i, the sum
	 * is the digits below, the fraction, and a carry out of it: below
	 * 2^(b i), unless a carry made it 2^(b i), and then the fraction is 0
	 * for good.  So a digit d that is not 0 makes the sum's highest bit
	 * 2^l, l = b i + bitlength(d) - 1, and the 64 bits from there down
	 * keep 63 - l bits of the fraction: rounding to 64 bits cuts l + 1 of
	 * g, and to 53 bits, l + 12.  Rounding to 64 bits changes g only where
	 * it cuts bits not cut before, at zero or above: after a cut of
	 * l' + 12 bits, only when l - l' > 11.  With the integer part of at
	 * most 52 bits, l <= 51 and l + 12 <= 63.  A digit 0 adds nothing and
	 * rounds nothing.
	 */
	if (b == 1)
		/* In base 2 the digits that are not 0 are the bits of n. */
		for (uint64_t ones = n; ones != 0; ones &= ones - 1) {
			int l = trailingzeros(ones);
			if (l + 1 > zero) {
				carry |= roundcut(g, l + 1, sticky, 1);
				sticky = 0;
			}
			carry |= roundcut(g, l + 12, 0, 1);
			zero = l + 12;
		}
	else
		for (i = 0; i < point; i++) {
			uint64_t d = digits[point - 1 - i], on = d != 0;
			int l = b * (int)i + bitlength(d) - 1;
			if (on && l + 1 > zero) {
				carry |= roundcut(g, l + 1, sticky, 1);
				sticky = 0;
			}
			carry |= roundcut(g, l + 12, 0, on);
			zero = on ? l + 12 : zero;
		}
	/*
	 * n + carry, at most 2^52, and the 52 - l bits of g that are left:
	 * 53 bits, the highest one of n first.
	 */
	n += carry;
	int l = 63 - leadingzeros(n);
	return encode(l < 52 ? n << (52 - l) | g >> (12 + l) : n, l - 52);
}
