#ifndef DIALOGUE_H
#define DIALOGUE_H

/*
 * Runs the whole dialogue over the console (see console.h) and returns the
 * program's exit status.  It returns when an input base below 2 is given
 * or when the input ends.
 */
int	dialogue(void);

/* What the conversion mode writes for a numeral. */
enum {
	EXACT,		/* its exact value, rounded at a number of places */
	PACKED,		/* the digits of its packed words, as the dialogue */
	WORDS,		/* those, and intout and fracout in hexadecimal */
	FIELDS		/* those, and a picture of both words, field by field */
};

/* A conversion asked for on the command line. */
struct request {
	int	inbase, outbase;
	int	mode;
	int	places;		/* fraction digits of EXACT */
};

/*
 * Converts each of count numerals, one line each (more with FIELDS);
 * with none given, each word of standard input up to its end.  A numeral
 * that is refused is named on standard error, its line is empty, and the
 * others go on.  Returns 1 if any was refused, otherwise 0.
 */
int	filter(const request &r, char *const *numerals, int count);

/*
 * The command line: runs the dialogue without arguments, and otherwise
 * what the options ask for, and returns the exit status.  Messages go to
 * standard error through the console.
 */
int	command(int argc, char **argv);

#endif
