#ifndef MARKS_H
#define MARKS_H

#include <cstdint>

#include "numerals/answer/answer.h"

/*
 * The settings of a request as JavaScript passes them to the module: a
 * number, a double as every JavaScript number is.  A whole number is the
 * setting itself, held at the ends of 64 bits past them, where every
 * range has long been left; NaN, and a number with a fraction, is no
 * whole number; and the two infinities, which the module never passes
 * for a number, are its marks of a setting left out and of grouping by
 * the base (answer.h's UNSET and AUTOGROUP).
 */
const double JSUNSET = -1.0 / 0.0, JSAUTOGROUP = 1.0 / 0.0;

/* 2^63, the first whole number past int64_t, exactly a double. */
const double PAST64 = 9223372036854775808.0;

/* A setting as the core takes it. */
inline int64_t
widen(double v)
{
	if (v == JSUNSET)
		return UNSET;
	if (v == JSAUTOGROUP)
		return AUTOGROUP;
	if (v != v)
		return NOTNUMBER;	/* NaN */
	/* Past 64 bits either way: held at the ends, clear of the marks. */
	if (v >= PAST64)
		return INT64_MAX;
	if (v < -PAST64)
		return AUTOGROUP + 1;
	/* -2^63 <= v < 2^63, where the cast is defined: a fraction is
	 * cut off, and so no whole number. */
	const int64_t w = (int64_t)v;
	if ((double)w != v)
		return NOTNUMBER;
	return w <= AUTOGROUP ? AUTOGROUP + 1 : w;
}

#endif
