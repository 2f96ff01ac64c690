#ifndef PACKED_H
#define PACKED_H

#include <cstddef>
#include <cstdint>

#include "numerals/base/numerals.h"

/*
 * The dialogue's packed conversion, through doubles: the value of a
 * numeral of at most 79 characters added up as the dialogue has it,
 * and its digits in a base packed into two 32-bit words.  The
 * arithmetic itself, whose rounding decides which digits appear, is
 * sums.h.
 */

/* The digits of a numeral of at most 79 characters added up into a
 * double (see sums.h). */
double	doublevalue(const struct numeral &n);

/*
 * The packed conversion.  pack() puts the digits of a value of 0 or more
 * into intout and fracout and returns 0, or returns 1 when the integer
 * part has more digits than a word holds; below 2^32 intout then holds
 * the leading quotient, and fracout is never touched.  unpack() puts the
 * digits of two packed words at p, the integer digits without leading
 * zeros, a point and every fraction digit, at most 32 + 1 + 32 bytes,
 * and returns where they end; it needs UNPACKED bytes of room, for it may
 * write past the end.  puthex() puts a word in eight upper-case
 * hexadecimal digits at p.
 */
enum { UNPACKED = 32 + 1 + 32 + 8 };
int	pack(double value, const struct wordlayout &l, uint32_t &intout,
	    uint32_t &fracout);
char	*unpack(char *p, uint32_t intout, uint32_t fracout,
	    const struct wordlayout &l);
char	*puthex(char *p, uint32_t w);

#endif
