#include "numerals.h"

/*
 * The field that one output digit takes in a packed word: for each range
 * of output bases, its highest base, the field's width in bits and the
 * number of digits a word holds.  Bases 5 to 8 take 9 digits of 3 bits,
 * not 10.
 */
static const int layouts[][3] = {
	/* top base, bits, ndigits */
	{ 2,	1,	32 },
	{ 4,	2,	16 },
	{ 8,	3,	9 },
	{ 16,	4,	8 },
	{ 32,	5,	6 },
	{ 64,	6,	5 },
	{ 68,	7,	4 },
};

/* The layout of an output base from 2 to 68. */
struct wordlayout
layout(int outbase)
{
	const size_t last = sizeof layouts / sizeof layouts[0] - 1;
	size_t i = 0;

	while (i < last && outbase > layouts[i][0])
		i++;
	return { outbase, layouts[i][1], layouts[i][2] };
}
