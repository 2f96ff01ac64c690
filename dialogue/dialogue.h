#ifndef DIALOGUE_H
#define DIALOGUE_H

/*
 * Runs the whole dialogue over the console (see console.h) and returns the
 * program's exit status.  It returns when an input base below 2 is given
 * or when the input ends.
 */
int	dialogue(void);

/* What the conversion mode writes after the digits of a numeral. */
enum {
	SHOWDIGITS,	/* nothing */
	SHOWWORDS,	/* intout and fracout in hexadecimal */
	SHOWFIELDS	/* a picture of both words, field by field */
};

/*
 * Converts each of count numerals from inbase to outbase, one line each,
 * with what show asks for; with none given, each word of standard input
 * up to its end.  A numeral that is refused is named on standard error
 * and the others go on.  Returns 1 if any was refused, otherwise 0.
 */
int	filter(int inbase, int outbase, int show, char *const *numerals,
	    int count);

#endif
