#ifndef NUMERALS_H
#define NUMERALS_H

#include <cstddef>
#include <cstdint>

#include "bytes/bytes.h"
#include "layout.h"

/*
 * The numerals, the core of the program: the digit alphabet, the layout
 * of the packed output words, a numeral's digits as the reader finds
 * them, and the reasons a numeral or a request is refused, which every
 * room of the core shares.  The reader is read/, the dialogue's packed
 * conversion through doubles packed/, the exact conversion exact/, and
 * the check of a request with the one answer answer/.  They keep no state and write nowhere: each
 * reads the bytes it is given and puts what it makes into memory its
 * caller gives it.  What reads a numeral from the console, and writes a
 * conversion there, is the front ends'.
 */

enum {
	NUMBUF = 80,		/* a numeral of the dialogue, 79 bytes, and NUL */
	/*
	 * The range of the values that the dialogue and the packed forms
	 * read into doubles: a numeral of 79 digits is below 68^79 < 2^481
	 * (79 log2 68 = 480.91), and its digits' place values lie above
	 * 2^-481.
	 */
	RANGEBITS = 481,
	/*
	 * The most characters of a numeral on the command line and the
	 * page, after its sign and prefix, separators and parentheses not
	 * counted: as many as the longest numeral the program writes of a
	 * float, so that every one reads back.  That is binary128's least
	 * subnormal, 2^-16494, in base 2 (and in any base 2m, m odd): 0.
	 * and 16494 digits.  Its largest finite is 16384 digits in base 2,
	 * and a shortest numeral at most 0., the zeros of 2^-16494 in base
	 * 3 and 116 digits, 10524 in all (tests/budgets.py, which checks
	 * every format and base); a repeat longer than this is written as
	 * its shortest numeral.
	 */
	MAXLEN = 2 + 16494,
	MAXPLACES = 100000,	/* the most fraction digits asked for */
	/*
	 * The most bits of an integer part, the exact engine's room; and
	 * the most integer digits of base 10 and of base 16 whose value
	 * is always below 2^MAXINTBITS: 10^19728 < 2^65536 < 10^19729
	 * (tests/budgets.py), and 16^16384 = 2^65536.  An exponent may
	 * move a numeral's point that far, and MAXLEN digits after it.
	 */
	MAXINTBITS = 65536,
	MAXDECIMALS = 19728,
	MAXHEXITS = 16384,
	MAXDIGITS = MAXDECIMALS + 1 + MAXLEN,	/* integer, point, fraction */
	MAXWIDTH = 65536,	/* the widest two's complement, in bits */
	/*
	 * The fraction digits past which a value's first digit is below
	 * 2^-16495, half the smallest subnormal of every format
	 * (binary128's, 2^-16494), and rounds to zero: 10^-4966 < 2^-16495
	 * (tests/budgets.py), and 16^-4124 = 2^-16496.  A value rounded to
	 * a float whose first digit comes sooner has at most that many
	 * zeros after the point before it, and FLOATPLACES fraction digits
	 * in all.
	 */
	TINYDECIMALS = 4966,
	TINYHEXITS = 4124,
	FLOATPLACES = MAXLEN + TINYDECIMALS
};
static_assert(4 * TINYHEXITS >= 16495 && TINYHEXITS <= TINYDECIMALS,
    "16^-TINYHEXITS is below 2^-16495");
static_assert(1 + FLOATPLACES <= MAXDIGITS, "room for a float's places");

static_assert(4 * MAXHEXITS == MAXINTBITS, "16^MAXHEXITS is 2^MAXINTBITS");

/*
 * The alphabet: 0-9, A-Z, [ \ ] ^ _ `, a-z, for the values 0 to 67.
 * digitchar() is the character of a value, digitvalue() the value of a
 * byte as the reader has it, or -1 for a byte that is no digit of any
 * base.
 */
inline constexpr char alphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";

/*
 * The codes rise with the values, 0-9 from 48 and the rest from 65, so a
 * value's code is v + 48, and 7 more from 10 on: no table and no branch,
 * so that a loop of them runs several at once.
 */
inline char
digitchar(int v)
{
	return (char)(v + '0' + (v >= 10) * ('A' - '0' - 10));
}

int	digitvalue(char c);
char	lastdigit(int base);

/*
 * A numeral as the reader found it: its bytes, text[0] to text[len - 1],
 * and, from the byte after its sign and prefix, the values of its
 * digits, digits[0] to digits[count - 1], with the point at
 * digits[point] (point is count where there is none).  Where it has an
 * exponent, the digits are those of its value, the exponent applied:
 * at most MAXDIGITS, no more than MAXLEN of them after the point.  Room
 * for eight more values than the longest numeral has, for a scan eight
 * at a time.
 */
struct numeral {
	const char	*text;
	size_t		 len;
	int		 sign;		/* 0, or the leading '-' or '+' */
	int		 base;		/* the base it is read in */
	int		 prefix;	/* the bytes of its prefix, 0 or 2 */
	size_t		 count, point;
	/* The repeating digits, in parentheses after the point, from
	 * digits[repeat] to the last; repeat is count where there are none. */
	size_t		 repeat;
	/* 0, or the letter of its exponent, 'e' for a power of ten and 'p'
	 * for a power of two (a hexadecimal float), as typed. */
	int		 exponent;
	/*
	 * A fraction typed as p/q: the digits of p before digits[point],
	 * which stands for the slash, and those of q from digits[divisor]
	 * to the last; divisor is count where the numeral is none.
	 */
	size_t		 divisor;
	/*
	 * 0, or where an exponent takes a value rounded to a float past the
	 * rooms: -1 below every float, to round to zero, and 1 above, its
	 * digits then 0.
	 */
	int		 beyond;
	unsigned char	 digits[MAXDIGITS + 8];
};

/*
 * Why a numeral is refused, or why it has no packed form, or why a
 * request is: the words that say so are the reader's (read.h).
 */
enum {
	NOREASON = -1,	/* nothing is wrong */
	EMPTY,		/* no byte at all */
	NODIGITS,	/* a sign, a prefix or a point without a digit */
	TOOLONG,	/* NUMLONG */
	NOTDIGIT,	/* NUMBAD */
	SEPARATOR,	/* NUMSEP */
	TOOLARGE,	/* an integer part with more digits than a word */
	NEGATIVE,	/* a negative number where the packed form is asked for */
	RANGE,		/* a value beyond a two's complement's width */
	REPEAT,		/* NUMREPEAT */
	/* No refusal: a note that repeating digits pass MAXPLACES. */
	LONGREPEAT,
	PASTROOM,	/* an exponent that takes the value past MAXINTBITS
			   or MAXLEN fraction digits */
	BADPATTERN,	/* no bit pattern of the format read */
	ZERODIVISOR,	/* NUMZERO: a fraction p/q whose q is 0 */
	NOINFINITY,	/* an infinity, for a format that has none */
	NONAN,		/* a NaN, for a format that has none */
	/* A request's settings (answer.h). */
	BADINBASE,	/* an input base outside 2 to 68 */
	BADOUTBASE,	/* an output base outside 2 to 68 */
	BADCOUNT,	/* no output base, or more than MAXOUT */
	BADPLACES,	/* fraction digits outside 0 to MAXPLACES */
	BADWIDTH,	/* a width outside 1 to MAXWIDTH */
	BADGROUP,	/* a group outside 1 to MAXGROUP */
	NOWIDTH,	/* signed reading without a width */
	BADREPEAT,	/* repeating digits with a number of fraction digits */
	BADFLOAT,	/* no float format of the core */
	FLOATWITH,	/* a float written with a width, signed reading,
			   fraction digits or repeating digits, or one read
			   with a width or signed reading */
	NOSHORTEST,	/* the shortest numeral without a float read, or
			   with fraction digits, repeating digits or a
			   float written */
	NOBYTES,	/* a float's bytes without a float written */
	NOSATURATE,	/* saturation without a float written */
	REASONS
};
enum {
	REASONSHOWN = 96,
	NUMERALSHOWN = (1 + NUMBUF) * CHARSHOWN + 3	/* and "..." */
};
/* Whether every digit of a numeral is 0, p's of a fraction p/q. */
inline int
iszero(const struct numeral &n)
{
	const size_t end = n.divisor < n.count ? n.point : n.count;

	for (size_t i = 0; i < end; i++)
		if (n.digits[i] != 0 && i != n.point)
			return 0;
	return 1;
}

#endif
