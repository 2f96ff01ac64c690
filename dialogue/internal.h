#ifndef DIALOGUE_INTERNAL_H
#define DIALOGUE_INTERNAL_H

#include <cstddef>
#include <cstdint>

#include "numerals/base/numerals.h"
#include "numerals/packed/packed.h"
#include "numerals/read/read.h"

/*
 * What the dialogue's files share, between the console and the numerals:
 * the answers read from the console (takenumeral.cpp, readbase.cpp) and
 * the conversions written to it (convert.cpp).
 */

/*
 * takenumeral() reads the next word of the console's input as a numeral,
 * in one pass over it where it can, with a leading sign if signs is set,
 * and returns a status of the console: CON_OK with n filled; CON_BAD with
 * bad the index of the first byte that is no digit; CON_LONG for a word
 * of more than 79 bytes after its sign, with its first 79 at n.text and
 * its whole length in n.len; or CON_END.  n.text is where the numeral's
 * bytes are, in numbuf (NUMBUF bytes, one more with signs) or in the
 * input, valid until the next read.  readnum() is takenumeral() for the
 * dialogue, without signs: it names a bad byte in a message itself, and
 * adds up the digits into value.
 */
int	takenumeral(int inbase, int signs, char *numbuf, struct numeral &n,
	    size_t &bad);
int	readnum(char *numbuf, int inbase, double &value);

/*
 * Reads a base: an optional sign and the decimal digits after it.  The
 * read stops before the first byte that is no digit, which stays in the
 * input.  A value beyond the range of int counts by its sign.  Returns
 * CON_OK, CON_END, or CON_BAD for an answer with no digit, which is
 * discarded up to the next white space.
 */
int	readbase(int &base);

/*
 * putdigit() writes the character of a digit value; a value too big for
 * the base is not written and the result 1 says so, otherwise it is 0.
 * convert() writes a value in the output base on one line and packs its
 * digits into intout and fracout, or writes the message for a number too
 * large.  dumpword() writes a word as four groups of two hexadecimal
 * digits, each led by a space, then ends the line, and leaves the word 0.
 */
int	putdigit(int value, int base);
void	convert(double value, const struct wordlayout &l, uint32_t &intout,
	    uint32_t &fracout);
void	dumpword(uint32_t &word);

#endif
