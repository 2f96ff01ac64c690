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
 * The reader.  numvalue() checks a numeral of len bytes, at most 79,
 * against the input base and adds up its digits into value; it returns
 * the index of the first byte that is no digit of the base (the first
 * point excepted), or len when there is none, and only then is value set.
 * takenum() does the same for the next word of the console's input, in
 * one pass over it where it can.  It sets text to where the numeral's
 * bytes are, in numbuf (NUMBUF bytes) or in the input, valid until the
 * next read, and len to their number, and returns CON_OK with value set;
 * CON_BAD with bad the index of the first bad byte; CON_LONG for a word of
 * more than 79 bytes, with its first 79 at text and its whole length in
 * len; or CON_END.  readnum() is takenum() for the dialogue: it names a
 * bad byte in a message itself.
 */
size_t	numvalue(const char *numbuf, size_t len, int inbase, double &value);
int	takenum(int inbase, char *numbuf, const char *&text, size_t &len,
	    size_t &bad, double &value);
int	readnum(char *numbuf, int inbase, double &value);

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
 * field under it, in two lines of at most 75 columns: see fields.cpp.
 * sparetop says that the bits no field uses are the top ones (intout),
 * not the bottom ones (fracout).  At most DRAWN bytes.
 */
enum { DRAWN = 2 * 80 };
char	*drawword(char *p, const char *name, uint32_t word, int ndigits,
	    int bits, int sparetop);

#endif
