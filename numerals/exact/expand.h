#ifndef EXPAND_H
#define EXPAND_H

#include <cstddef>
#include <cstdint>

#include "bignum.h"
#include "numerals/base/numerals.h"

/*
 * A numeral's exact value in an output base, worked out in integers of
 * fixed size: the integer part a whole number in 64-bit limbs
 * (bignum.h), the fraction a string of input digits multiplied by powers
 * of the output base a chunk at a time (fraction.cpp), or, with
 * repeating digits, a numerator over a denominator (repeat.cpp).
 */

/*
 * The most fraction digits the engine writes: MAXPLACES asked for; or,
 * by default, those of a fraction that ends, at most 6 for each of its
 * 16496 digits (base 64 into base 2); or those that read back, at most
 * the m of the first outbase^m above inbase^k, and 68^16496 < 2^100419,
 * so fewer than 100420, with a chunk of at most 25 digits past them.
 */
enum { FRACDIGITS = 100420 + 25 };
static_assert((int)FRACDIGITS >= (int)MAXPLACES, "room for the digits asked");

/* The fraction engine's working room: the fraction, and copies of it. */
struct fracwork {
	unsigned char	f[MAXLEN + 8];	/* what is left of the fraction */
	unsigned char	g[MAXLEN + 8];	/* the readback's margin */
	unsigned char	fsaved[MAXLEN + 8], gsaved[MAXLEN + 8];
	unsigned char	s[MAXLEN + 8], t[MAXLEN + 8];
};

/*
 * The fraction digits of k input digits of inbase, in outbase, at d:
 * places of them, or with places -1, all of them where the value ends in
 * outbase, and otherwise the fewest, but no fewer than a word of outbase
 * holds, that read back and rounded to k digits give the input again
 * (where that rounding is a tie, the input wins if inputeven says it is
 * even).  Returns how many, and sets up to what is left after them,
 * against half a unit of the last: 1 for more than half, -1 for exactly
 * half, 0 for less or for nothing, where exact is set.  Overwrites all of
 * x.
 */
size_t	fracdigits(struct fracwork &x, const unsigned char *digits, size_t k,
	    int inbase, int outbase, int places, int inputeven,
	    unsigned char *d, int &up, int &exact);

/*
 * Digits of a fraction, the first the most significant, shared by the
 * engine and expand(): trimmed() is the count of the n digits at d
 * without the zeros that end them; increment() adds 1 to the last of
 * them and returns 1 if that carries out of the first; complement()
 * makes them 1 less themselves, for digits not all 0.
 */
size_t	trimmed(const unsigned char *d, size_t n);
int	increment(unsigned char *d, size_t n, int base);
void	complement(unsigned char *d, size_t n, int base);

/*
 * The fraction's first 128 bits in hi and lo, from count digits of base
 * at d, and in sticky whether any bit after them is not 0.  Overwrites
 * x.f.
 */
void	fracbits(struct fracwork &x, const unsigned char *d, size_t count,
	    int base, uint64_t &hi, uint64_t &lo, int &sticky);

/*
 * A fraction as a numerator over a denominator, p / q, for repeating
 * digits (repeat.cpp): the two, a remainder saved, the divisor made ready,
 * room for the remainder and for a numeral's digits, and whether q has a
 * factor of a typed repeat.  Every number is below inbase^MAXLEN, at most
 * 68^16496 < 2^100419, so below 2^(BIGBITS - 64), as bigready() needs; or
 * for a value rounded to a float, below 16^FLOATPLACES.
 */
struct ratwork {
	struct bignum		p, q, saved, t;
	struct bigdivisor	div;
	unsigned char		digits[FLOATPLACES + 8];
	int			typed;
};
static_assert(100419 + 64 <= BIGBITS, "room to long-divide every fraction");
/* A float's fraction of FLOATPLACES digits of base 10 or 16 too: below
 * 2^(4 FLOATPLACES). */
static_assert(4 * FLOATPLACES <= DIVISORBITS,
    "room to long-divide a float's fraction");
static_assert((int)FRACDIGITS >= (int)MAXPLACES,
    "room for the digits before a repeat and the repeat, at most MAXPLACES");

/*
 * ratfraction() makes x.p / x.q of the fraction of n, its repeating digits
 * too: returns 1, with x.p 0, where the fraction is 1 (0.(9)), for the
 * integer part to take.  ratcomplement() makes it 1 less itself.
 * repeatdigits() puts its digits in outbase at d, up to where they begin
 * to repeat, start of them, and once round, length, 0 for a fraction that
 * ends, and returns how many; or returns -1 where that passes MAXPLACES.
 * placedigits() puts places digits at d, and sets up and exact as
 * fracdigits() does.  ratbits() sets the fraction's first 128 bits, and
 * sticky for any after them.
 *
 * What each overwrites of x, besides what it makes: ratfraction() x.t and
 * x.digits; ratcomplement() x.t; repeatdigits(), placedigits() and
 * ratbits() the divisor x.div, the remainder x.t and x.saved.  None
 * changes x.p or x.q but ratfraction() and ratcomplement().
 */
int	ratfraction(const struct numeral &n, struct ratwork &x);
void	ratcomplement(struct ratwork &x);
int	repeatdigits(struct ratwork &x, int inbase, int outbase,
	    unsigned char *d, int &start, int &length);
size_t	placedigits(struct ratwork &x, int outbase, size_t places,
	    unsigned char *d, int &up, int &exact);
void	ratbits(struct ratwork &x, uint64_t &hi, uint64_t &lo, int &sticky);

/* The places that ask for repeating digits in parentheses. */
enum { REPEATS = -2 };

/* What a numeral's exact value is to be, in one output base. */
struct expandrules {
	int	outbase;	/* 2 to 68 */
	int	places;		/* fraction digits, 0 to MAXPLACES, -1
				   for the default, or REPEATS */
	int	width;		/* two's complement bits, 1 to MAXWIDTH, or
				   0 */
	int	issigned;	/* numerals read in two's complement */
};

/* A numeral's exact value in one output base, as its digits' values. */
struct expansion {
	int		fits;		/* 0 where the width refuses it */
	int		negative;	/* the value written is below 0 */
	int		rounded;	/* -1 for exact digits, or the digits
					   they are rounded at */
	size_t		whole, frac;	/* the integer and fraction digits */
	unsigned char	*intd, *fracd;	/* their values */
	double		value;		/* the value written, the double
					   nearest it, with a width */
	int		large;		/* it is 2^32 or more */
	int		complement;	/* it is a negative value's two's
					   complement */
	/*
	 * The fraction digits from repstart on repeat for ever, replen of
	 * them, the last ones written: repstart is -1 for none; over is set
	 * where they would pass MAXPLACES, and the digits are rounded.
	 */
	int		repstart, replen;
	int		over;
};

/* The room the expansion's digits are worked out in. */
struct expandwork {
	struct bignum	w;
	struct fracwork	fw;
	unsigned char	input[MAXLEN + 8];	/* a fraction turned round */
	unsigned char	intd[BIGBITS];
	/* The fraction's digits, or a whole number's (bigdigits()), for
	 * the exact value of a float (floats.cpp). */
	unsigned char	fracd[(int)FRACDIGITS > (int)BIGBITS ? FRACDIGITS + 1 :
			    BIGBITS];
	struct ratwork	rw;
};

/*
 * Works out the value of n by the rules into e, its digits in x: every
 * digit of the integer part, padded with zeros to the width's digits in
 * a power-of-two base, and the fraction's, without the zeros that end
 * it.  A negative value with a width is written as its two's complement;
 * with issigned, a numeral without a sign whose bit width - 1 is set
 * stands for its value less 2^width, and the value is written with its
 * sign.  e.fits is 0 for a value beyond the width, once rounded: below
 * -2^(width - 1), or with issigned from 2^(width - 1) up, or otherwise
 * from 2^width up.  With a width, e.value is the value written, as the
 * double nearest it, or e.large says it is 2^32 or more; neither is set
 * where e.negative.  Overwrites all of x, and e's digits lie in it.
 */
void	expand(const struct numeral &n, const struct expandrules &r,
	    struct expandwork &x, struct expansion &e);
/*
 * The same for a value already in x, the whole number x.w and the
 * fraction x.rw.p / x.rw.q, whose denominator's primes are those of
 * inbase, and negative if set, without a width: its repeating digits
 * for places of -1 or REPEATS.  Returns 0 where they would pass
 * MAXPLACES, for the caller to write something else.  Uses up x.w and
 * x.rw, and puts the digits in x.intd and x.fracd.
 */
int	expandratio(const struct expandrules &r, int inbase, int negative,
	    struct expandwork &x, struct expansion &e);
/*
 * The value of a numeral, its sign aside, into x.w and x.rw.p / x.rw.q:
 * its integer part and its fraction, its repeating digits too, or the
 * quotient of a fraction p/q and what is left over q.  Overwrites x.w
 * and x.rw.
 */
void	numvalue(const struct numeral &n, struct expandwork &x);
/*
 * The double nearest the value of a numeral with repeating digits or of
 * a fraction p/q, its sign left out, where it is below 2^32; 2^32 for
 * any larger.  Overwrites x.w and x.rw.
 */
double	ratvalue(const struct numeral &n, struct expandwork &x);
/* The same for the value in x, as expandratio() has it; overwrites
 * x.rw's divisor and remainder. */
double	wordvalue(struct expandwork &x);

#endif
