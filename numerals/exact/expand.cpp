#include "expand.h"

#include <cassert>
#include <cstring>

#include "numerals/base/binary64.h"
#include "numerals/base/divide.h"

/*
 * A numeral's exact value in an output base: its integer part a whole
 * number (bignum.cpp), its fraction's digits from the fraction engine
 * (fraction.cpp), rounded, and with a width, the two's complement of a
 * negative value.  The fraction comes first, for the carry of its
 * rounding goes into the integer part.
 */

static_assert(BIGBITS >= MAXWIDTH + 1, "room for 2^MAXWIDTH");
static_assert(FRACDIGITS >= 100420 + 25,
    "room for the digits that read back");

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

/*
 * Signed reading: a numeral without a sign whose bit width - 1 is set
 * stands for its value less 2^width, which is written with a '-' as
 * 2^width less the value: its fraction 1 less the numeral's, with a unit
 * borrowed from the integer part.  The fraction is the ratio x.rw where
 * ratio is set, and otherwise the k digits at frac, which may be put
 * into x.input, complemented.  Returns 0 where the numeral does not fit
 * the width's bits at all.
 */
static int
readsigned(const struct numeral &n, struct expandwork &x, int width,
    int ratio, const unsigned char *&frac, size_t k, int &negative)
{
	struct bignum &w = x.w;
	int borrow;

	if (n.sign != 0 || bigcompare2(w, width - 1) < 0)
		return 1;
	if (bigatleast(w, width))
		return 0;
	negative = 1;
	if (ratio) {
		borrow = x.rw.p.n > 0;
		if (borrow)
			ratcomplement(x.rw);
	} else {
		size_t kept = trimmed(frac, k);
		borrow = kept > 0;
		if (borrow) {
			std::memcpy(x.input, frac, k);
			complement(x.input, kept, n.base);
			frac = x.input;
		}
	}
	if (borrow)
		bigadd(w, 1);
	bigsubfrom(w, width);
	return 1;
}

/*
 * The count fraction digits at x.fracd rounded as up says, 1 up, -1 at a
 * tie, to the even result, with the carry into the integer part, and
 * exact set where nothing was left after them; returns how many digits,
 * without the zeros that end them, and sets rounded.
 */
static size_t
rounding(struct expandwork &x, int outbase, size_t count, int up, int exact,
    int &rounded)
{
	rounded = exact ? -1 : (int)count;
	if (up < 0)
		up = odd(x.w, x.fracd, count, outbase);
	if (up && (count == 0 || increment(x.fracd, count, outbase)))
		bigadd(x.w, 1);
	return trimmed(x.fracd, count);
}

/*
 * The fraction's digits in the output base, rounded as the rules ask,
 * as rounding() has it.
 */
static size_t
roundfraction(const struct numeral &n, const struct expandrules &r,
    struct expandwork &x, const unsigned char *frac, size_t k, int &rounded)
{
	int up, exact;
	size_t count = fracdigits(x.fw, frac, k, n.base, r.outbase, r.places,
	    !odd(x.w, frac, k, n.base), x.fracd, up, exact);

	return rounding(x, r.outbase, count, up, exact, rounded);
}

/*
 * Whether the value written, the whole number x.w and frac digits of its
 * fraction, with a sign where negative, lies from -2^(width - 1) up to
 * below 2^(width - 1): the range of signed reading, and of the negative
 * values two's complement takes.
 */
static int
signedfits(const struct bignum &w, size_t frac, int negative, int width)
{
	int c = bigcompare2(w, width - 1);

	return negative ? c < 0 || (c == 0 && frac == 0) : c < 0;
}

/*
 * Two's complement: a negative value, at least -2^(width - 1), becomes
 * 2^width less its size, its fraction 1 less its own; a value of 0 or
 * more must lie below 2^width.  Returns 0 for a value beyond the width.
 */
static int
twoscomplement(struct expandwork &x, size_t frac, int outbase, int width,
    int &negative)
{
	struct bignum &w = x.w;

	if (!negative)
		return !bigatleast(w, width);
	if (!signedfits(w, frac, 1, width))
		return 0;
	if (frac > 0) {
		bigadd(w, 1);
		complement(x.fracd, frac, outbase);
	}
	bigsubfrom(w, width);
	negative = 0;
	return 1;
}

/*
 * The integer digits of x.w into e: in a base 2^b with a width, padded
 * with zeros to width / b digits, rounded up, of which the number's own
 * are no more.
 */
static void
integerdigits(struct expandwork &x, int outbase, int width, int padded,
    struct expansion &e)
{
	e.intd = bigdigits(x.w, outbase, x.intd, e.whole);
	int b = powerof2(outbase);
	if (!padded || b == 0)
		return;
	size_t all = ((size_t)width + (size_t)b - 1) / (size_t)b;
	/* The value is below 2^width, and the room holds MAXWIDTH digits. */
	assert(all >= e.whole && all <= sizeof x.intd);
	e.intd -= all - e.whole;
	std::memset(e.intd, 0, all - e.whole);
	e.whole = all;
}

/*
 * The value written of a fraction x.rw.p / x.rw.q and the whole number
 * x.w, as written() has it.
 */
static void
ratwritten(struct expandwork &x, struct expansion &e)
{
	uint64_t hi = 0, lo = 0;
	int sticky = 0;

	e.large = bigatleast(x.w, 32);
	if (e.large)
		return;
	if (x.rw.p.n > 0)
		ratbits(x.rw, hi, lo, sticky);
	e.value = nearest(x.w.n > 0 ? x.w.limb[0] : 0, hi, lo, sticky);
}

void
numvalue(const struct numeral &n, struct expandwork &x)
{
	struct ratwork &r = x.rw;

	bigfromdigits(x.w, n.digits, n.point, n.base);
	if (n.divisor < n.count) {
		/* p/q: its quotient whole, and the remainder over q, whose
		 * primes are not known, as a typed repeat's. */
		bigfromdigits(r.q, n.digits + n.divisor, n.count - n.divisor,
		    n.base);
		bigready(r.div, r.q);
		bigdivmod(x.w, r.div, r.saved);
		bigcopy(r.p, x.w);
		bigcopy(x.w, r.saved);
		r.typed = 1;
		return;
	}
	if (ratfraction(n, r))
		bigadd(x.w, 1);
}

double
ratvalue(const struct numeral &n, struct expandwork &x)
{
	numvalue(n, x);
	return wordvalue(x);
}

double
wordvalue(struct expandwork &x)
{
	if (bigatleast(x.w, 32))
		return 4294967296.0;
	struct expansion e;
	ratwritten(x, e);
	return e.value;
}

/*
 * The exact value of a fraction as a ratio, with its repeating digits:
 * two's complement is taken of the ratio, which keeps its denominator,
 * and the digits of what is written follow.  Returns 0 where they would
 * pass MAXPLACES, for the caller to begin again from the numeral.
 */
static int
repeating(int inbase, const struct expandrules &r, struct expandwork &x,
    int negative, struct expansion &e)
{
	const int width = r.width;
	const size_t frac = x.rw.p.n > 0;
	int start, length;

	if (x.w.n == 0 && !frac)
		negative = 0;
	if (r.issigned && width > 0)
		e.fits = signedfits(x.w, frac, negative, width);
	else if (width > 0) {
		e.complement = negative;
		if (!negative)
			e.fits = !bigatleast(x.w, width);
		else if ((e.fits = signedfits(x.w, frac, 1, width)) != 0) {
			if (frac) {
				ratcomplement(x.rw);
				bigadd(x.w, 1);
			}
			bigsubfrom(x.w, width);
			negative = 0;
		}
	}
	if (!e.fits)
		return 1;
	int count = repeatdigits(x.rw, inbase, r.outbase, x.fracd, start,
	    length);
	if (count < 0)
		return 0;
	e.rounded = -1;
	e.repstart = length > 0 ? start : -1;
	e.replen = length;
	e.frac = (size_t)count;
	if (width > 0 && !negative)
		ratwritten(x, e);
	e.negative = negative;
	integerdigits(x, r.outbase, width, width > 0 && !r.issigned, e);
	e.fracd = x.fracd;
	return 1;
}

/*
 * The fraction as a ratio rounded at r.places digits, into x.fracd, as
 * roundfraction() has it; returns how many digits.
 */
static size_t
ratround(const struct expandrules &r, struct expandwork &x, int &rounded)
{
	int up = 0, exact = 1;
	size_t count = (size_t)r.places;

	if (x.rw.p.n > 0)
		placedigits(x.rw, r.outbase, count, x.fracd, up, exact);
	else
		std::memset(x.fracd, 0, count);
	return rounding(x, r.outbase, count, up, exact, rounded);
}

/* The parts of an expansion that every way of working it out sets. */
static void
startexpansion(struct expansion &e)
{
	e.fits = 1;
	e.large = 0;
	e.value = 0;
	e.complement = 0;
	e.repstart = -1;
	e.replen = 0;
	e.over = 0;
	e.rounded = -1;
}

int
expandratio(const struct expandrules &r, int inbase, int negative,
    struct expandwork &x, struct expansion &e)
{
	assert(r.outbase >= MINBASE && r.outbase <= MAXBASE);
	assert(r.width == 0 && r.places >= REPEATS && r.places <= MAXPLACES);
	startexpansion(e);
	if (r.places < 0) {
		struct expandrules d = r;
		d.places = REPEATS;
		return repeating(inbase, d, x, negative, e);
	}
	e.frac = ratround(r, x, e.rounded);
	if (x.w.n == 0 && e.frac == 0)
		negative = 0;
	e.negative = negative;
	integerdigits(x, r.outbase, 0, 0, e);
	e.fracd = x.fracd;
	return 1;
}

void
expand(const struct numeral &n, const struct expandrules &r,
    struct expandwork &x, struct expansion &e)
{
	const int width = r.width;
	const size_t point = n.point, k = n.count > point ? n.count - point - 1 :
	    0;
	const unsigned char *frac = n.digits + point + 1;
	const int typed = n.repeat < n.count, quotient = n.divisor < n.count;
	int negative = n.sign == '-' && !iszero(n);
	struct expandrules d = r;

	assert(r.outbase >= MINBASE && r.outbase <= MAXBASE);
	assert(width >= 0 && width <= MAXWIDTH);
	assert(r.places >= REPEATS && r.places <= MAXPLACES);
	startexpansion(e);
	bigfromdigits(x.w, n.digits, point, n.base);
	/* The fraction as a ratio, for repeating digits and p/q; 0.(9)
	 * is 1. */
	int ratio = typed || quotient || r.places == REPEATS;
	if (ratio) {
		numvalue(n, x);
		if (r.issigned && width > 0 &&
		    !readsigned(n, x, width, 1, frac, k, negative)) {
			e.fits = 0;
			return;
		}
		if (r.places < 0 && repeating(n.base, r, x, negative, e))
			return;
		if (r.places < 0 && quotient) {
			/*
			 * Past the most digits, a fraction p/q, which has no
			 * digits of its own, is rounded at the digits a word
			 * holds, from its value again.
			 */
			e.over = 1;
			numvalue(n, x);
			negative = n.sign == '-' && !iszero(n);
			if (r.issigned && width > 0 &&
			    !readsigned(n, x, width, 1, frac, k, negative)) {
				e.fits = 0;
				return;
			}
			d.places = layout(r.outbase).ndigits;
		} else if (r.places < 0) {
			/*
			 * Past the most digits: the default digits, of the
			 * numeral with its repeating digits typed once, as
			 * if there were no ratio.
			 */
			e.over = 1;
			ratio = 0;
			bigfromdigits(x.w, n.digits, point, n.base);
			negative = n.sign == '-' && !iszero(n);
		}
	}
	if (ratio)
		e.frac = ratround(d, x, e.rounded);
	else {
		if (r.issigned && width > 0 &&
		    !readsigned(n, x, width, 0, frac, k, negative)) {
			e.fits = 0;
			return;
		}
		d.places = r.places < 0 ? -1 : r.places;
		e.frac = roundfraction(n, d, x, frac, k, e.rounded);
		/* A repeat typed once may end: what is written is not. */
		if (typed && e.rounded < 0)
			e.rounded = (int)e.frac;
	}
	/* A value that rounds to 0 has no sign. */
	if (x.w.n == 0 && e.frac == 0)
		negative = 0;
	/* Either range is judged on the value written, once rounded. */
	if (r.issigned && width > 0)
		e.fits = signedfits(x.w, e.frac, negative, width);
	else if (width > 0) {
		e.complement = negative;
		e.fits = twoscomplement(x, e.frac, r.outbase, width, negative);
	}
	if (!e.fits)
		return;
	/* What is packed with a width: the value written, unless below 0. */
	if (width > 0 && !negative)
		written(x, x.fracd, e.frac, r.outbase, e);
	e.negative = negative;
	integerdigits(x, r.outbase, width, width > 0 && !r.issigned, e);
	e.fracd = x.fracd;
}
