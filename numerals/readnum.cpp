#include "numerals.h"

#include "exact.h"
#include "console/console.h"

/*
 * Finds the first byte that is no digit of the input base: one above the
 * base's last digit, or one that passes that test but is no digit at all
 * (a sign, a second point, the codes between 9 and A, a byte of 128 or
 * more, a NUL).  The first point is the only other byte allowed.  Returns
 * its index, or len if every byte is good.
 */
static size_t
baddigit(const char *numbuf, size_t len, char lastin)
{
	int seenpoint = 0;

	for (size_t i = 0; i < len; i++) {
		signed char c = (signed char)numbuf[i];
		if (c == '.' && !seenpoint) {
			seenpoint = 1;
			continue;
		}
		if (c > (signed char)lastin || digitvalue(c) < 0)
			return i;
	}
	return len;
}

/*
 * Names a byte of the numeral in a message.  Printable ASCII stands for
 * itself; any other byte is written as \x and two hexadecimal digits, so
 * that no control code reaches the terminal and the output stays ASCII.
 */
static void
putbyte(char c)
{
	static const char hex[] = "0123456789ABCDEF";
	unsigned char u = (unsigned char)c;

	if (u >= ' ' && u <= '~') {
		outch(u);
		return;
	}
	outstr("\\x");
	outch(hex[u >> 4]);
	outch(hex[u & 15]);
}

/*
 * Reads a numeral of len bytes in the input base.  A byte that is no digit
 * of the base is named in a message and the result is 1.0, the rejection
 * value.  Otherwise the fraction is added up first, from its first digit
 * on, then the integer part from its units digit up; each addition rounds
 * as addprod says, and that order and rounding fix the last bit.  Each
 * weight is the one before times the base, rounded once to a double.
 */
double
readnum(const char *numbuf, size_t len, int inbase, char lastin)
{
	size_t bad = baddigit(numbuf, len, lastin);
	size_t point = 0;
	double sum = 0, weight;

	if (bad < len) {
		outstr("'digit' ");
		putbyte(numbuf[bad]);
		outstr(" too big for base ");
		outint(inbase);
		outch('\n');
		return 1.0;
	}
	while (point < len && numbuf[point] != '.')
		point++;
	for (size_t i = point + 1, k = 1; i < len; i++, k++)
		sum = addprod(digitvalue(numbuf[i]), placevalue(inbase, (int)k),
		    sum);
	weight = 1;
	for (size_t i = point; i-- > 0;) {
		sum = addprod(digitvalue(numbuf[i]), weight, sum);
		weight = dbl(inbase * weight);
	}
	return sum;
}
