#ifndef MARKS_H
#define MARKS_H

#include <cstdint>

#include "numerals/answer/answer.h"

/*
 * The settings of a request as JavaScript passes them to the module, in
 * 32 bits: a number, or one of three marks at the bottom of the range,
 * which stand for the core's own marks (answer.h), NOTNUMBER, UNSET and
 * AUTOGROUP.  Every other number is the setting itself.
 */
const int32_t JSNOTNUMBER = INT32_MIN, JSUNSET = INT32_MIN + 1,
    JSAUTOGROUP = INT32_MIN + 2;

/* A setting as the core takes it. */
inline int64_t
widen(int32_t v)
{
	return v == JSNOTNUMBER ? NOTNUMBER : v == JSUNSET ? UNSET :
	    v == JSAUTOGROUP ? AUTOGROUP : v;
}

#endif
