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
 * A format: its name, its bits, and of them the exponent field's and the
 * fraction field's, its bias, whether the significand's top bit is
 * stored (intbit, as x87's is) or hidden, and which specials it has; a
 * sign bit makes up the rest.  Its significand is fracbits + 1 bits, the
 * top one 1 for a normal float.  IEEE formats have infinities and NaNs
 * at the top exponent; ONENAN, no infinity and one NaN of each sign, all
 * ones but the sign; NANZERO, no infinity, no negative zero, and the
 * negative zero's pattern the NaN; NOSPECIALS, neither.  bfloat16 is
 * binary32 with its fraction cut to 7 bits; e5m2 and e4m3 the 8-bit
 * formats of machine learning, and their FNUZ kin; e3m2, e2m3 and e2m1
 * the 6- and 4-bit ones; x87 the extended format of the x87 unit.
 */
enum { FIEEE, FONENAN, FNANZERO, FNOSPECIALS };
struct floatformat {
	const char	*name;
	int		 bits, expbits, fracbits, bias, intbit, specials;
};
enum { FLOATFORMATS = 13, MAXFLOATBITS = 128 };
inline constexpr struct floatformat floatformats[FLOATFORMATS] = {
	{ "16", 16, 5, 10, 15, 0, FIEEE },
	{ "b16", 16, 8, 7, 127, 0, FIEEE },
	{ "32", 32, 8, 23, 127, 0, FIEEE },
	{ "64", 64, 11, 52, 1023, 0, FIEEE },
	{ "128", 128, 15, 112, 16383, 0, FIEEE },
	{ "e5m2", 8, 5, 2, 15, 0, FIEEE },
	{ "e4m3", 8, 4, 3, 7, 0, FONENAN },
	{ "e4m3fnuz", 8, 4, 3, 8, 0, FNANZERO },
	{ "e5m2fnuz", 8, 5, 2, 16, 0, FNANZERO },
	{ "e3m2", 6, 3, 2, 3, 0, FNOSPECIALS },
	{ "e2m3", 6, 2, 3, 1, 0, FNOSPECIALS },
	{ "e2m1", 4, 2, 1, 1, 0, FNOSPECIALS },
	{ "x87", 80, 15, 63, 16383, 1, FIEEE },
};

/*
 * A format is named by a code: 1 + its index in floatformats[], or for
 * eXmY, any IEEE-like layout of X exponent bits, 2 to 15, and Y fraction
 * bits, 1 to 112, with the bias 2^(X - 1) - 1, FORMATEXMY + 256 X + Y.
 * A name of the table is that format, though it be of the form eXmY.
 */
enum {
	FORMATEXMY = 4096,
	MINEXMYX = 2,
	MAXEXMYX = 15,
	MINEXMYY = 1,
	MAXEXMYY = 112
};

/*
 * A float's significand, its top bit and its fraction's, at most
 * MAXPRECISION bits: with a bit to round on, it fits the WINDOW bits that
 * tofloat() takes of a value from its leading one.  An exponent field
 * fits an int, and so does every exponent of a value.
 */
enum { MAXPRECISION = 113, WINDOW = 128 };

/* Whether a format fits: its fields its bits, its significand the window. */
constexpr bool
formatfits(const struct floatformat &f)
{
	return 1 + f.expbits + f.intbit + f.fracbits == f.bits &&
	    f.bits <= MAXFLOATBITS && f.bits >= 4 && f.fracbits >= 1 &&
	    f.fracbits + 1 <= MAXPRECISION && f.expbits >= 2 &&
	    f.expbits <= 15 && f.bias >= 1 && f.bias < (1 << f.expbits);
}

constexpr bool
formatsfit(void)
{
	for (const struct floatformat &f : floatformats)
		if (!formatfits(f))
			return false;
	/* And every eXmY. */
	for (int x = MINEXMYX; x <= MAXEXMYX; x++)
		for (int y = MINEXMYY; y <= MAXEXMYY; y++)
			if (!formatfits({ "", 1 + x + y, x, y,
			    (1 << (x - 1)) - 1, 0, FIEEE }))
				return false;
	return (int)FORMATEXMY > (int)FLOATFORMATS && FORMATEXMY + 256 * MAXEXMYX +
	    MAXEXMYY < 65536 && MAXEXMYY < 256;
}
static_assert(formatsfit(), "every format fits its bits and the window");
static_assert(MAXPRECISION + 1 <= WINDOW && WINDOW == 2 * 64,
    "the window holds a significand and its rounding bit, in two halves");

/*
 * findformat() is the code of the format named by text, or -1;
 * formatcode() whether a code names one; formatof() the format of a
 * code that does; putformat() writes its name at p, at most FORMATNAME
 * bytes, and returns where it ends.
 */
enum { FORMATNAME = 9 };
int	findformat(const char *text);
int	formatcode(int64_t code);
struct floatformat	formatof(int f);
char	*putformat(char *p, int f);

/* A pattern of up to 128 bits, as two halves. */
struct pattern {
	uint64_t	hi, lo;
};

/*
 * The classes of a float, and their names for a program to read.  The
 * last four are x87's patterns whose integer bit its exponent gainsays:
 * a pseudo-denormal, exponent 0 and integer bit 1, which today's
 * processors read as the normal float of exponent 1; and an unnormal, a
 * pseudo-infinity and a pseudo-NaN, integer bit 0, which they refuse as
 * an invalid operand, as a NaN.
 */
enum {
	FZERO, FSUBNORMAL, FNORMAL, FINFINITE, FNAN, FPSEUDODENORMAL,
	FUNNORMAL, FPSEUDOINFINITE, FPSEUDONAN
};
inline constexpr const char *classname[] = {
	"zero", "subnormal", "normal", "infinity", "nan", "pseudo-denormal",
	"unnormal", "pseudo-infinity", "pseudo-nan"
};
/* Whether a class is a number: the rest have no value. */
inline int
isfinite(int kind)
{
	return kind == FZERO || kind == FSUBNORMAL || kind == FNORMAL ||
	    kind == FPSEUDODENORMAL;
}

/*
 * tofloat() rounds a value of 0 or more, x.w and the fraction x.rw.p /
 * x.rw.q, and negative if set, to the nearest float of format f, ties to
 * even, with subnormals, a negative zero kept where the format has one:
 * its pattern.  Past the largest finite it overflows (floatover()).  Sets
 * inexact where the float is not the value, and overflow where it
 * overflowed.  It uses up x.w and x.rw: their numbers, the divisor and
 * the remainder.
 */
struct pattern	tofloat(struct expandwork &x, int negative, int f,
		    int saturate, int &inexact, int &overflow);
/*
 * The pattern of an overflow, negative if set: an infinity where the
 * format has one, its NaN where it has no infinity but a NaN, and its
 * largest finite where it has neither, or with saturate set.
 */
struct pattern	floatover(int f, int negative, int saturate);

/*
 * The pattern of an infinity, or of the quiet NaN without a payload, or
 * the format's one NaN; and of a zero, with its sign where the format
 * has a negative zero.  Of an infinity or a NaN, only where the format
 * has one: hasinfinity() and hasnan() say.
 */
struct pattern	floatspecial(int f, int negative, int nan);
struct pattern	floatzero(int f, int negative);
int	hasinfinity(int f);
int	hasnan(int f);

/*
 * A NaN's quiet bit, the top of its fraction field, and its payload, the
 * rest of the field, of a NaN pattern p of an IEEE format f: floatquiet()
 * is -1 for a format whose NaN has neither.  floatnan() makes a NaN of
 * format from one of format to, which has a NaN: the same pattern where
 * the two are one; otherwise quiet, with its sign, and its payload's top
 * bits at the top of the new one's, as processors convert a NaN; or the
 * format's one NaN.
 */
int	floatquiet(struct pattern p, int f);
struct pattern	floatpayload(struct pattern p, int f);
struct pattern	floatnan(struct pattern p, int from, int to);

/*
 * The parts of a pattern of format f: its sign, its class, the exponent
 * of its value (of the first bit of its significand: the value is
 * 1.fraction times 2^exponent for a normal float, 0.fraction times
 * 2^exponent for a subnormal one), its fraction field, and its
 * significand, fracbits + 1 bits, its top bit 1 for a normal float.
 */
struct floatparts {
	int		sign, kind;
	int		exponent;
	struct pattern	fraction, significand;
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
