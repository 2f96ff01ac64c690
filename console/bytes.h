#ifndef CONSOLE_BYTES_H
#define CONSOLE_BYTES_H

#include <cstdint>
#include <cstring>

/*
 * White space, and eight bytes at a time, as one 64-bit word with the
 * first byte lowest, whatever the machine's own order: for scanning text
 * quickly.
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

/* Which of eight bytes the lowest mark is on, for marks that are not 0. */
inline size_t
firstmark(uint64_t marks)
{
#if defined(__GNUC__)
	return (size_t)__builtin_ctzll(marks) / 8;
#else
	size_t i = 0;

	while (!(marks & 128)) {
		marks >>= 8;
		i++;
	}
	return i;
#endif
}

#endif
