#include "numerals.h"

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

char *
drawlayout(char *p, const struct layout &l)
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
 * Draws a packed word in two lines at p.  The first holds the word's name
 * and its 32 bits as 0 and 1, most significant first, one group for each
 * digit field and one for the bits that no field uses, with a space
 * between groups: the unused bits are the top ones when sparetop is set,
 * as in intout, and the bottom ones otherwise, as in fracout.  The second
 * line has, under the last bit of each field, the digit that the field
 * holds.  Returns where the lines end, at most DRAWN bytes on.
 */
char *
drawword(char *p, const char *name, uint32_t word, const struct layout &l,
    int sparetop)
{
	const int ndigits = l.ndigits, bits = l.bits;
	/* The second line, put together beside the first. */
	char under[DRAWN / 2], *u = label(under, name, " digits");
	int spare = 32 - ndigits * bits, bit = 32;
	int blanks = 0;		/* blanks owed under the second line */

	p = label(p, name, " bits");
	/* The groups from the top: the unused bits first or last. */
	for (int g = 0; g < ndigits + 2; g++) {
		int field = g > 0 && g <= ndigits;
		int width = field ? bits :
		    (g == 0) == (sparetop != 0) ? spare : 0;
		if (width == 0)
			continue;
		if (bit < 32) {
			*p++ = ' ';
			blanks++;
		}
		for (int i = 0; i < width; i++)
			*p++ = (char)('0' + (word >> --bit & 1));
		if (!field) {
			blanks += width;
			continue;
		}
		/* Only a digit puts the blanks before it: none trail. */
		u = repeat(u, ' ', blanks + width - 1);
		*u++ = digitchar((int)(word >> bit & ((1u << bits) - 1)));
		blanks = 0;
	}
	*p++ = '\n';
	*u++ = '\n';
	size_t n = (size_t)(u - under);
	std::memcpy(p, under, n);
	return p + n;
}
