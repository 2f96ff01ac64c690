#include "numerals.h"

#include "console/console.h"

/*
 * Writes a word in hexadecimal, most significant nibble first, as four
 * groups of two digits each led by a space, then ends the line.  The word
 * is shifted out in place and left 0.
 */
void
dumpword(uint32_t &word)
{
	static const char hex[] = "0123456789ABCDEF";
	char line[13], *p = line;

	for (int i = 0; i < 8; i++) {
		if (i % 2 == 0)
			*p++ = ' ';
		*p++ = hex[word >> 28];
		word <<= 4;
	}
	*p++ = '\n';
	outmem(line, (size_t)(p - line));
}
