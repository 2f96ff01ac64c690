#ifndef CONSOLE_BYTES_H
#define CONSOLE_BYTES_H

#include <cstdint>
#include <cstring>

/*
 * White space, eight bytes at a time as one 64-bit word with the first
 * byte lowest, whatever the machine's own order, and the bits of a word
 * counted: for scanning text quickly, and for the arithmetic.
 */

const uint64_t ONES = 0x0101010101010101;

/* Space, or one of tab, line feed, vertical tab, form feed, return. */
inline int
white(int c)
{
	return c == ' ' || (unsigned int)(c - '\t') <= '\r' - '\t';
}

/* The eight bytes at p, the first lowest. */
inline uint64_t
load8(const void *p)
{
	uint64_t w;

	std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	w = __builtin_bswap64(w);
#endif
	return w;
}

/*
 * Marks the bytes of w that are below 33, as white space is, with their
 * top bit: taking 33 from each byte borrows from its top bit exactly for
 * a byte below 33, since one of 128 or more has that bit set already.  A
 * borrow only ever runs up from a byte that is below 33 itself, so marks
 * above the lowest may be wrong but the lowest is right.
 */
inline uint64_t
below33(uint64_t w)
{
	return (w - 33 * ONES) & ~w & 128 * ONES;
}

/* The number of zero bits above the highest set bit of x, which is not 0. */
inline int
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

/* The number of zero bits below the lowest set bit of x, which is not 0. */
inline int
trailingzeros(uint64_t x)
{
#if defined(__GNUC__)
	return __builtin_ctzll(x);
#else
	int n = 0;

	while (!(x & 1)) {
		x >>= 1;
		n++;
	}
	return n;
#endif
}

/* Which of eight bytes the lowest mark is on, for marks that are not 0. */
inline size_t
firstmark(uint64_t marks)
{
	return (size_t)trailingzeros(marks) / 8;
}

#endif
