#include "bytes/bytes.h"
#include "internal.h"

/*
 * The scan for the end of a word, eight bytes at a time: numerals are
 * short, but a word may be many megabytes long, and the scan is most of
 * what reading one costs.
 */

/*
 * Whether any of the 64 bytes at p is below 33: the least of them, in a
 * loop that a compiler can do 16 or 32 bytes at a time.
 */
static int
any33(const char *p)
{
	unsigned char least = 255;

	for (int j = 0; j < 64; j++) {
		unsigned char c = (unsigned char)p[j];
		least = c < least ? c : least;
	}
	return least < 33;
}

/*
 * A byte below 33 is white space or one of the other control codes, which
 * the byte-by-byte test then tells apart.  Long words are passed over 64
 * bytes at a time, then eight.
 */
size_t
wordend(const char *in, size_t i, size_t len)
{
	while (i + 64 <= len && !any33(in + i))
		i += 64;
	while (i + 8 <= len) {
		uint64_t marks = below33(load8(in + i));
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
