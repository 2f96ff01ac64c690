#ifndef NUMERALS_H
#define NUMERALS_H

#include <cstddef>
#include <cstdint>

#include "bytes/bytes.h"
#include "layout.h"

/*
 * The numerals, the core of the program: the digit alphabet, the layout
 * of the packed output words, the numeral reader, the conversions and
 * the pictures of a word.  They keep no state and write nowhere: each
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
	/* The most characters of a numeral on the command line and the
	 * page, after its sign and prefix, separators not counted. */
	MAXLEN = 10000,
	MAXPLACES = 100000,	/* the most fraction digits asked for */
	MAXWIDTH = 65536	/* the widest two's complement, in bits */
};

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
 * digits[point] (point is count where there is none).  Room for eight
 * more values than the longest numeral has, for a scan eight at a time.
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
	unsigned char	 digits[MAXLEN + 8];
};

/*
 * How a numeral is read.  The dialogue reads 79 bytes of digits and
 * points; the command line and the page take a sign, and with extras
 * also a prefix, 0x, 0o or 0b in either case, that names base 16, 8 or 2
 * where its letter is no digit; a ' between two digits, which is not
 * counted; and up to base 42, where no lower-case letter is a digit, a
 * lower-case letter for its upper-case one.
 */
struct readrules {
	int	inbase;		/* 2 to 68, or 0 for 10 or the prefix's base */
	int	signs;		/* a leading '-' or '+' is taken */
	int	extras;
	size_t	most;		/* characters after the sign and prefix */
};

/* What reading a numeral found. */
enum {
	NUMOK,		/* digits of the base, at most one point */
	NUMBAD,		/* a byte that is no digit of the base, at bad */
	NUMLONG,	/* more than most characters */
	NUMSEP,		/* a ' that is not between two digits, at bad */
	NUMREPEAT,	/* a parenthesis out of place, or a byte after the
			   repeating digits, at bad */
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
 * most 79 characters into a double, as the dialogue has it (see
 * exact.h).  readvalue() is both for a numeral without a sign, and sets
 * value only when it returns NUMOK.
 */
int	readnumeral(const char *p, size_t avail, int whole,
	    const struct readrules &r, struct numeral &n, size_t &bad);
int	readdigits(const char *text, size_t len, int inbase, int signs,
	    struct numeral &n, size_t &bad);
double	doublevalue(const struct numeral &n);
int	readvalue(const char *text, size_t len, int inbase, double &value,
	    size_t &bad);
/* Whether every digit of a numeral is 0. */
int	iszero(const struct numeral &n);

/*
 * Why a numeral is refused, or why it has no packed form, or why a
 * request is, and the words that say so.  putreason() puts them at p, at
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
	/* A request's settings (answer.h). */
	BADINBASE,	/* an input base outside 2 to 68 */
	BADOUTBASE,	/* an output base outside 2 to 68 */
	BADCOUNT,	/* no output base, or more than MAXOUT */
	BADPLACES,	/* fraction digits outside 0 to MAXPLACES */
	BADWIDTH,	/* a width outside 1 to MAXWIDTH */
	BADGROUP,	/* a group outside 1 to MAXGROUP */
	NOWIDTH,	/* signed reading without a width */
	BADREPEAT,	/* repeating digits with a number of fraction digits */
	REASONS
};
enum {
	REASONSHOWN = 96,
	NUMERALSHOWN = (1 + NUMBUF) * CHARSHOWN + 3	/* and "..." */
};
extern const char *const reasonname[REASONS];
char	*putreason(char *p, const struct numeral &n, int why, size_t bad,
	    int number);
char	*putnumeral(char *p, const struct numeral &n);
/* The number of characters in the first k bytes of n.text. */
int	charcount(const struct numeral &n, size_t k);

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
