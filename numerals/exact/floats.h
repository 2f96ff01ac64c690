#ifndef FLOATS_H
#define FLOATS_H

#include <cstdint>

#include "expand.h"

/*
 * The IEEE 754 binary formats, and a value's nearest float in each, and
 * back: a float's exact value as a whole number and a fraction p / q,
 * the form the exact engine writes in any base.
 */

/*
 * A format: its name as typed, its bits, and of them the exponent field's
 * and the fraction field's; a sign bit makes up the rest.  Its bias is
 * 2^(expbits - 1) - 1, its significand fracbits + 1 bits with the hidden
 * one.  bfloat16 is binary32 with its fraction cut to 7 bits.
 */
struct floatformat {
	const char	*name;
	int		 bits, expbits, fracbits;
};
enum { FLOATFORMATS = 5, MAXFLOATBITS = 128 };
inline constexpr struct floatformat floatformats[FLOATFORMATS] = {
	{ "16", 16, 5, 10 },
	{ "b16", 16, 8, 7 },
	{ "32", 32, 8, 23 },
	{ "64", 64, 11, 52 },
	{ "128", 128, 15, 112 },
};

/*
 * A float's significand, its hidden bit and its fraction's, at most
 * MAXPRECISION bits: with a bit to round on, it fits the WINDOW bits that
 * tofloat() takes of a value from its leading one.  An exponent field
 * fits an int, and so does every exponent of a value.
 */
enum { MAXPRECISION = 113, WINDOW = 128 };

constexpr bool
formatsfit(void)
{
	for (const struct floatformat &f : floatformats)
		if (1 + f.expbits + f.fracbits != f.bits ||
		    f.bits > MAXFLOATBITS || f.fracbits + 1 > MAXPRECISION ||
		    f.expbits > 15)
			return false;
	return true;
}
static_assert(formatsfit(), "every format fits its bits and the window");
static_assert(MAXPRECISION + 1 <= WINDOW && WINDOW == 2 * 64,
    "the window holds a significand and its rounding bit, in two halves");

/* The format named by text, as an index, or -1. */
int	findformat(const char *text);

/* A pattern of up to 128 bits, as two halves. */
struct pattern {
	uint64_t	hi, lo;
};

/* The classes of a float, and their names for a program to read. */
enum { FZERO, FSUBNORMAL, FNORMAL, FINFINITE, FNAN };
inline constexpr const char *classname[] = {
	"zero", "subnormal", "normal", "infinity", "nan"
};

/*
 * tofloat() rounds a value of 0 or more, x.w and the fraction x.rw.p /
 * x.rw.q, and negative if set, to the nearest float of format f, ties to
 * even, with subnormals, a negative zero kept, and past the largest
 * finite to infinity: its pattern.  Sets inexact where the float is not
 * the value, and overflow where it became infinity.  It uses up x.w and
 * x.rw: their numbers, the divisor and the remainder.
 */
struct pattern	tofloat(struct expandwork &x, int negative, int f,
		    int &inexact, int &overflow);

/* The pattern of an infinity, or of the quiet NaN without a payload;
 * and of a zero, with its sign. */
struct pattern	floatspecial(int f, int negative, int nan);
struct pattern	floatzero(int f, int negative);

/*
 * A NaN's quiet bit, the top of its fraction field, and its payload, the
 * rest of the field, of a NaN pattern p of format f.  floatnan() makes a
 * NaN of format from one of format to: the same pattern where the two
 * are one; otherwise quiet, with its sign, and its payload's top bits at
 * the top of the new one's, as processors convert a NaN.
 */
int	floatquiet(struct pattern p, int f);
struct pattern	floatpayload(struct pattern p, int f);
struct pattern	floatnan(struct pattern p, int from, int to);

/*
 * The parts of a pattern of format f: its sign, its class, the exponent
 * of its value (of the first bit of its significand: the value is
 * 1.fraction times 2^exponent for a normal float, 0.fraction times
 * 2^exponent for a subnormal one), and its fraction field.
 */
struct floatparts {
	int		sign, kind;
	int		exponent;
	struct pattern	fraction;
};
struct floatparts	floatsplit(struct pattern p, int f);

/*
 * The exact value of a finite pattern of format f, its sign aside: the
 * whole number into x.w and the fraction into x.rw.p / x.rw.q, a power
 * of two.  Overwrites x.w and x.rw's p, q and saved, and sets x.rw.typed
 * to 0.
 */
void	floatvalue(struct pattern p, int f, struct expandwork &x);

/*
 * The shortest numeral of base b that reads back, rounded to nearest
 * with ties to even, to the finite float of pattern p, not zero, its
 * sign aside: its digits' values put at d, their first the most
 * significant, and the power of b of the place just before the first,
 * so that the numeral is 0.d[0]d[1]... times b^place.  Of the numerals
 * of that many digits, the one nearest the float; a tie, the one whose
 * last digit is even.  Returns how many digits, at most SHORTEST.
 *
 * The digits end at the latest once the unit of the last is at most the
 * half gap below the float, which is at least a quarter of the unit of
 * its last bit, 2^(e - precision - 1) for a float below 2^(e + 1); the
 * first digit's unit is below 2^(e + 1), and each digit in any base at
 * least halves it, so by precision + 3 digits.  The work of the digits
 * is a struct of its own.
 */
enum { SHORTEST = MAXPRECISION + 3 };
struct shortestwork {
	/* The value r / s, and the halves of the gaps to its neighbours
	 * above and below, mp / s and mm / s, all whole numbers; t, the
	 * room for a sum. */
	struct bignum	r, s, mp, mm, t;
};
int	floatshortest(struct pattern p, int f, int base,
	    struct shortestwork &x, unsigned char *d, int &place);
/*
 * The same in base 10 for binary32 and binary64, from the standard
 * library's std::to_chars, which finds the same numeral (the shortest,
 * the nearest of those, a tie to even) much faster; returns 0, and does
 * nothing, for another base or format, or where the library has no
 * to_chars for floating point (WebAssembly's).
 */
int	fastshortest(struct pattern p, int f, int base, unsigned char *d,
	    int &place);
/*
 * The exact value of a finite float of pattern p, format f, in an even
 * base, its sign aside: a whole number m / 2^k is m (base / 2)^k over
 * base^k, so its fraction is the k digits of m (base / 2)^k, a
 * multiplication and the whole number's digits, no long division.  The
 * integer digits go at the end of x.intd, whole of them from *intd on,
 * and the fraction's, without the zeros that end it, at x.fracd: returns
 * how many, or -1 where base^k would pass the room of a whole number
 * (past 2^-9344 in base 68, 2^-16352 in base 10), for the caller to
 * long-divide instead.  Overwrites x.w, x.rw's p, q and saved, x.intd and
 * x.fracd.
 */
int	evenvalue(struct pattern p, int f, int base, struct expandwork &x,
	    unsigned char *&intd, size_t &whole);
/*
 * The pattern of the float of binary32 or binary64 nearest the len
 * characters at text, a decimal numeral with an optional sign, point and
 * exponent and nothing else, from the standard library's std::from_chars,
 * which rounds it correctly; returns 0 for another format or numeral,
 * for a value outside the normal range, or where the library has no
 * from_chars for floating point.
 */
int	fastfloat(const char *text, size_t len, int f, struct pattern &p);
/*
 * The error of a finite float of pattern p, format f, rounded from the
 * value of numeral n: the float less the value, into x as expandratio()
 * takes it, the whole number x.w and the fraction x.rw.p / x.rw.q, over
 * a common denominator whose primes are those of inbase (also put) and
 * 2; returns 1 and sets negative, or 0 where that denominator would pass
 * what a long division takes (bigready()).  Its own numbers are in e.
 */
struct errorwork {
	/* The float's whole part and the numeral's, and the numerators of
	 * both their fractions over the common denominator. */
	struct bignum	fwhole, vwhole, fnum, vnum;
};
int	floaterror(struct pattern p, int f, const struct numeral &n,
	    struct errorwork &e, struct expandwork &x, int &negative,
	    int &inbase);

/* The float's own work: its shortest numeral's, and its error's. */
struct floatwork {
	struct shortestwork	shortest;
	struct errorwork	error;
};

#endif
