#include "expand.h"

#include <array>
#include <cstring>

#include "numerals/base/divide.h"
#include "numerals/base/primes.h"

/*
 * The fraction engine.  A fraction stays a string of its input digits, f
 * = sum of f_i / inbase^(i + 1): multiplied by M = outbase^j, digit by
 * digit from the last with a carry, it keeps its length, and the carry out
 * of its first digit is the next j output digits.  What is left is always
 * the exact rest of the value, so rounding, and whether the value ends,
 * are read off it.
 */

/*
 * The most output digits j of a chunk: outbase^j at most 2^25, so that a
 * digit of any input base times it, plus a carry below it, fits 32 bits
 * (mulfraction()).
 */
static constexpr std::array<int, MAXBASE + 1>
makesteps(uint64_t limit)
{
	std::array<int, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++)
		for (uint64_t p = b; p <= limit; p *= (uint64_t)b)
			t[b]++;
	return t;
}

static constexpr std::array<int, MAXBASE + 1> steps =
    makesteps((uint64_t)1 << 25);

static constexpr bool
stepsfit(void)
{
	for (int b = MINBASE; b <= MAXBASE; b++) {
		uint64_t m = 1;
		for (int j = 0; j < steps[b]; j++)
			m *= (uint64_t)b;
		if (steps[b] < 1 || (MAXBASE - 1) * m + m - 1 > UINT32_MAX)
			return false;
	}
	return true;
}
static_assert(stepsfit(),
    "a fraction digit times a chunk's power, and a carry, fit 32 bits");

/* base^j, for j up to a chunk's: at most 2^25. */
static constexpr uint32_t
power(int base, int j)
{
	uint32_t m = 1;

	while (j-- > 0)
		m *= (uint32_t)base;
	return m;
}

/*
 * For each base, the power of a whole chunk, and outbase^ndigits, the
 * weight of a word's digits, at most 2^32 (digits.cpp).
 */
static constexpr std::array<uint32_t, MAXBASE + 1>
makestepmul(void)
{
	std::array<uint32_t, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++)
		t[b] = power(b, steps[b]);
	return t;
}

static constexpr std::array<uint64_t, MAXBASE + 1>
makewordpowers(void)
{
	std::array<uint64_t, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		t[b] = 1;
		for (int k = 0; k < layout(b).ndigits; k++)
			t[b] *= (uint64_t)b;
	}
	return t;
}

static constexpr std::array<uint32_t, MAXBASE + 1> stepmul = makestepmul();

/* The b of each base 2^b, or 0. */
static constexpr std::array<int, MAXBASE + 1>
makeshifts(void)
{
	std::array<int, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++)
		t[b] = powerof2(b);
	return t;
}

static constexpr std::array<int, MAXBASE + 1> shifts = makeshifts();
static constexpr std::array<uint64_t, MAXBASE + 1> wordpowers =
    makewordpowers();

/*
 * The fraction f[0] to f[count - 1], in the input base, times m, at most
 * a chunk's power: each digit becomes what the product leaves in its
 * place, and the carry out of the first, below m, is returned.  The carry
 * into each place stays below m: v / base < ((base - 1) m + m) / base =
 * m, and so v = f[i] * m + carry < (MAXBASE - 1) m + m fits 32 bits.
 */
static uint32_t
mulfraction(unsigned char *f, size_t count, int base, uint32_t m)
{
	uint32_t carry = 0;

	for (size_t i = count; i-- > 0;) {
		uint32_t v = f[i] * m + carry;
		carry = quotient(v, base);
		f[i] = (unsigned char)(v - carry * (uint32_t)base);
	}
	return carry;
}

size_t
trimmed(const unsigned char *d, size_t n)
{
	while (n > 0 && d[n - 1] == 0)
		n--;
	return n;
}

int
increment(unsigned char *d, size_t n, int base)
{
	while (n-- > 0) {
		if (++d[n] < base)
			return 0;
		d[n] = 0;
	}
	return 1;
}

void
complement(unsigned char *d, size_t n, int base)
{
	for (size_t i = 0; i < n; i++)
		d[i] = (unsigned char)(base - 1 - d[i]);
	increment(d, n, base);
}

/*
 * Twice the len digits of f, into s, which may be f itself: returns the
 * carry out, its integer part, 0 or 1.
 */
static int
twice(const unsigned char *f, size_t len, int base, unsigned char *s)
{
	int carry = 0;

	for (size_t i = len; i-- > 0;) {
		int v = 2 * f[i] + carry;
		carry = v >= base;
		s[i] = (unsigned char)(v - carry * base);
	}
	return carry;
}

/*
 * The next j output digits, j at most a chunk, at d: the carry out of the
 * fraction times outbase^j, put in j digits with leading zeros.
 */
static void
next(unsigned char *f, size_t &len, int inbase, int outbase, int j,
    unsigned char *d)
{
	uint32_t m = j == steps[outbase] ? stepmul[outbase] : power(outbase, j);
	uint32_t c = len > 0 ? mulfraction(f, len, inbase, m) : 0;
	int b = shifts[outbase];

	/* In a base 2^b the digits are fields of b bits of the carry. */
	for (int i = j; i-- > 0;) {
		uint32_t q = b != 0 ? c >> b : quotient(c, outbase);
		d[i] = (unsigned char)(c - q * (uint32_t)outbase);
		c = q;
	}
	len = trimmed(f, len);
}

/*
 * What is left, len digits of f, against half a unit: its double carries
 * out of the first digit at half or more.  1 for more, -1 for exactly
 * half, 0 for less.  f is doubled in place, or in scratch where it is
 * not null, to be kept.
 */
static int
half(unsigned char *f, size_t len, int inbase, unsigned char *scratch)
{
	unsigned char *s = scratch != nullptr ? scratch : f;

	if (len == 0 || twice(f, len, inbase, s) == 0)
		return 0;
	return trimmed(s, len) != 0 ? 1 : -1;
}

/* Two fractions' digits compared: -1, 0 or 1, as a is below, at or above b. */
static int
compare(const unsigned char *a, size_t alen, const unsigned char *b,
    size_t blen)
{
	for (size_t i = 0; i < alen || i < blen; i++) {
		int x = i < alen ? a[i] : 0, y = i < blen ? b[i] : 0;
		if (x != y)
			return x < y ? -1 : 1;
	}
	return 0;
}

/*
 * Whether m digits give the input again, read back and rounded to its k
 * digits.  With r what is left after m digits, rounding at m moves the
 * value by r or 1 - r units of outbase^-m, whichever is less (the nearer
 * result), and reading back rounds it to the input where that is below
 * half of inbase^-k: where 2 min(r, 1 - r) < g = outbase^m / inbase^k.
 * At equality reading back lands on a tie, which rounds to the even of
 * the input and its neighbour: to the input where the input is even.  g
 * is gint and the digits of its fraction, in the input base.  The test
 * only ever passes from one m on: a digit more never moves the rounded
 * value further from the input.
 */
static int
readback(struct fracwork &x, size_t flen, size_t glen, uint64_t gint,
    int inbase, int inputeven)
{
	if (gint >= 2)
		return 1;
	int sint = twice(x.f, flen, inbase, x.s);
	size_t slen = trimmed(x.s, flen);
	/* Rounded down: 2r < g, or 2r = g with the input even. */
	if (sint == 0) {
		int c = gint >= 1 ? -1 : compare(x.s, slen, x.g, glen);
		return c < 0 || (c == 0 && inputeven);
	}
	/* Halfway: 1 < g, or 1 = g with the input even. */
	if (slen == 0)
		return gint >= 1 && (glen > 0 || inputeven);
	/* Rounded up: 2 (1 - r) < g, that is 2r - 1 > 1 - g, or equal with
	 * the input even. */
	if (gint >= 1)
		return 1;
	/* 1 - g, in t: g is above 0, so its digits are not all 0. */
	std::memcpy(x.t, x.g, glen);
	complement(x.t, glen, inbase);
	int c = compare(x.s, slen, x.t, glen);
	return c > 0 || (c == 0 && inputeven);
}

/*
 * Whether a word's digits may be too few to read back.  Where inbase^k <
 * outbase^ndigits, they always suffice: 2 min(r, 1 - r) <= 1 < g.
 */
static int
mayneedmore(size_t k, int inbase, int outbase)
{
	uint64_t most = wordpowers[outbase], p = 1;

	/*
	 * inbase^k < 2^(k ceil(log2 inbase)), and 2^highbit(most) <= most:
	 * most numerals are settled by that alone.
	 */
	if (k * (size_t)(highbit((uint64_t)inbase - 1) + 1) <=
	    (size_t)highbit(most))
		return 0;
	/* most is at most 2^32, and so is p before its last factor. */
	for (size_t i = 0; i < k && p < most; i++)
		p *= (uint64_t)inbase;
	return p >= most;
}

/*
 * The most digits that a fraction of k digits of inbase takes in outbase
 * if it ends there at all: it is a whole number over inbase^k, and ends
 * once outbase^m is a multiple of what is left of its denominator, which
 * for each prime p of both bases is at most k v_p(inbase) / v_p(outbase)
 * digits, rounded up; a prime of inbase alone must have gone from the
 * denominator for it to end at all.
 */
static size_t
endsby(size_t k, int inbase, int outbase)
{
	size_t most = 0;

	for (int i = 0; i < 3 && primesof[inbase].p[i] != 0; i++) {
		size_t vb = primesof[inbase].v[i];
		size_t vc = (size_t)multiplicity(outbase, primesof[inbase].p[i]);
		if (vc == 0)
			continue;
		size_t m = (k * vb + vc - 1) / vc;
		most = m > most ? m : most;
	}
	return most;
}

/* The most digits of base 64, 2^6, into base 2 that ends. */
static_assert(6 * MAXLEN <= FRACDIGITS, "room for a fraction that ends");

/*
 * The digits after the first m, up to stop, at d, a chunk at a time, and
 * none after the value ends: returns how many there are then.
 */
static size_t
digitsupto(unsigned char *f, size_t &len, int inbase, int outbase, size_t m,
    size_t stop, unsigned char *d)
{
	const size_t step = (size_t)steps[outbase];

	while (m < stop && len > 0) {
		int j = (int)(stop - m < step ? stop - m : step);
		next(f, len, inbase, outbase, j, d + m);
		m += (size_t)j;
	}
	return m;
}

/*
 * places digits, with zeros after the value ends; up says how what is
 * left after them rounds, and exact whether nothing is.
 */
static size_t
fixedplaces(struct fracwork &x, size_t len, int inbase, int outbase,
    size_t places, unsigned char *d, int &up, int &exact)
{
	size_t m = digitsupto(x.f, len, inbase, outbase, 0, places, d);

	std::memset(d + m, 0, places - m);
	exact = len == 0;
	up = half(x.f, len, inbase, nullptr);
	return places;
}

/*
 * The fewest digits that read back, at d, for a fraction of k digits, len
 * of them not 0, whose last unit's parity is inputeven: tried at the end
 * of each chunk, and where the first chunk that passes goes past least,
 * that chunk again, a digit at a time, from copies of the fraction and of
 * g made before it.  g starts as inbase^-k, the last of k digits.  Stops
 * where the value ends.  Returns how many, what is left after them in
 * x.f, len digits.
 */
static size_t
fewest(struct fracwork &x, size_t &len, size_t k, int inbase, int outbase,
    int inputeven, size_t least, unsigned char *d)
{
	const int step = steps[outbase];
	uint64_t gint = 0;
	size_t glen = k, m = 0;

	std::memset(x.g, 0, k);
	x.g[k - 1] = 1;
	while (len > 0) {
		size_t m0 = m, flen0 = len, glen0 = glen;
		uint64_t gint0 = gint;
		std::memcpy(x.fsaved, x.f, len);
		std::memcpy(x.gsaved, x.g, glen);
		next(x.f, len, inbase, outbase, step, d + m);
		m += (size_t)step;
		gint = gint * power(outbase, step) + (glen > 0 ?
		    mulfraction(x.g, glen, inbase, power(outbase, step)) : 0);
		glen = trimmed(x.g, glen);
		if (!readback(x, len, glen, gint, inbase, inputeven))
			continue;
		if (m <= least)
			return m;
		m = m0;
		len = flen0;
		glen = glen0;
		gint = gint0;
		std::memcpy(x.f, x.fsaved, len);
		std::memcpy(x.g, x.gsaved, glen);
		do {
			next(x.f, len, inbase, outbase, 1, d + m);
			m++;
			gint = gint * (uint64_t)outbase + (glen > 0 ?
			    mulfraction(x.g, glen, inbase, (uint32_t)outbase) : 0);
			glen = trimmed(x.g, glen);
		} while (m < least || !readback(x, len, glen, gint, inbase,
		    inputeven));
		return m;
	}
	return m;
}

/*
 * A value that has not ended by stop digits may end further on, by the
 * most digits that a fraction of k input digits takes if it ends at all
 * (endsby()): then every digit is written, and exact set; otherwise
 * there are stop digits, and up says how what is left after them rounds.
 * Returns how many.
 */
static size_t
endslater(struct fracwork &x, size_t len, size_t k, int inbase, int outbase,
    size_t stop, unsigned char *d, int &up, int &exact)
{
	size_t end = endsby(k, inbase, outbase);

	up = half(x.f, len, inbase, end > stop ? x.s : nullptr);
	size_t m = digitsupto(x.f, len, inbase, outbase, stop, end, d);
	exact = len == 0;
	if (!exact)
		return stop;
	up = 0;
	return m;
}

size_t
fracdigits(struct fracwork &x, const unsigned char *digits, size_t k,
    int inbase, int outbase, int places, int inputeven, unsigned char *d,
    int &up, int &exact)
{
	const size_t least = (size_t)layout(outbase).ndigits;
	size_t len = trimmed(digits, k);

	std::memcpy(x.f, digits, len);
	up = 0;
	if (places >= 0)
		return fixedplaces(x, len, inbase, outbase, (size_t)places, d,
		    up, exact);
	size_t m = mayneedmore(k, inbase, outbase) ? fewest(x, len, k, inbase,
	    outbase, inputeven, least, d) : 0;
	/* Up to the count that reads back, unless the value ends first. */
	size_t stop = m > least ? m : least;
	m = digitsupto(x.f, len, inbase, outbase, m, stop, d);
	exact = len == 0;
	if (exact)
		return m;
	return endslater(x, len, k, inbase, outbase, stop, d, up, exact);
}

void
fracbits(struct fracwork &x, const unsigned char *d, size_t count, int base,
    uint64_t &hi, uint64_t &lo, int &sticky)
{
	const int step = steps[2];
	unsigned char bits[128 + 32];
	size_t len = trimmed(d, count);

	std::memcpy(x.f, d, len);
	for (int m = 0; m < 128; m += step)
		next(x.f, len, base, 2, step, bits + m);
	hi = lo = 0;
	for (int i = 0; i < 64; i++) {
		hi = hi << 1 | bits[i];
		lo = lo << 1 | bits[64 + i];
	}
	/* The bits of the last chunk past 128 count as sticky too. */
	int more = 0;
	for (int i = 128; i < (128 + step - 1) / step * step; i++)
		more |= bits[i];
	sticky = len > 0 || more;
}
