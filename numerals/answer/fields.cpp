#include "answer.h"

#include <cstring>

#include "bytes/bytes.h"

/*
 * The columns before a word's bits and digits: the longest label,
 * "fracout digits", and one.
 */
enum { LABEL = 15 };

/* Puts n copies of c at p; returns where they end. */
static char *
repeat(char *p, char c, int n)
{
	while (n-- > 0)
		*p++ = c;
	return p;
}

/* Puts s and then v in decimal at p; returns where they end. */
static char *
putnum(char *p, const char *s, int v)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return putint(p + n, v);
}

/* Puts the label name + what at p, padded to LABEL columns. */
static char *
label(char *p, const char *name, const char *what)
{
	size_t n = std::strlen(name), w = std::strlen(what);

	std::memcpy(p, name, n);
	std::memcpy(p + n, what, w);
	return repeat(p + n + w, ' ', LABEL - (int)(n + w));
}

/* The longest line, with the most digits of every number in it. */
static_assert(sizeof "base 68: 32 fields of 1 bits, 32 bits unused\n" - 1
    <= LAYOUTSHOWN, "room for the line of every layout");

char *
drawlayout(char *p, const struct wordlayout &l)
{
	const int bits = l.bits;
	int spare = 32 - l.ndigits * bits;

	p = putnum(p, "base ", l.base);
	p = putnum(p, ": ", l.ndigits);
	p = putnum(p, " fields of ", bits);
	std::memcpy(p, bits == 1 ? " bit" : " bits", 5);
	p += bits == 1 ? 4 : 5;
	if (spare == 0) {
		std::memcpy(p, ", none unused", 13);
		p += 13;
	} else {
		p = putnum(p, ", ", spare);
		std::memcpy(p, " bits unused", 12);
		p += 12;
	}
	*p++ = '\n';
	return p;
}

/*
 * Draws a packed word in two lines at p, from its fields.  The first
 * holds the word's name and its 32 bits as 0 and 1, most significant
 * first, a group for each field, with a space between groups.  The second
 * line has, under the last bit of each field that holds a digit, that
 * digit.  Returns where the lines end, at most DRAWN bytes on.
 */
/*
 * Each line: the label, 32 bits, a space between each two of at most
 * MAXFIELDS groups, and the line break.
 */
static_assert(LABEL + 32 + (MAXFIELDS - 1) + 1 <= DRAWN / 2,
    "room for both lines of a word");

char *
drawword(char *p, const char *name, const struct field *f, int n)
{
	/* The second line, put together beside the first. */
	char under[DRAWN / 2], *u = label(under, name, " digits");
	int blanks = 0;		/* blanks owed under the second line */

	p = label(p, name, " bits");
	for (int g = 0; g < n; g++) {
		if (g > 0) {
			*p++ = ' ';
			blanks++;
		}
		for (int bit = f[g].width; bit-- > 0;)
			*p++ = (char)('0' + (f[g].value >> bit & 1));
		if (!f[g].used) {
			blanks += f[g].width;
			continue;
		}
		/* Only a digit puts the blanks before it: none trail. */
		u = repeat(u, ' ', blanks + f[g].width - 1);
		*u++ = digitchar(f[g].value);
		blanks = 0;
	}
	*p++ = '\n';
	*u++ = '\n';
	size_t len = (size_t)(u - under);
	std::memcpy(p, under, len);
	return p + len;
}
