#include "numerals.h"

#include "exact.h"
#include "scan.h"

/*
 * The reader: a numeral given whole is scanned (scan.h), and then
 * addup() adds its digits up.
 */

int
readdigits(const char *text, size_t len, int inbase, int signs, numeral &n,
    size_t &bad)
{
	size_t s = signlen(text, len, signs), count;

	n.text = text;
	n.len = len;
	n.sign = s ? text[0] : 0;
	if (len - s > NUMBUF - 1)
		return NUMLONG;
	if (scanword(text + s, len - s, 1, inbase, n.digits, count, n.point,
	    bad) == SCANBAD) {
		bad += s;
		return NUMBAD;
	}
	/* The scan stops at white space, which is no digit either. */
	if (count < len - s) {
		bad = s + count;
		return NUMBAD;
	}
	n.count = count;
	return NUMOK;
}

double
doublevalue(const numeral &n, int inbase)
{
	return addup(n.digits, n.point, n.count, inbase);
}

int
readvalue(const char *text, size_t len, int inbase, double &value,
    size_t &bad)
{
	numeral n;
	int st = readdigits(text, len, inbase, 0, n, bad);

	if (st == NUMOK)
		value = doublevalue(n, inbase);
	return st;
}

