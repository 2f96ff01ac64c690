#ifndef NUMERALS_H
#define NUMERALS_H

#include <cstddef>
#include <cstdint>

/*
 * The numeral routines: the digit alphabet, the layout of the packed output
 * words, the numeral reader, the conversion and the word dump.  They keep
 * no state; each gets what it needs as arguments.
 */

enum {
	MINBASE = 2,
	MAXBASE = 68,
	NUMBUF = 80	/* one numeral of at most 79 bytes and its NUL */
};

/* The alphabet: 0-9, A-Z, [ \ ] ^ _ `, a-z, for the values 0 to 67. */
char	digitchar(int v);
int	digitvalue(char c);
char	lastdigit(int base);
int	putdigit(int value, int base);

void	layout(int outbase, int &fieldradix, int &ndigits, int &bits);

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
 * The reader.  numdigits() scans the len bytes at text, all of them, as
 * one numeral of the input base, with a leading sign if signs is set: it
 * fills n and returns NUMOK, or returns NUMBAD with bad the index in text
 * of the first byte that is no digit of the base (the first point
 * excepted; white space is no digit either), or NUMLONG.  A numeral of
 * no digits, such as a lone sign, is NUMOK with a count of 0.
 * numvalue() is the same for a numeral without a sign, and adds up its
 * digits into value when it returns NUMOK.
 *
 * takenum() does the same for the next word of the console's input, in
 * one pass over it where it can, and returns a status of the console:
 * CON_OK with n filled; CON_BAD with bad the index of the first bad byte;
 * CON_LONG for a word of more than 79 bytes after its sign, with its
 * first 79 at n.text and its whole length in n.len; or CON_END.  n.text
 * is where the numeral's bytes are, in numbuf (NUMBUF bytes) or in the
 * input, valid until the next read.  readnum() is takenum() for the
 * dialogue, without signs: it names a bad byte in a message itself, and
 * adds up the digits into value.
 */
int	numdigits(const char *text, size_t len, int inbase, int signs,
	    numeral &n, size_t &bad);
int	numvalue(const char *text, size_t len, int inbase, double &value,
	    size_t &bad);
int	takenum(int inbase, int signs, char *numbuf, numeral &n, size_t &bad);
int	readnum(char *numbuf, int inbase, double &value);
/* The value of a numeral's digits as the dialogue has it: see exact.h. */
double	numsum(const numeral &n, int inbase);

/*
 * The exact value of a numeral, in the output base: every digit of its
 * integer part, and its fraction rounded to nearest at places digits
 * after the point (0 to MAXPLACES), ties to even, without the zeros that
 * end it and without the point when none is left; a '-' before a value
 * that is not 0 after rounding, if the numeral has one.  expand() puts it
 * at p, at most EXPANDED bytes, and returns where it ends.  The integer
 * part of 79 digits is below 68^79 < 2^481 (79 log2 68 = 480.91), so it
 * has at most 481 digits in any base.
 */
enum {
	MAXPLACES = 1000,
	INTDIGITS = 481,
	EXPANDED = 1 + INTDIGITS + 1 + MAXPLACES
};
char	*expand(char *p, const numeral &n, int inbase, int outbase,
	    int places);

/*
 * The conversion.  pack() puts the digits of a value of 0 or more into
 * intout and fracout and returns 0, or returns 1 when the integer part
 * has more digits than a word holds; below 2^32 intout then holds the
 * leading quotient, and fracout is never touched.  unpack() writes the
 * digits of two packed words at p, the integer digits without leading
 * zeros, a point and every fraction digit, at most 32 + 1 + 32 bytes,
 * and returns where they end; it needs UNPACKED bytes of room, for it may
 * write past the end.  convert() does both for the dialogue and ends the
 * line, or writes the message for a number too large.
 */
enum { UNPACKED = 32 + 1 + 32 + 8 };
int	pack(double value, int outbase, int fieldradix, int ndigits, int bits,
	    uint32_t &intout, uint32_t &fracout);
char	*unpack(char *p, uint32_t intout, uint32_t fracout, int ndigits,
	    int bits);
void	convert(double value, int outbase, int fieldradix, int ndigits,
	    uint32_t &intout, uint32_t &fracout, int bits);
/* Puts a word in eight upper-case hexadecimal digits at p. */
char	*puthex(char *p, uint32_t w);
void	dumpword(uint32_t &word);

/*
 * Draws a packed word bit by bit, field by field, with the digit of each
 * field under it, in two lines of at most 78 columns, labelled with the
 * word's name, "bits" and "digits": see fields.cpp.  sparetop says that
 * the bits no field uses are the top ones (intout), not the bottom ones
 * (fracout).  At most DRAWN bytes.  drawlayout() writes the line that
 * names the layout above them, such as "base 68: 4 fields of 7 bits, 4
 * bits unused", at most LAYOUTSHOWN bytes.
 */
enum { DRAWN = 2 * 80, LAYOUTSHOWN = 48 };
char	*drawword(char *p, const char *name, uint32_t word, int ndigits,
	    int bits, int sparetop);
char	*drawlayout(char *p, int outbase, int ndigits, int bits);

#endif
