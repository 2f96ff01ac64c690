#ifndef DIVIDE_H
#define DIVIDE_H

#include <array>
#include <cstdint>

#include "numerals/base/layout.h"
#include "bytes/bytes.h"

/*
 * Division by a base, which both conversions do for every digit: the
 * packed one in 32-bit words and the exact one in 64-bit limbs.
 */

/* The b of a base 2^b, or 0 for a base that is no power of two. */
constexpr int
powerof2(int base)
{
	return (base & (base - 1)) == 0 ? highbit((uint64_t)base) : 0;
}

/*
 * Division by a base without a division: ceil(2^64 / d) for each base d.
 * UINT64_MAX / d is floor((2^64 - 1) / d), which is floor(2^64 / d)
 * unless d divides 2^64, and one more is the ceiling either way.  Write
 * it as (2^64 + c) / d with 0 <= c < d.  For n below 2^32, n times it
 * over 2^64 is n / d + n c / (d 2^64), and n c < 2^32 * 2^7 = 2^39 <
 * 2^64, so the second term is below 1 / d, which is never more than n / d
 * lacks of the next whole number: rounded down, it is floor(n / d).
 */
extern const std::array<uint64_t, MAXBASE + 1> reciprocals;

/* n * m over 2^64, rounded down, for n below 2^32: below 2^32. */
inline uint32_t
tophalf(uint32_t n, uint64_t m)
{
	return (uint32_t)mulhi(n, m);
}

/* floor(n / d) for n below 2^32 and a base d, from 2 to 68. */
inline uint32_t
quotient(uint32_t n, int d)
{
	return tophalf(n, reciprocals[d]);
}

#endif
