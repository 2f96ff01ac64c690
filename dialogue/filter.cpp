#include "dialogue.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "numerals/numerals.h"

/*
 * The line that reports a refused numeral: "radix68: ", the numeral cut
 * after 79 bytes with each byte in a form safe to show (at most BYTESHOWN
 * bytes each), "...", and the reason with ": " before it, at most 50
 * bytes, and the line break.
 */
enum { REFUSAL = 9 + (NUMBUF - 1) * BYTESHOWN + 3 + 50 + 1 };

static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

/* Why a numeral is refused. */
enum { EMPTY, TOOLONG, NOTDIGIT, TOOLARGE };

/*
 * Reports a refused numeral of len bytes, of which at most the first 79
 * are at hand, on standard error: the program's name, the numeral, and
 * why: for NOTDIGIT the byte at numeral[bad] that is no digit of base,
 * for TOOLARGE the output base.
 */
static void
refuse(const char *numeral, size_t len, int why, size_t bad, int base)
{
	char line[REFUSAL], *p = put(line, "radix68: ");
	size_t shown = len < NUMBUF - 1 ? len : NUMBUF - 1;

	for (size_t i = 0; i < shown; i++)
		p = putbyte(p, numeral[i]);
	if (len > shown)
		p = put(p, "...");
	switch (why) {
	case EMPTY:
		p = put(p, "an empty numeral");
		break;
	case TOOLONG:
		p = put(p, ": more than 79 characters");
		break;
	case NOTDIGIT:
		p = putbyte(put(p, ": '"), numeral[bad]);
		p = putint(put(p, "' is not a digit of base "), base);
		break;
	default:
		p = putint(put(p, ": integer part too large for base "), base);
		break;
	}
	*p++ = '\n';
	errline(line, (size_t)(p - line));
}

/*
 * Writes the line of a numeral's value, with what show asks for after the
 * digits; a value too large for a word is refused instead, and the result
 * is 1, otherwise 0.
 */
static int
answer(const char *numeral, size_t len, double value, int outbase,
    int fieldradix, int ndigits, int bits, int show)
{
	uint32_t intout = 0, fracout = 0;
	char *p;

	if (pack(value, outbase, fieldradix, ndigits, bits, intout,
	    fracout) != 0) {
		refuse(numeral, len, TOOLARGE, 0, outbase);
		return 1;
	}
	p = unpack(outroom(UNPACKED + 2 * 9 + 1), intout, fracout, ndigits,
	    bits);
	if (show == SHOWWORDS) {
		*p++ = ' ';
		p = puthex(p, intout);
		*p++ = ' ';
		p = puthex(p, fracout);
	}
	*p++ = '\n';
	outdone(p);
	if (show == SHOWFIELDS) {
		p = drawword(outroom(2 * DRAWN + 1), "intout", intout, ndigits,
		    bits, 1);
		p = drawword(p, "fracout", fracout, ndigits, bits, 0);
		*p++ = '\n';
		outdone(p);
	}
	return 0;
}

int
filter(int inbase, int outbase, int show, char *const *numerals, int count)
{
	int fieldradix, ndigits, bits, refused = 0, st;
	char numbuf[NUMBUF];
	const char *text;
	size_t len, bad;
	double value;

	layout(outbase, fieldradix, ndigits, bits);
	for (int i = 0; i < count; i++) {
		text = numerals[i];
		len = std::strlen(text);
		if (len == 0 || len > NUMBUF - 1)
			refuse(text, len, len == 0 ? EMPTY : TOOLONG, 0, 0);
		else if ((bad = numvalue(text, len, inbase, value)) < len)
			refuse(text, len, NOTDIGIT, bad, inbase);
		else {
			refused |= answer(text, len, value, outbase, fieldradix,
			    ndigits, bits, show);
			continue;
		}
		refused = 1;
	}
	if (count > 0)
		return refused;
	while ((st = takenum(inbase, numbuf, text, len, bad, value)) !=
	    CON_END) {
		if (st == CON_OK)
			refused |= answer(text, len, value, outbase, fieldradix,
			    ndigits, bits, show);
		else {
			refuse(text, len, st == CON_LONG ? TOOLONG : NOTDIGIT,
			    bad, inbase);
			refused = 1;
		}
	}
	return refused;
}
