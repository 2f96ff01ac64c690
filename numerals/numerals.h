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
 * conversion there, is the dialogue's.
 */

enum {
	NUMBUF = 80	/* one numeral of at most 79 bytes and its NUL */
};

/*
 * The alphabet: 0-9, A-Z, [ \ ] ^ _ `, a-z, for the values 0 to 67.
 * digitvalue() is the value of a byte as the reader has it, or -1 for a
 * byte that is no digit of any base.
 */
char	digitchar(int v);
int	digitvalue(char c);
char	lastdigit(int base);

/*
 * A numeral as the reader found it: its bytes, text[0] to text[len - 1],
 * and, from the byte after its sign if it has one, the values of its
 * digits, digits[0] to digits[count - 1], with the point at
 * digits[point] (point is count where there is none).  Room for eight
 * more values than a numeral has bytes, for a scan eight at a time.
 */
struct numeral {
	const char	*text;
	size_t		 len;
	int		 sign;		/* 0, or the leading '-' or '+' */
	size_t		 count, point;
	unsigned char	 digits[NUMBUF + 8];
};

/* What reading a numeral found. */
enum {
	NUMOK,		/* digits of the base, at most one point */
	NUMBAD,		/* a byte that is no digit of the base, at bad */
	NUMLONG		/* more than 79 bytes after the sign */
};

/*
 * The reader.  readdigits() scans the len bytes at text, all of them, as
 * one numeral of the input base, with a leading sign if signs is set: it
 * fills n and returns NUMOK, or returns NUMBAD with bad the index in text
 * of the first byte that is no digit of the base (the first point
 * excepted; white space is no digit either), or NUMLONG.  A numeral of
 * no digits, such as a lone sign, is NUMOK with a count of 0.
 * doublevalue() adds up the digits of a numeral into a double, as the
 * dialogue has it (see exact.h).  readvalue() is both for a numeral
 * without a sign, and sets value only when it returns NUMOK.  scan.h has
 * the scan itself, for a front end that finds a numeral's end in the
 * same pass.
 */
int	readdigits(const char *text, size_t len, int inbase, int signs,
	    struct numeral &n, size_t &bad);
double	doublevalue(const struct numeral &n, int inbase);
int	readvalue(const char *text, size_t len, int inbase, double &value,
	    size_t &bad);

/*
 * Why a numeral is refused, or why it has no packed form, and the words
 * that say so.  putreason() puts them at p, at most REASONSHOWN bytes, and
 * returns where they end: for NOTDIGIT the byte n.text[bad], in a form
 * safe to show, is no digit of base, with a hint where its upper-case
 * form is one; for TOOLARGE, base is the output base.  putnumeral() puts
 * the numeral that a reason goes with, cut after its sign and 79 bytes,
 * each byte in a form safe to show, and "..." where it goes on: at most
 * NUMERALSHOWN bytes.  reasonname[] is each reason's name for a program
 * to read, such as "digit" for NOTDIGIT: the page's module gives these.
 */
enum {
	NOREASON = -1,	/* nothing is wrong */
	EMPTY,		/* no byte at all */
	NODIGITS,	/* a sign alone */
	TOOLONG,	/* NUMLONG */
	NOTDIGIT,	/* NUMBAD */
	TOOLARGE,	/* an integer part with more digits than a word */
	NEGATIVE,	/* a '-' where the packed form is asked for */
	SIGNED,		/* a '+' where the packed form is asked for */
	REASONS
};
enum {
	REASONSHOWN = 64,
	NUMERALSHOWN = NUMBUF * BYTESHOWN + 3	/* and "..." */
};
extern const char *const reasonname[REASONS];
char	*putreason(char *p, const struct numeral &n, int why, size_t bad,
	    int base);
char	*putnumeral(char *p, const struct numeral &n);

/*
 * The exact value of a numeral, in the output base: every digit of its
 * integer part, and its fraction rounded to nearest at places digits
 * after the point (0 to MAXPLACES), ties to even, without the zeros that
 * end it and without the point when none is left; a '-' before a value
 * that is not 0 after rounding, if the numeral has one.  expand() puts it
 * at p, at most EXPANDED bytes, and returns where it ends.  The integer
 * part of 79 digits is below 68^79 < 2^481 (79 log2 68 = 480.91), and so
 * is the value rounded, which rounds up to 68^79 at most: it has at most
 * INTBITS bits, and as many digits in base 2, the most of any base.
 */
enum {
	MAXPLACES = 1000,
	INTBITS = 481,
	INTDIGITS = INTBITS,
	EXPANDED = 1 + INTDIGITS + 1 + MAXPLACES	/* sign, digits, point */
};
char	*expand(char *p, const struct numeral &n, int inbase, int outbase,
	    int places);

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
