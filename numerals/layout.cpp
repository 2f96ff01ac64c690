#include "numerals.h"

/*
 * The field that one output digit takes in a packed word: for each range
 * of output bases, its highest base, the field's width in bits, the factor
 * 2^bits that moves a word up one field, and the number of digits a word
 * holds.  Bases 5 to 8 take 9 digits of 3 bits, not 10.
 */
static const int layouts[][4] = {
	/* top base, bits, fieldradix, ndigits */
	{ 2,	1,	2,	32 },
	{ 4,	2,	4,	16 },
	{ 8,	3,	8,	9 },
	{ 16,	4,	16,	8 },
	{ 32,	5,	32,	6 },
	{ 64,	6,	64,	5 },
	{ 68,	7,	128,	4 },
};

/* The layout of an output base from 2 to 68. */
void
layout(int outbase, int &fieldradix, int &ndigits, int &bits)
{
	const size_t last = sizeof layouts / sizeof layouts[0] - 1;
	size_t i = 0;

	while (i < last && outbase > layouts[i][0])
		i++;
	bits = layouts[i][1];
	fieldradix = layouts[i][2];
	ndigits = layouts[i][3];
}
