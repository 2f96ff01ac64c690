#ifndef BINARY64_H
#define BINARY64_H

#include <cstdint>
#include <cstring>
#include <limits>

/*
 * The IEEE 754 double format, named once for the arithmetic that takes
 * doubles apart.  A double is a sign bit, an exponent field of EXPBITS
 * bits and a fraction field of FRACBITS bits.  A normal double, with an
 * exponent field E from 1 to EXPMAX - 1 and a fraction F, is
 *
 *	(HIDDEN + F) * 2^(E - LASTBIT),
 *
 * an integer significand of 53 bits times the worth of its last bit.
 */
static_assert(std::numeric_limits<double>::is_iec559 &&
    std::numeric_limits<double>::digits == 53,
    "doubles must be IEEE 754 binary64");

enum {
	FRACBITS = 52,
	DIGITS = FRACBITS + 1,		/* 53, the significand's bits */
	EXPBITS = 11,
	EXPMAX = (1 << EXPBITS) - 1,	/* the field of infinities and NaNs */
	BIAS = 1023,			/* the field of 1.0 */
	LASTBIT = BIAS + FRACBITS,	/* 1075: E - LASTBIT is the last bit's */
	/*
	 * The reader's sums round first to the 64-bit significand of the
	 * IEEE 754 double-extended format, which is also the width of the
	 * integers they are worked in, then to the 53 bits of a double:
	 * 11 bits more, then 11 bits cut.
	 */
	WIDE = 64,
	EXTRA = WIDE - DIGITS
};

const uint64_t FRACTION = ((uint64_t)1 << FRACBITS) - 1;
const uint64_t HIDDEN = (uint64_t)1 << FRACBITS;

inline uint64_t
bitsof(double x)
{
	uint64_t u;

	std::memcpy(&u, &x, sizeof u);
	return u;
}

inline double
frombits(uint64_t u)
{
	double x;

	std::memcpy(&x, &u, sizeof x);
	return x;
}

/* The exponent field of a double's bits. */
inline int
expfield(uint64_t u)
{
	return (int)(u >> FRACBITS & EXPMAX);
}

/*
 * A positive normal double as m * 2^e, m its integer significand, from
 * 2^52 up to 2^53.  Zero and subnormals have no such form.
 */
inline void
decode(double x, uint64_t &m, int &e)
{
	uint64_t u = bitsof(x);

	m = (u & FRACTION) | HIDDEN;
	e = expfield(u) - LASTBIT;
}

/*
 * The double m * 2^e for an integer m from 2^52 up to 2^53, with e such
 * that it is a normal double: the inverse of decode().
 */
inline double
encode(uint64_t m, int e)
{
	return frombits((uint64_t)(e + LASTBIT) << FRACBITS | (m & FRACTION));
}

/*
 * The first 64 bits after the point of a double f from 0 up to 1, that
 * is f * 2^64 rounded down, in g, and in lost 1 if any bits below them
 * are not 0.  f = m * 2^e below 1, with m below 2^DIGITS, has
 * e + DIGITS <= 0, so they are m moved up by e + WIDE <= WIDE - DIGITS
 * places, which keeps it within WIDE bits, or down.  Returns the number of
 * low bits of g that are 0 with nothing below them: all 64 for 0.
 */

inline int
firstbits(double f, uint64_t &g, uint64_t &lost)
{
	uint64_t m;
	int e;

	g = lost = 0;
	if (f == 0)
		return WIDE;
	decode(f, m, e);
	int shift = e + WIDE;
	if (shift >= 0) {
		g = m << shift;
		return shift;
	}
	if (shift > -WIDE) {
		g = m >> -shift;
		lost = m << (WIDE + shift) != 0;
	} else
		lost = 1;
	return 0;
}

/* 2^e, for e from 1 - BIAS up to BIAS: a normal power of two. */
inline double
pow2(int e)
{
	return frombits((uint64_t)(e + BIAS) << FRACBITS);
}

#endif
