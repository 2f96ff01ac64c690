#include "numerals.h"

#include "exact.h"
#include "console/console.h"

/*
 * Finds the first byte that is no digit of the input base: one above the
 * base's last digit, or one that passes that test but is no digit at all
 * (a sign, a second point, the codes between 9 and A, a byte of 128 or
 * more, a NUL).  The first point is the only other byte allowed.  Puts
 * each digit's value into digits and sets point to the first point, or to
 * len if there is none.  Returns the bad byte's index, or len if every
 * byte is good.
 *
 * Values rise with the codes of the digit characters, and the bytes from
 * z up have values above every base, so a byte is above the last digit
 * exactly when its value is above the last digit's.
 */
static size_t
baddigit(const char *numbuf, size_t len, char lastin, unsigned char *digits,
    size_t &point)
{
	unsigned int limit = (unsigned int)digitvalue(lastin) + 1;

	point = len;
	for (size_t i = 0; i < len; i++) {
		int v = digitvalue(numbuf[i]);
		digits[i] = (unsigned char)v;
		if ((unsigned int)v < limit)
			continue;
		if (numbuf[i] == '.' && point == len)
			point = i;
		else
			return i;
	}
	return len;
}

/*
 * Adds up a numeral of len bytes, at most 79, in the input base, and
 * returns len; or returns the index of the first byte that is no digit of
 * the base, and value is not set.
 */
size_t
numvalue(const char *numbuf, size_t len, int inbase, char lastin,
    double &value)
{
	unsigned char digits[NUMBUF];
	size_t point;
	size_t bad = baddigit(numbuf, len, lastin, digits, point);

	if (bad == len)
		value = addup(digits, point, len, inbase);
	return bad;
}

/*
 * Reads a numeral for the dialogue: a byte that is no digit of the base is
 * named in a message and the result is 1; otherwise it is 0, with the
 * numeral's value in value.
 */
int
readnum(const char *numbuf, size_t len, int inbase, char lastin,
    double &value)
{
	size_t bad = numvalue(numbuf, len, inbase, lastin, value);

	if (bad == len)
		return 0;
	outstr("'digit' ");
	outdone(putbyte(outroom(BYTESHOWN), numbuf[bad]));
	outstr(" too big for base ");
	outint(inbase);
	outch('\n');
	return 1;
}
