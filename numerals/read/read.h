#ifndef READ_H
#define READ_H

#include <cstddef>

#include "numerals/base/numerals.h"

/*
 * The reader: a numeral's bytes into its digits, by the rules of the
 * front end that reads it, and the words of every reason a numeral or a
 * request is refused.
 */

/*
 * How a numeral is read.  The dialogue reads 79 bytes of digits and
 * points; the command line and the page take a sign, and with extras
 * also a prefix, 0x, 0o or 0b in either case, that names base 16, 8 or 2
 * where its letter is no digit; a ' between two digits, which is not
 * counted, and up to base 40, where it is no digit, a _ so too; up to
 * base 42, where no lower-case letter is a digit, a lower-case letter for
 * its upper-case one; in base 10, an exponent, e or E and a decimal
 * integer with an optional sign, for the numeral times 10 to that power;
 * and after 0x, a power of two, p or P and a decimal integer so, as a
 * hexadecimal float of C; or a fraction p/q of two whole numbers of the
 * base, for their quotient.
 */
struct readrules {
	int	inbase;		/* 2 to 68, or 0 for 10 or the prefix's base */
	int	signs;		/* a leading '-' or '+' is taken */
	int	extras;
	size_t	most;		/* characters after the sign and prefix */
	/*
	 * The value is rounded to a float: an exponent that takes it past
	 * the rooms takes it below or above every float (numeral.beyond),
	 * and one that leaves it within them may give it up to TINYPLACES
	 * more fraction digits.
	 */
	int	floating;
};


/* What reading a numeral found. */
enum {
	NUMOK,		/* digits of the base, at most one point */
	NUMBAD,		/* a byte that is no digit of the base, at bad */
	NUMLONG,	/* more than most characters */
	NUMSEP,		/* a ' that is not between two digits, at bad */
	NUMREPEAT,	/* a parenthesis out of place, or a byte after the
			   repeating digits, at bad */
	NUMROOM,	/* an exponent that takes the value past the rooms */
	NUMZERO,	/* a fraction p/q whose q is 0, at bad */
	NUMMORE		/* no end within the bytes at hand */
};

/*
 * The reader.  readnumeral() reads the word at p, of which avail bytes
 * are at hand, as one numeral by the rules, fills n and returns NUMOK;
 * or returns NUMBAD or NUMSEP with bad the index in the word of the first
 * byte that is wrong, NUMLONG, or, unless whole is set, NUMMORE where the
 * word may go on past the bytes at hand.  The word ends at white space,
 * or at avail where whole is set; n.len is its length.  A numeral of no
 * digits, such as a lone sign, is NUMOK with a count of 0.  readdigits()
 * reads all of the len bytes at text, white space too, in base inbase
 * without extras.  doublevalue() adds up the digits of a numeral of at
 * most 79 characters into a double, as the dialogue has it, is the
 * packed conversion's (packed.h).
 */
int	readnumeral(const char *p, size_t avail, int whole,
	    const struct readrules &r, struct numeral &n, size_t &bad);
int	readdigits(const char *text, size_t len, int inbase, int signs,
	    struct numeral &n, size_t &bad);

/*
 * The words of a float that is no number: an infinity and a NaN.
 * floatword() finds one in the len bytes at text, after an optional
 * sign, as a numeral of base is typed: inf, infinity or nan, in any case,
 * where no letter of them is a digit, up to base BAREWORDS; and in every
 * base one of them between two @, which is a digit of no base.  Returns
 * 'i', 'n', or 0 for none.  putfloatword() writes one, 'i' or 'n', as the
 * program writes it in base: inf or nan up to base BAREWORDS, and @inf@
 * or @nan@ above it, where inf and nan would be digits; at most
 * FLOATWORD bytes.
 */
enum { BAREWORDS = 23, FLOATWORD = 5 };
int	floatword(const char *text, size_t len, int base);
char	*putfloatword(char *p, int kind, int base);

/*
 * The words of the reasons.  putreason() puts them at p, at
 * most REASONSHOWN bytes, and returns where they end: for NOTDIGIT and
 * SEPARATOR, the character that begins at n.text[bad], in a form safe to
 * show, is no digit of the numeral's base, with a hint where its
 * upper-case form is one, or where it is the letter of a prefix that
 * names another base; for TOOLONG, number is the most characters, for
 * TOOLARGE the output base, for RANGE the width in bits.  The reasons of
 * a request are put by putverdict() (answer.h).  putnumeral() puts the
 * numeral that a reason goes with, cut after its sign and 79 characters,
 * each in a form safe to show, and "..." where it goes on: at most
 * NUMERALSHOWN bytes.  reasonname[] is each reason's name for a program
 * to read, such as "digit" for NOTDIGIT.
 */
extern const char *const reasonname[REASONS];
char	*putreason(char *p, const struct numeral &n, int why, size_t bad,
	    int number);
char	*putnumeral(char *p, const struct numeral &n);
/* The number of characters in the first k bytes of n.text. */
int	charcount(const struct numeral &n, size_t k);

#endif
