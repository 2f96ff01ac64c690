#include "internal.h"

#include <climits>

#include "console/console.h"

/*
 * A base answer: an optional sign and the decimal digits after it, taken a
 * byte at a time, so that the read stops before the first byte that is no
 * digit, which stays in the input for the next answer ("0x10" is 0, then
 * "x10").  Bases have a history of their own at a terminal.
 */
int
readbase(int &base)
{
	long long v = 0;
	int c, neg = 0, any = 0;

	if (!beginanswer(ANSBYTES))
		return CON_END;
	c = peekbyte();
	if (c == '+' || c == '-') {
		neg = c == '-';
		takebyte();
	}
	while ((c = peekbyte()) >= '0' && c <= '9') {
		if (v <= INT_MAX)
			v = v * 10 + (c - '0');
		any = 1;
		takebyte();
	}
	if (!any)
		skipword();
	endanswer();
	if (!any)
		return CON_BAD;
	if (neg)
		base = v > INT_MAX ? INT_MIN : (int)-v;
	else
		base = v > INT_MAX ? INT_MAX : (int)v;
	return CON_OK;
}
