#include "bytes.h"
#include "internal.h"

/*
 * The scan for the end of a word, eight bytes at a time: numerals are
 * short, but a word may be many megabytes long, and the scan is most of
 * what reading one costs.
 */

/*
 * A byte below 33 is white space or one of the other control codes, which
 * the byte-by-byte test then tells apart.  Long words are passed over 32
 * bytes at a time, four scans of eight whose marks are looked at once.
 */
size_t
wordend(const char *in, size_t i, size_t len)
{
	while (i + 32 <= len && (below33(load8(in + i)) |
	    below33(load8(in + i + 8)) | below33(load8(in + i + 16)) |
	    below33(load8(in + i + 24))) == 0)
		i += 32;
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
