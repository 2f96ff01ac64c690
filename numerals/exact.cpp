#include "exact.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559 &&
    std::numeric_limits<double>::digits == 53,
    "doubles must be IEEE 754 binary64");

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
 * bit 63, straight from its bits: this is exact, and the reader calls it
 * for every digit.
 */
static void
split(double x, uint64_t &m, int &e)
{
	uint64_t u;
	int biased;

	std::memcpy(&u, &x, sizeof u);
	biased = (int)(u >> 52 & 0x7FF);
	m = u & (((uint64_t)1 << 52) - 1);
	if (biased != 0) {
		m = (m | (uint64_t)1 << 52) << 11;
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
	uint64_t u;
	double x;

	if (m >> 53) {
		m >>= 1;
		e++;
	}
	if (e + 1075 < 1 || e + 1075 > 2046)
		return std::ldexp((double)m, e);	/* beyond the normal range */
	u = (uint64_t)(e + 1075) << 52 | (m & (((uint64_t)1 << 52) - 1));
	std::memcpy(&x, &u, sizeof x);
	return x;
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
addprod(int d, double place, double sum)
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
 * The rounded quotient is never below the true one's floor and at most
 * half a unit above the true quotient, so its truncation is the floor or
 * one more.  The sign of the remainder f - q * place, which fma rounds
 * only once and so never turns, tells which.  For the floor the remainder
 * is exact: for q of 1 or more f is at least place, so f and q * place are
 * both whole multiples of the last bit of place, and the remainder is
 * below place, so it fits a double; for q of 0 it is f itself.
 */
int
floordiv(double f, double place, double &rest)
{
	double q = std::trunc(f / place);

	rest = std::fma(-q, place, f);
	if (rest < 0) {
		q -= 1;
		rest = std::fma(-q, place, f);
	}
	return (int)q;
}
