#include <cstdint>
#include <cstring>

#include "internal.h"

/*
 * The scan for the end of a word, eight bytes at a time: numerals are
 * short, but a word may be many megabytes long, and the scan is most of
 * what reading one costs.
 */

/*
 * Marks the eight bytes at p that are below 33, as white space is: taking
 * 33 from each byte borrows from its top bit exactly for a byte below 33,
 * since one of 128 or more has that bit set already.  A borrow only ever
 * runs up from a byte that is below 33 itself, so marks above the lowest
 * may be wrong but the lowest is right.  The bytes are put together first
 * byte lowest, whatever the machine's own order.
 */
static uint64_t
below33(const char *p)
{
	const uint64_t ones = 0x0101010101010101;
	uint64_t w;

	std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	w = __builtin_bswap64(w);
#endif
	return (w - 33 * ones) & ~w & 128 * ones;
}

/* Which of eight bytes the lowest mark is on. */
static size_t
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

/*
 * A byte below 33 is white space or one of the other control codes, which
 * the byte-by-byte test then tells apart.  Long words are passed over 32
 * bytes at a time, four scans of eight whose marks are looked at once.
 */
size_t
wordend(const char *in, size_t i, size_t len)
{
	while (i + 32 <= len && (below33(in + i) | below33(in + i + 8) |
	    below33(in + i + 16) | below33(in + i + 24)) == 0)
		i += 32;
	while (i + 8 <= len) {
		uint64_t marks = below33(in + i);
		if (marks == 0) {
			i += 8;
			continue;
		}
		i += firstmark(marks);
		if (white((unsigned char)in[i]))
			return i;
		i++;
	}
	while (i < len && !white((unsigned char)in[i]))
		i++;
	return i;
}
