/*
 * The core's way into JavaScript: one conversion at a time, of a numeral
 * that the caller puts into the input buffer, with every answer the page
 * and the module show put together as lines of text in the result
 * buffer.  Both buffers are static: the page and the module run one
 * conversion at a time, and read the result before the next.
 */

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/bytes.h"
#include "numerals/numerals.h"

/* A sign, 79 bytes and one more, which tells a longer numeral. */
static char input[NUMBUF + 1];

/*
 * The result, a line each: the status (0, or a reason's number and 1),
 * the index of the bad byte or -1, the reason's words, the exact digits,
 * the packed digits, why the words are missing (0, or a reason's number
 * and 1) and in words, and intout and fracout in hexadecimal, with nine
 * line breaks and the NUL.  A refused numeral has the first three lines
 * only.
 */
static char result[3 * INTSHOWN + 2 * REASONSHOWN + EXPANDED + UNPACKED +
    2 * 8 + 16];

extern "C" {

/* The layout of an output base, as bits << 8 | ndigits. */
int
r68layout(int base)
{
	struct layout l = layout(base);

	return l.bits << 8 | l.ndigits;
}

/* Where the numeral's bytes go, at most NUMBUF + 1 of them. */
char *
r68input(void)
{
	return input;
}

/*
 * Converts the len bytes in the input buffer (len counts all of the
 * numeral, whose first NUMBUF + 1 bytes are there) from inbase to
 * outbase, both from 2 to 68, rounding the exact value at places digits
 * (0 to MAXPLACES); returns the result's text.
 */
const char *
r68convert(int len, int inbase, int outbase, int places)
{
	struct layout l = layout(outbase);
	struct numeral n;
	size_t bad = 0;
	/* A numeral of more than 79 bytes after its sign is refused before
	 * any byte past the buffer would be looked at. */
	int st = numdigits(input, (size_t)len, inbase, 1, n, bad);
	int why = st == NUMBAD ? NOTDIGIT : st == NUMLONG ? TOOLONG :
	    n.count == 0 ? (len == 0 ? EMPTY : NODIGITS) : -1;
	char *p = result;

	p = putint(p, why + 1);
	*p++ = '\n';
	p = putint(p, why == NOTDIGIT ? (int)bad : -1);
	*p++ = '\n';
	if (why >= 0) {
		p = putreason(p, n, why, bad, inbase);
		*p = '\0';
		return result;
	}
	*p++ = '\n';
	p = expand(p, n, inbase, outbase, places);
	*p++ = '\n';
	uint32_t intout = 0, fracout = 0;
	int missing = n.sign == '-' ? NEGATIVE : n.sign == '+' ? SIGNED : -1;
	if (missing < 0 && pack(numsum(n, inbase), l, intout, fracout) != 0)
		missing = TOOLARGE;
	if (missing < 0)
		p = unpack(p, intout, fracout, l);
	*p++ = '\n';
	p = putint(p, missing + 1);
	*p++ = '\n';
	if (missing >= 0)
		p = putreason(p, n, missing, 0, outbase);
	*p++ = '\n';
	if (missing < 0) {
		p = puthex(p, intout);
		*p++ = '\n';
		p = puthex(p, fracout);
	}
	*p = '\0';
	return result;
}

}
