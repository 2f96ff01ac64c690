#include "exact.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "numerals.h"

static_assert(std::numeric_limits<double>::is_iec559 &&
    std::numeric_limits<double>::digits == 53,
    "doubles must be IEEE 754 binary64");

/* The fields of a double. */
static const uint64_t FRACTION = ((uint64_t)1 << 52) - 1;
static const uint64_t HIDDEN = (uint64_t)1 << 52;
static const uint64_t EXPONENT = (uint64_t)0x7FF << 52;

static uint64_t
bitsof(double x)
{
	uint64_t u;

	std::memcpy(&u, &x, sizeof u);
	return u;
}

static double
frombits(uint64_t u)
{
	double x;

	std::memcpy(&x, &u, sizeof x);
	return x;
}

/* 2^e, for e within the range of normal doubles. */
static double
pow2(int e)
{
	return frombits((uint64_t)(e + 1023) << 52);
}

/*
 * The place values of every base, worked out by the compiler, which
 * rounds each division once to a double whatever the target; the tests
 * compare them with the division chain run on the target itself.
 */
using placerow = std::array<double, NUMBUF>;

static constexpr std::array<placerow, MAXBASE + 1>
makeplaces(void)
{
	std::array<placerow, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		double p = 1;
		for (int k = 0; k < NUMBUF; k++) {
			t[b][k] = p;
			p = p / b;
		}
	}
	return t;
}

static constexpr std::array<placerow, MAXBASE + 1> places = makeplaces();

double
placevalue(int base, int k)
{
	return places[base][k];
}

/* The number of zero bits above the highest set bit of x, which is not 0. */
static int
leadingzeros(uint64_t x)
{
#if defined(__GNUC__)
	return __builtin_clzll(x);
#else
	int n = 0;

	while (!(x >> 63)) {
		x <<= 1;
		n++;
	}
	return n;
#endif
}

/*
 * Splits a positive double into m * 2^e with m an integer whose top bit is
 * bit 63, straight from its bits.
 */
static void
split(double x, uint64_t &m, int &e)
{
	uint64_t u = bitsof(x);
	int biased = (int)(u >> 52 & 0x7FF);

	m = u & FRACTION;
	if (biased != 0) {
		m = (m | HIDDEN) << 11;
		e = biased - 1075 - 11;
		return;
	}
	/* A subnormal has no hidden bit. */
	int z = leadingzeros(m);
	m <<= z;
	e = 1 - 1075 - z;
}

/* The double m * 2^e, for an integer m from 2^52 to 2^53. */
static double
join(uint64_t m, int e)
{
	if (m >> 53) {
		m >>= 1;
		e++;
	}
	if (e + 1075 < 1 || e + 1075 > 2046)
		return std::ldexp((double)m, e);	/* beyond the normal range */
	return frombits((uint64_t)(e + 1075) << 52 | (m & FRACTION));
}

/* Rounds m + rest / 2^64 to an integer, to nearest with ties to even. */
static uint64_t
roundhalf(uint64_t m, uint64_t rest, int sticky, int &carry)
{
	const uint64_t half = (uint64_t)1 << 63;
	/* Written without branches: which way it goes is a coin toss. */
	uint64_t r = m + (uint64_t)((rest > half) |
	    ((rest == half) & ((sticky != 0) | (int)(m & 1))));

	carry = r == 0;
	return r;
}

/*
 * The exact sum of two numbers a * 2^ea and b * 2^eb, both with bit 63 set
 * and a the larger, is a 128-bit integer (hi, lo) times 2^(ea - 64), plus
 * a sticky bit for any bits of b below that.  Rounding it to the 64 bits
 * of hi and then to the top 53 of those gives the result.
 */
double
addexact(int d, double place, double sum)
{
	uint64_t a, b, hi, lo = 0, add;
	int ea, eb, k, sticky = 0, carry;

	if (d == 0 || place == 0)
		return sum;
	split(place, a, ea);
	/*
	 * place has 53 significant bits and d, at most 67, has 7, so their
	 * product fits 64 bits exactly once place is moved down by 7 bits.
	 */
	a = (a >> 7) * (uint64_t)d;
	k = leadingzeros(a);
	a <<= k;
	ea += 7 - k;
	if (sum == 0) {
		b = 0;
		eb = ea;
	} else
		split(sum, b, eb);
	/* Let a be the larger, choosing without branches. */
	int swap = (eb > ea) | ((eb == ea) & (b > a));
	hi = swap ? b : a;
	b = swap ? a : b;
	k = swap ? eb - ea : ea - eb;
	ea = swap ? eb : ea;
	if (b == 0)
		add = 0;
	else if (k == 0)
		add = b;
	else if (k < 64) {
		add = b >> k;
		lo = b << (64 - k);
	} else if (k == 64) {
		add = 0;
		lo = b;
	} else if (k < 128) {
		add = 0;
		lo = b >> (k - 64);
		sticky = (b << (128 - k)) != 0;
	} else {
		add = 0;
		sticky = 1;
	}
	hi += add;
	/* A carry out of bit 63 moves everything down one place. */
	int c = hi < add;
	sticky |= c & (int)(lo & 1);
	lo = c ? (lo >> 1) | (hi << 63) : lo;
	hi = c ? (hi >> 1) | ((uint64_t)1 << 63) : hi;
	ea += c;
	hi = roundhalf(hi, lo, sticky, carry);
	if (carry) {
		hi = (uint64_t)1 << 63;
		ea++;
	}
	/*
	 * Now to 53 bits: the 11 bits below them decide, with no sticky bit.
	 * The result is at most 2^53, which a double holds exactly.
	 */
	hi = roundhalf(hi >> 11, hi << 53, 0, carry);
	return join(hi, ea + 11);
}

/*
 * Most sums are nowhere near a rounding boundary, and there a plain sum
 * t rounds as the two roundings do.  Which sums those are, the exact
 * residue x - t of the exact sum x tells:
 *
 * - hi is d * place rounded once (d * place has at most 60 bits, so even
 *   a 64-bit register holds it exactly), and lo is its rounding error,
 *   exactly: with ph the place value cut to its top 46 bits, d * ph and
 *   d * (place - ph) are exact products, d * ph - hi is exact because the
 *   two lie within a factor of 2, and what is left, d * place - hi, is a
 *   double.
 * - t is sum + hi rounded, and big - t is exact for the same reason.
 *   Adding small and lo rounds, but only by about 2^-51 of a unit in the
 *   last place of t, so rho is x - t to within that.
 *
 * Let gap be half the distance from t to its neighbour on rho's side
 * (below a power of two the doubles lie twice as close as above it).
 * Near t, rounding to 64 bits moves a number by at most 2^-11 of gap.
 *
 * - If |rho| is below gap by a margin of 2^-10 of it, x lies closer to t
 *   than to any other double, and so does x rounded to 64 bits: both
 *   roundings end at t.  t + rho * (1 + 2^-9) rounding back to t shows
 *   it, with gap taken on the right side: that sum rounds to t only if
 *   its second term is at most gap, or, rounded twice in a wider register,
 *   at most 2^-11 more.  So it is for d = 0, where x is sum itself.
 * - If |rho| is within 2^-12 of gap from gap, x lies so near the midpoint
 *   between t and that neighbour that rounding to 64 bits lands on the
 *   midpoint, which has 54 bits, and the midpoint rounds to whichever of
 *   the two is even.  Adding an integer to a sum with a fraction makes
 *   such ties often.
 *
 * settle() takes the rest.  Every step is rounded to a double where it is
 * not exact, so wider registers change nothing.
 */

/* Half the distance from t to its neighbour on rho's side. */
static double
halfgap(uint64_t tb, double rho)
{
	uint64_t side = rho < 0 ? tb - 1 : tb;

	return frombits((side & EXPONENT) - ((uint64_t)53 << 52));
}

/* Kept out of line, so that the short way itself is small enough to go
 * inline into the reader's loops. */
[[gnu::noinline, gnu::cold]] static double settle(int d, double place,
    double sum, double t, double rho);

/* sum + hi - t, for t the sum rounded, to within 2^-53 of it. */
static double
residue(double sum, double hi, double t)
{
	/*
	 * Non-negative doubles are ordered as their bits are, and choosing
	 * in integers keeps branches, which would often go the other way
	 * than foreseen, out of a loop the reader runs for every digit.
	 */
	uint64_t sb = bitsof(sum), hb = bitsof(hi);
	double big = frombits(sb > hb ? sb : hb);
	double small = frombits(sb > hb ? hb : sb);

	return dbl(big - t + small);
}

/*
 * t, if the residue rho shows it to be right.  A branch, not a choice by
 * arithmetic: foreseen rightly, it lets the next digit start from t at
 * once, where a computed choice would wait for rho.
 */
static double
settled(int d, double place, double sum, double t, double rho)
{
	if (dbl(t + rho * (1 + 0x1p-9)) == t)
		return t;
	/* A tie, which is common enough to be settled here. */
	uint64_t tb = bitsof(t);
	double gap = halfgap(tb, rho);
	if (std::fabs(std::fabs(rho) - gap) < gap * 0x1p-12 && t != 0)
		return frombits((tb & 1) == 0 ? tb : rho > 0 ? tb + 1 : tb - 1);
	return settle(d, place, sum, t, rho);
}

/* d * place rounded once, and in lo its rounding error, exactly. */
static double
product(int d, double place, double &lo)
{
	double dd = d;
	double hi = dbl(dd * place);
	double ph = frombits(bitsof(place) & ~(uint64_t)0x7F);

	lo = (dd * ph - hi) + dd * (place - ph);
	return hi;
}

double
addprod(int d, double place, double sum)
{
	double lo, hi = product(d, place, lo);
	double t = dbl(sum + hi);

	return settled(d, place, sum, t, dbl(residue(sum, hi, t) + lo));
}

/*
 * The sums near a boundary that are no tie.  If |rho| is above gap by a
 * margin of 2^-10 of it but below twice gap, t was the wrong one of the
 * two, and both roundings end at its neighbour.  What is left, x within a
 * few 2^-10 of the gap of a midpoint, takes the exact way, as does t = 0,
 * where there is no gap.
 */
static double
settle(int d, double place, double sum, double t, double rho)
{
	uint64_t tb = bitsof(t);
	double gap = halfgap(tb, rho), off = std::fabs(rho);

	if (t != 0 && off > gap * (1 + 0x1p-10) && off < 2 * gap)
		return frombits(rho > 0 ? tb + 1 : tb - 1);
	return addexact(d, place, sum);
}

/*
 * addprod for each digit, with what is known of the loops on top:
 *
 * - In the fraction, the sum is 0 until the first digit that is not, and
 *   from then on at least the place value before, which is more than base
 *   - 1 times the place value at hand, so it is never below the product:
 *   it is the big one of the two.
 * - In the integer part, while the weight is a whole number below 2^46,
 *   d * weight is exact, so lo is 0.  The sum is what the digits below,
 *   and the fraction, make, less than the weight and so, rounded, at most
 *   the weight: the product is the big one unless d is 0, and then the
 *   residue comes out 0 all the same.
 */
double
addup(const unsigned char *digits, size_t point, size_t len, int base)
{
	const double *place = places[base].data();
	double sum = 0, weight = 1, lo, hi, t;
	size_t i;

	for (i = point + 1; i < len; i++) {
		int d = digits[i];
		hi = product(d, place[i - point], lo);
		t = dbl(sum + hi);
		sum = settled(d, place[i - point], sum, t,
		    dbl(dbl(sum - t + hi) + lo));
	}
	for (i = point; i > 0 && weight < 0x1p46; i--, weight *= base) {
		int d = digits[i - 1];
		hi = d * weight;
		t = dbl(sum + hi);
		sum = settled(d, weight, sum, t, dbl(hi - t + sum));
	}
	for (; i > 0; i--, weight = dbl(base * weight))
		sum = addprod(digits[i - 1], weight, sum);
	return sum;
}

/*
 * floor(2^64 / d) + 1 for each base d.  For n below 2^32, n times that,
 * over 2^64 and rounded down, is floor(n / d): the product exceeds
 * n / d * 2^64 by less than n, which is less than the 2^64 / d that n / d
 * lacks of the next whole number.
 */
static constexpr std::array<uint64_t, MAXBASE + 1>
makereciprocals(void)
{
	std::array<uint64_t, MAXBASE + 1> t{};

	for (int d = MINBASE; d <= MAXBASE; d++)
		t[d] = UINT64_MAX / (uint64_t)d + 1;
	return t;
}

static constexpr std::array<uint64_t, MAXBASE + 1> reciprocals =
    makereciprocals();

/* n * m over 2^64, rounded down, worked out in parts that fit 64 bits. */
static uint32_t
tophalf(uint32_t n, uint64_t m)
{
	uint64_t lo = (uint64_t)n * (uint32_t)m;
	uint64_t hi = (uint64_t)n * (uint32_t)(m >> 32);

	return (uint32_t)((hi + (lo >> 32)) >> 32);
}

uint32_t
intdivide(uint32_t n, int outbase, int ndigits, int bits, uint32_t &word)
{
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
intfields(uint32_t n, int ndigits, int bits, uint32_t &word)
{
	int low = (ndigits - 1) * bits;

	word = n & ((1u << low) - 1);
	return n >> low;
}

/*
 * While what is left of the fraction is below the place value, the digit
 * is 0 and nothing is taken away.  From the first place value P that it
 * reaches on, it is a whole multiple of the last bit of P, 2^e: its own
 * last bit is no finer, since it is no smaller than P and both have 53
 * bits.  So is every place value after P, and what is left after each
 * digit, so the rest is done exactly in integers R at the scale 2^e of the
 * place value at hand, each below 2^61.
 *
 * Each digit is first estimated from R * 2^e * outbase^(j + 1), which is
 * what is left over the place value, to within 2^-42, since the place
 * value is 1/outbase^(j + 1) to within (j + 1) roundings; the estimate's
 * truncation is the floor or one off either way, and the sign of the
 * remainder and its size against the place value tell which.
 */
uint32_t
fracplaces(double f, int outbase, int ndigits, int bits)
{
	const double *place = places[outbase].data();
	double weight = outbase;	/* outbase^(j + 1), exact */
	uint32_t word = 0;
	int j = 0;

	while (j < ndigits && f < place[j + 1]) {
		j++;
		weight *= outbase;
	}
	if (j == ndigits)
		return 0;
	uint64_t u = bitsof(f);
	uint64_t r = (u & FRACTION) | HIDDEN;
	int e = (int)(u >> 52) - 1075;

	for (; j < ndigits; j++, weight *= outbase) {
		uint64_t pu = bitsof(place[j + 1]);
		int pe = (int)(pu >> 52) - 1075;
		int64_t m = (int64_t)((pu & FRACTION) | HIDDEN);
		r <<= e - pe;
		e = pe;
		int64_t q = (int64_t)((double)r * (weight * pow2(e)));
		int64_t rest = (int64_t)r - q * m;
		if (rest < 0) {
			q--;
			rest += m;
		} else if (rest >= m) {
			q++;
			rest -= m;
		}
		word |= (uint32_t)q << (32 - (j + 1) * bits);
		r = (uint64_t)rest;
	}
	return word;
}

/*
 * A power-of-two base's place values are exact, so its digits are the
 * fraction's own bits, from just after the point.
 */
uint32_t
fracfields(double f, int ndigits, int bits)
{
	uint64_t u = bitsof(f);
	int shift = (int)(u >> 52) - 1075 + 64;
	uint64_t top = 0;	/* the first 64 bits after the point */

	if (u >> 52 != 0) {	/* zero and subnormals are far below */
		uint64_t m = (u & FRACTION) | HIDDEN;
		if (shift >= 0)
			top = m << shift;
		else if (shift > -64)
			top = m >> -shift;
	}
	return (uint32_t)(top >> 32 & ~(uint64_t)0 << (32 - ndigits * bits));
}
