#include "numerals.h"

#include <cstring>

/* The columns before a word's bits: the longer name, "fracout", and two. */
enum { LABEL = 9 };

/* Puts n copies of c at p; returns where they end. */
static char *
repeat(char *p, char c, int n)
{
	while (n-- > 0)
		*p++ = c;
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
drawword(char *p, const char *name, uint32_t word, int ndigits, int bits,
    int sparetop)
{
	/* The second line, put together beside the first. */
	char under[DRAWN / 2], *u = repeat(under, ' ', LABEL);
	int spare = 32 - ndigits * bits, bit = 32;
	int blanks = 0;		/* blanks owed under the second line */
	size_t n = std::strlen(name);

	std::memcpy(p, name, n);
	p = repeat(p + n, ' ', LABEL - (int)n);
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
	n = (size_t)(u - under);
	std::memcpy(p, under, n);
	return p + n;
}
