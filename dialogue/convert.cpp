#include "internal.h"

#include "bytes/bytes.h"
#include "console/console.h"

/*
 * The conversions of the dialogue, written to the console: a digit, a
 * value with its packed words, and a word in hexadecimal.
 */

int
putdigit(int value, int base)
{
	if (value > base - 1)
		return 1;
	if (value >= 0)
		outch(digitchar(value));
	return 0;
}

void
convert(double value, const struct wordlayout &l, uint32_t &intout,
    uint32_t &fracout)
{
	if (pack(value, l, intout, fracout) != 0) {
		outstr("Number entered too large!\n");
		return;
	}
	char *p = unpack(outroom(UNPACKED + 1), intout, fracout, l);
	*p++ = '\n';
	outdone(p);
}

/*
 * The word is shifted out in place, a byte at a time, most significant
 * first, and left 0.
 */
void
dumpword(uint32_t &word)
{
	/* Four groups of a space and two digits, and the line break. */
	char *p = outroom(4 * 3 + 1);

	for (int i = 0; i < 4; i++, word <<= 8) {
		*p++ = ' ';
		p = puthexbyte(p, (unsigned char)(word >> 24));
	}
	*p++ = '\n';
	outdone(p);
}
