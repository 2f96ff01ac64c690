#ifndef READVALUE_H
#define READVALUE_H

#include "numerals/packed/packed.h"
#include "numerals/read/read.h"

/*
 * The dialogue's numeral, read and added up: readdigits() without a sign,
 * then doublevalue().  Sets value only when it returns NUMOK.
 */
inline int
readvalue(const char *text, size_t len, int inbase, double &value,
    size_t &bad)
{
	numeral n;
	int st = readdigits(text, len, inbase, 0, n, bad);

	if (st == NUMOK)
		value = doublevalue(n);
	return st;
}

#endif
