#ifndef SUMS_H
#define SUMS_H

#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>

#include "numerals/base/divide.h"
#include "numerals/base/numerals.h"
#include "bytes/bytes.h"

/*
 * The arithmetic whose rounding decides which digits appear: the reader's
 * sums (sums.cpp) and the conversion's digits (digits.cpp), over the place
 * values of every base (places.cpp).  Every step is exact, or rounds
 * exactly as stated, on every platform: whatever the width of its long
 * double, and whether or not it keeps doubles in wider registers (x87).
 * Declared apart from packed.h for the tests.
 */

/*
 * Rounds an intermediate result to a double.  Where the platform keeps
 * double expressions in wider registers (x87 floating point, where
 * FLT_EVAL_METHOD is 2), only a store to memory rounds them; elsewhere
 * every operation already rounds to a double, and this costs nothing.
 */
inline double
dbl(double x)
{
#if FLT_EVAL_METHOD != 0
	volatile double stored = x;
	return stored;
#else
	return x;
#endif
}

/*
 * The place value of digit k after the point, 1/base^k, as the division
 * chain forms it: 1, then each one divided by the base and rounded once
 * to a double.  For bases 2 to 68 and k from 0 to 79: places[base][k].
 */
typedef std::array<double, NUMBUF> placerow;
extern const std::array<placerow, MAXBASE + 1> places;

/*
 * d * place + sum for a digit d from 0 to 67 and doubles place > 0 and
 * sum >= 0 of the reader's range (from 2^-481 to 2^481, or a sum of 0):
 * the exact result rounded to a 64-bit significand, then to a double,
 * both times to nearest with ties to even.  addprod takes a short way
 * where that is proven to give the same double, and addexact otherwise;
 * addexact works in integers throughout.
 */
double	addprod(int d, double place, double sum);
/*
 * a * b + c as sums.cpp computes it: the product rounded to a double, then
 * the sum, never the two fused into one rounding.
 */
double	unfused(double a, double b, double c);
double	addexact(int d, double place, double sum);

/*
 * The value of a numeral from the values of its digits, the point at
 * digits[point] (point is len if there is none).  The fraction is added up
 * first, from its first digit on, then the integer part from its units
 * digit up, each addition as addprod has it; that order and rounding fix
 * the last bit.  Each weight is the one before times the base, rounded
 * once.
 */
double	addup(const unsigned char *digits, size_t point, size_t len, int base);

/*
 * Parts of addup for a base 2^b, b from 1 to 6, in integers.  pow2frac()
 * adds up the n digits of a fraction.  intsum() adds the integer part to
 * frac, the sum of the fraction, from its units digit, digits[point - 1],
 * up, while the sum stays below 2^52: it sets left to the number of
 * digits not yet added, digits[0] to digits[left - 1], and weight to the
 * next one's weight.
 */
double	pow2frac(const unsigned char *digits, size_t n, int b);
double	intsum(const unsigned char *digits, size_t point, int base,
	    double frac, size_t &left, double &weight);

/*
 * The last ndigits - 1 digits of an integer part n in the layout's base,
 * packed into word, each in a field of the layout's bits, the units digit
 * in the lowest.  The result is n divided by base^(ndigits - 1), which is
 * the leading digit if it is below the base.  intdivide works for any
 * base, intfields for a base of 2^bits, whose digits are fields of n
 * itself.
 */
uint32_t	intdivide(uint32_t n, const struct wordlayout &l, uint32_t &word);
uint32_t	intfields(uint32_t n, const struct wordlayout &l, uint32_t &word);

/*
 * The ndigits digits of a fraction f from 0 up to 1 in the layout's base,
 * packed into fields of its bits from the top of the result down, the
 * first after the point highest: each is the exact floor of what is left
 * of the fraction over its place value, and what is left goes on exactly.
 * fracplaces works for any base, fracfields for a base of 2^bits, whose
 * place values are exact and whose digits are the fraction's own bits.
 */
uint32_t	fracplaces(double f, const struct wordlayout &l);
uint32_t	fracfields(double f, const struct wordlayout &l);

#endif
