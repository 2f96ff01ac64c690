#include "expand.h"

#include <cstring>

#include "binary64.h"
#include "exact.h"

/*
 * A numeral's exact value in an output base: its integer part a whole
 * number (bignum.cpp), its fraction's digits from the fraction engine
 * (fraction.cpp), rounded, and with a width, the two's complement of a
 * negative value.  The fraction comes first, for the carry of its
 * rounding goes into the integer part.
 */

static_assert(BIGBITS >= MAXWIDTH + 1, "room for 2^MAXWIDTH");
static_assert(FRACDIGITS >= 60876 + 25, "room for the digits that read back");

/*
 * Whether the whole number w followed by the n digits at d of base is
 * odd: in an even base, as the last digit is; in an odd base, where every
 * power of the base is odd, as the sum of w and the digits is.
 */
static int
odd(const struct bignum &w, const unsigned char *d, size_t n, int base)
{
	unsigned int sum = w.n > 0 ? (unsigned int)(w.limb[0] & 1) : 0;

	if (base % 2 == 0)
		return n > 0 ? d[n - 1] & 1 : (int)sum;
	for (size_t i = 0; i < n; i++)
		sum += d[i];
	return (int)(sum & 1);
}

/*
 * The double nearest whole + (hi 2^64 + lo) / 2^128, with sticky for any
 * bits below those, for whole below 2^32: its 64 bits from the highest
 * one down, and whether any after them is not 0, rounded to 53 bits, to
 * nearest with ties to even.  With no bit in the first 128 after the
 * point, the value is below 2^-128, where every packed digit is 0 in
 * every base: 0 stands for it.
 */
static double
nearest(uint64_t whole, uint64_t hi, uint64_t lo, int sticky)
{
	uint64_t top, rest;
	int e, z;

	if (whole != 0) {
		/* whole < 2^32, so z >= 32 and hi moves down by 32 or less. */
		z = leadingzeros(whole);
		top = whole << z | hi >> (64 - z);
		rest = hi << z | lo | (uint64_t)sticky;
		e = 63 - z;
	} else if (hi != 0) {
		z = leadingzeros(hi);
		top = hi << z | (z > 0 ? lo >> (64 - z) : 0);
		rest = (z > 0 ? lo << z : lo) | (uint64_t)sticky;
		e = -1 - z;
	} else if (lo != 0) {
		z = leadingzeros(lo);
		top = lo << z;
		rest = (uint64_t)sticky;
		e = -65 - z;
	} else
		return 0;
	/* The value is top * 2^(e - 63); its double, m * 2^(e - 52). */
	const uint64_t half = (uint64_t)1 << (EXTRA - 1);
	uint64_t m = top >> EXTRA, r = top & ((half << 1) - 1);
	if (r > half || (r == half && (rest != 0 || (m & 1) != 0)))
		m++;
	e -= FRACBITS;
	if (m >> DIGITS) {
		m >>= 1;
		e++;
	}
	return encode(m, e);
}

/*
 * The value written, whole number w and count fraction digits of base at
 * d, as the double nearest it, or large for 2^32 and more.
 */
static void
written(struct expandwork &x, const unsigned char *d, size_t count, int base,
    struct expansion &e)
{
	uint64_t hi = 0, lo = 0;
	int sticky = 0;

	e.large = bigatleast(x.w, 32);
	if (e.large)
		return;
	if (count > 0)
		fracbits(x.fw, d, count, base, hi, lo, sticky);
	e.value = nearest(x.w.n > 0 ? x.w.limb[0] : 0, hi, lo, sticky);
}

void
expand(const struct numeral &n, const struct expandrules &r,
    struct expandwork &x, struct expansion &e)
{
	const int inbase = n.base, outbase = r.outbase, width = r.width;
	const size_t point = n.point, k = n.count > point ? n.count - point - 1 :
	    0;
	const unsigned char *frac = n.digits + point + 1;
	struct bignum &w = x.w;
	int up, exact, negative = n.sign == '-' && !iszero(n);

	e.fits = 1;
	e.large = 0;
	e.value = 0;
	bigfromdigits(w, n.digits, point, inbase);
	if (r.issigned && width > 0) {
		size_t kept = trimmed(frac, k);
		int c = bigcompare2(w, width - 1);
		if (n.sign == 0 && c >= 0) {
			/*
			 * Bit width - 1 set: the value less 2^width, written
			 * with a '-' as 2^width less the value, whose fraction
			 * is 1 less the fraction's.
			 */
			if (bigatleast(w, width)) {
				e.fits = 0;
				return;
			}
			negative = 1;
			if (kept > 0) {
				std::memcpy(x.input, frac, k);
				complement(x.input, kept, inbase);
				frac = x.input;
				bigadd(w, 1);
			}
			bigsubfrom(w, width);
		} else if (c > 0 || (c == 0 && (!negative || kept > 0))) {
			/* With a sign, from -2^(width - 1) up to below
			 * 2^(width - 1). */
			e.fits = 0;
			return;
		}
	}
	e.frac = fracdigits(x.fw, frac, k, inbase, outbase, r.places,
	    !odd(w, frac, k, inbase), x.fracd, up, exact);
	e.rounded = exact ? -1 : (long)e.frac;
	if (up < 0)
		up = odd(w, x.fracd, e.frac, outbase);
	if (up && (e.frac == 0 || increment(x.fracd, e.frac, outbase)))
		bigadd(w, 1);
	e.frac = trimmed(x.fracd, e.frac);
	/* A value that rounds to 0 has no sign. */
	if (w.n == 0 && e.frac == 0)
		negative = 0;
	if (width > 0 && !r.issigned) {
		if (negative) {
			/* From -2^(width - 1) up: 2^width less its size. */
			int c = bigcompare2(w, width - 1);
			if (c > 0 || (c == 0 && e.frac > 0)) {
				e.fits = 0;
				return;
			}
			if (e.frac > 0) {
				bigadd(w, 1);
				complement(x.fracd, e.frac, outbase);
			}
			bigsubfrom(w, width);
			negative = 0;
		} else if (bigatleast(w, width)) {
			e.fits = 0;
			return;
		}
	}
	/* What is packed with a width: the value written, unless below 0. */
	if (width > 0 && !negative)
		written(x, x.fracd, e.frac, outbase, e);
	e.negative = negative;
	e.intd = bigdigits(w, outbase, x.intd, e.whole);
	e.fracd = x.fracd;
	/*
	 * A word's digits: in a base 2^b, width / b of them, rounded up,
	 * with zeros before the number's own, of which there are no more.
	 */
	int b = powerof2(outbase);
	if (width > 0 && !r.issigned && b != 0) {
		size_t all = ((size_t)width + (size_t)b - 1) / (size_t)b;
		e.intd -= all - e.whole;
		std::memset(e.intd, 0, all - e.whole);
		e.whole = all;
	}
}
