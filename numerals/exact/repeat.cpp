#include "expand.h"

#include <cassert>
#include <cstring>

#include "numerals/base/divide.h"
#include "numerals/base/primes.h"

/*
 * Fractions as a numerator over a denominator, p / q, for what the
 * fraction engine cannot do with a string of input digits: a numeral's
 * repeating digits, and the digits of any fraction in an output base up
 * to where they begin to repeat and once round.
 *
 * A fraction p / q in lowest terms, q = q1 q2 with q1 made of the output
 * base b's primes and q2 of none of them, has s digits before it repeats,
 * the fewest with q1 dividing b^s, and repeats every L digits, L the order
 * of b modulo q2.  Neither needs the lowest terms: the exponent of a
 * prime in q1 is its exponent in q less that in p, where positive.  A
 * numeral without repeating digits has q a power of the input base, so q2
 * is made of the input base's primes, and L follows from orders modulo
 * prime powers in closed form.  A typed repeat puts a factor
 * inbase^m - 1 into q, which nothing here factors: there the remainder
 * after s digits is stepped a digit at a time until it comes round again,
 * as the digits' remainders are the fraction's tails times q, and equal
 * remainders mean equal tails.
 */

/*
 * What saturates: more digits than any answer writes.  Lengths are at
 * most OVER, and a product of two of them is checked before it is formed
 * (product()), so every length fits an int.
 */
const int OVER = MAXPLACES + 1;
static_assert(OVER < INT32_MAX, "a length fits an int");

/*
 * The order of a base b modulo an odd prime p that does not divide it,
 * o, and how often p divides b^o - 1, t: then the order modulo p^e is
 * o p^(e - t) for e above t, and o up to t, as each power of p in the
 * exponent lifts the power of p in b^o - 1 by one.  t is found by powers
 * of b modulo p^j for p^j below 2^32, where a product stays below 2^64;
 * the assertion below proves no t reaches that bound.
 */
struct lift {
	int	o, t;
};

static constexpr uint64_t
powmod(uint64_t b, int e, uint64_t m)
{
	uint64_t r = 1 % m;

	for (int i = 0; i < e; i++)
		r = r * (b % m) % m;
	return r;
}

/* The most j with p^j below 2^32. */
static constexpr int
mostpower(int p)
{
	int j = 0;

	for (uint64_t m = (uint64_t)p; m <= UINT32_MAX; m *= (uint64_t)p)
		j++;
	return j;
}

static constexpr struct lift
makelift(int b, int p)
{
	struct lift l = { 0, 0 };

	if (b % p == 0 || p == 2)
		return l;
	l.o = 1;
	while (powmod((uint64_t)b, l.o, (uint64_t)p) != 1)
		l.o++;
	uint64_t m = (uint64_t)p;
	while (l.t < mostpower(p) && powmod((uint64_t)b, l.o, m) == 1) {
		l.t++;
		m *= (uint64_t)p;
	}
	return l;
}

/* Found as they are needed, a few times an answer: a table of them
 * would cost the page more than the work. */
static constexpr bool
liftsfound(void)
{
	for (int b = MINBASE; b <= MAXBASE; b++)
		for (int i = 1; i < NPRIMES; i++) {
			struct lift l = makelift(b, primes[i]);
			if (b % primes[i] != 0 && (l.t < 1 ||
			    l.t >= mostpower(primes[i])))
				return false;
		}
	return true;
}
static_assert(liftsfound(), "every lift found below its bound");

/*
 * a times b, or OVER where that passes MAXPLACES, for a and b from 1 to
 * OVER: checked before it is formed.
 */
static int
product(int a, int b)
{
	assert(a >= 1 && a <= OVER && b >= 1 && b <= OVER);
	return a > MAXPLACES / b ? OVER : a * b;
}

static int
gcd(int a, int b)
{
	while (b != 0) {
		int r = a % b;
		a = b;
		b = r;
	}
	return a;
}

/*
 * The order of b modulo primes[i]^e, e at least 1, or OVER.  e is at
 * most 64 BIGLIMBS, and is only ever compared and lessened.
 */
static int
order(int b, int i, int e)
{
	const int p = primes[i];
	int k, r;

	if (p == 2) {
		/*
		 * b odd: b^m - 1 has the 2s of b - 1 for an odd m, and for
		 * an even m those of b^2 - 1 and of m, less one; so the
		 * order is 1, or 2 up to the 2s of b^2 - 1, doubled for each
		 * 2 past them.
		 */
		if (e <= multiplicity(b - 1, 2))
			return 1;
		k = e - multiplicity((int64_t)b * b - 1, 2);
		r = 2;
	} else {
		struct lift l = makelift(b, p);
		k = e - l.t;
		r = l.o;
	}
	for (; k > 0 && r <= MAXPLACES; k--)
		r = product(r, p);
	return r > MAXPLACES ? OVER : r;
}

int
ratfraction(const struct numeral &n, struct ratwork &x)
{
	const size_t point = n.point;
	const unsigned char *frac = n.digits + point + 1;
	size_t a, m;

	if (point >= n.count) {
		a = m = 0;
	} else {
		assert(n.repeat > point && n.repeat <= n.count);
		a = n.repeat - point - 1;
		m = n.count - n.repeat;
	}
	assert(a + m + 1 <= sizeof x.digits);
	x.typed = m > 0;
	if (m == 0) {
		/* pre / inbase^a */
		bigfromdigits(x.p, frac, a, n.base);
		std::memset(x.digits, 0, a + 1);
		x.digits[0] = 1;
		bigfromdigits(x.q, x.digits, a + 1, n.base);
		return 0;
	}
	/* (pre rep - pre) / (inbase^a (inbase^m - 1)) */
	bigfromdigits(x.p, frac, a + m, n.base);
	bigfromdigits(x.t, frac, a, n.base);
	bigsub(x.p, x.t);
	std::memset(x.digits, n.base - 1, m);
	std::memset(x.digits + m, 0, a);
	bigfromdigits(x.q, x.digits, a + m, n.base);
	if (bigcompare(x.p, x.q) != 0)
		return 0;
	x.p.n = 0;
	return 1;
}

void
ratcomplement(struct ratwork &x)
{
	bigcopy(x.t, x.q);
	bigsub(x.t, x.p);
	bigcopy(x.p, x.t);
}

/* How often p divides w, from a copy of w in x.t; w is not 0. */
static int
multiplicityin(struct ratwork &x, const struct bignum &w, int p)
{
	bigcopy(x.t, w);
	return bigremove(x.t, (uint32_t)p);
}

/*
 * The digits before the repeat, start, and for a q that is a power of
 * inbase, the length of the repeat, 0 for a fraction that ends, or OVER;
 * for a typed repeat, length is left to the stepping.  p is not 0.  Uses
 * x.t.
 */
static void
repeatshape(struct ratwork &x, int inbase, int outbase, int &start,
    int &length)
{
	start = 0;
	length = 0;
	for (int i = 0; i < NPRIMES; i++) {
		const int pr = primes[i];
		int inb = multiplicity(inbase, pr);
		int outb = multiplicity(outbase, pr);
		if (outb == 0 && (inb == 0 || x.typed))
			continue;
		/* Each at most 64 BIGLIMBS: their difference fits an int. */
		int e = multiplicityin(x, x.q, pr) - multiplicityin(x, x.p, pr);
		if (e <= 0)
			continue;
		if (outb > 0) {
			int need = (e + outb - 1) / outb;
			start = need > start ? need : start;
		} else if (length <= MAXPLACES) {
			int o = order(outbase, i, e);
			length = length == 0 ? o : o > MAXPLACES ? OVER :
			    product(length / gcd(length, o), o);
		}
	}
	if (start > MAXPLACES)
		start = OVER;
}

/*
 * count digits of the fraction whose remainder, moved up, is x.t, into
 * d, as many of them at a time as outbase^k stays below 2^64: each chunk
 * the quotient of one step of the long division.
 */
static void
dividedigits(struct ratwork &x, int outbase, unsigned char *d, size_t count)
{
	const uint64_t b = (uint64_t)outbase;
	size_t most = 0;

	for (uint64_t m = 1; m <= UINT64_MAX / b; m *= b)
		most++;
	while (count > 0) {
		size_t k = count < most ? count : most;
		uint64_t m = 1;
		for (size_t j = 0; j < k; j++)
			m *= b;
		uint64_t q = bigstep(x.t, x.div, m);
		for (size_t j = k; j-- > 0;) {
			d[j] = (unsigned char)(q % b);
			q /= b;
		}
		d += k;
		count -= k;
	}
}

/*
 * The long division of p by q made ready: the divisor x.div, and the
 * first remainder, p moved up as the divisor is, in x.t.
 */
static void
startdivision(struct ratwork &x)
{
	bigready(x.div, x.q);
	bigcopy(x.t, x.p);
	bigshift(x.t, x.div.shift);
}

int
repeatdigits(struct ratwork &x, int inbase, int outbase, unsigned char *d,
    int &start, int &length)
{
	assert(outbase >= MINBASE && outbase <= MAXBASE);
	start = length = 0;
	if (x.p.n == 0)
		return 0;
	repeatshape(x, inbase, outbase, start, length);
	/* Each at most MAXPLACES past here, so their sum fits an int. */
	if (start > MAXPLACES || length > MAXPLACES ||
	    (!x.typed && start + length > MAXPLACES))
		return -1;
	startdivision(x);
	if (!x.typed) {
		dividedigits(x, outbase, d, (size_t)(start + length));
		assert(length > 0 || x.t.n == 0);
		return start + length;
	}
	dividedigits(x, outbase, d, (size_t)start);
	if (x.t.n == 0) {
		length = 0;
		return start;
	}
	bigcopy(x.saved, x.t);
	for (int k = 1; start + k <= MAXPLACES; k++) {
		d[start + k - 1] = (unsigned char)bigstep(x.t, x.div,
		    (uint64_t)outbase);
		if (bigcompare(x.t, x.saved) == 0) {
			length = k;
			return start + k;
		}
	}
	length = OVER;
	return -1;
}

size_t
placedigits(struct ratwork &x, int outbase, size_t places, unsigned char *d,
    int &up, int &exact)
{
	assert(outbase >= MINBASE && outbase <= MAXBASE &&
	    places <= MAXPLACES);
	startdivision(x);
	dividedigits(x, outbase, d, places);
	exact = x.t.n == 0;
	up = 0;
	if (exact)
		return places;
	/* What is left against half a unit: r against d - r. */
	bigcopy(x.saved, x.div.d);
	bigsub(x.saved, x.t);
	int c = bigcompare(x.t, x.saved);
	up = c > 0 ? 1 : c == 0 ? -1 : 0;
	return places;
}

void
ratbits(struct ratwork &x, uint64_t &hi, uint64_t &lo, int &sticky)
{
	startdivision(x);
	hi = bigstep(x.t, x.div, 0);
	lo = bigstep(x.t, x.div, 0);
	sticky = x.t.n != 0;
}
