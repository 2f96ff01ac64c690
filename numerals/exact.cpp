#include "exact.h"

#include <cmath>
#include <cstdint>

/*
 * Splits a positive double into m * 2^e with m an integer whose top bit is
 * bit 63.  frexp and ldexp only move the exponent, so this is exact.
 */
static void
split(double x, uint64_t &m, int &e)
{
	int ex;
	double fr = std::frexp(x, &ex);

	m = (uint64_t)std::ldexp(fr, 64);
	e = ex - 64;
}

/* Rounds m + rest / 2^64 to an integer, to nearest with ties to even. */
static uint64_t
roundhalf(uint64_t m, uint64_t rest, int sticky, int &carry)
{
	const uint64_t half = (uint64_t)1 << 63;
	uint64_t r = m;

	if (rest > half || (rest == half && (sticky || (m & 1))))
		r++;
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
	 * place has 53 significant bits and d at most 7, so the product is
	 * exact in 64 bits once place is moved down by 7.
	 */
	a = (a >> 7) * (uint64_t)d;
	ea += 7;
	while (!(a >> 63)) {
		a <<= 1;
		ea--;
	}
	if (sum == 0) {
		b = 0;
		eb = ea;
	} else
		split(sum, b, eb);
	if (eb > ea || (eb == ea && b > a)) {
		uint64_t t = a;
		a = b;
		b = t;
		k = ea;
		ea = eb;
		eb = k;
	}
	k = ea - eb;
	hi = a;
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
	if (hi < add) {
		/* A carry out of bit 63: move everything down one place. */
		sticky |= (int)(lo & 1);
		lo = (lo >> 1) | (hi << 63);
		hi = (hi >> 1) | ((uint64_t)1 << 63);
		ea++;
	}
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
	return std::ldexp((double)hi, ea + 11);
}

/*
 * The rounded quotient is never below the true one's floor and at most
 * half a unit above the true quotient, so its truncation is the floor or
 * one more.  The sign of the remainder f - q * place, which fma finds
 * exactly, tells which.
 */
int
floordiv(double f, double place)
{
	double q = std::trunc(f / place);

	if (std::fma(-q, place, f) < 0)
		q -= 1;
	return (int)q;
}
