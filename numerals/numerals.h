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

double	readnum(const char *numbuf, size_t len, int inbase, char lastin);
void	convert(double value, int outbase, int fieldradix, int ndigits,
	    uint32_t &intout, uint32_t &fracout, int bits);
void	dumpword(uint32_t &word);

#endif
