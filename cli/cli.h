#ifndef CLI_H
#define CLI_H

#include <cstddef>

#include "numerals/answer/answer.h"

/*
 * The command line: the options, and the conversions they ask for, of
 * each numeral given or else of each word of standard input, a line each.
 */

/* What is written for each numeral. */
enum {
	EXACT,		/* its exact value */
	PACKED,		/* the digits of its packed words, as the dialogue */
	WORDS,		/* those, and intout and fracout in hexadecimal */
	FIELDS,		/* those, and a picture of both words, field by field */
	JSON		/* everything, as one JSON object */
};

/*
 * A conversion asked for on the command line: the core's request, the
 * mode, and the text each setting was given as, for the messages.
 */
struct request {
	struct ask	ask;
	int		mode;
	const char	*itext, *dtext, *ttext, *gtext, *ftext, *fromtext;
	/* The argument of -i where its value was joined to it, as -inf. */
	const char	*ijoined;
	const char	*otext[MAXOUT];
	size_t		olen[MAXOUT];
	int		all;		/* -P --all: every pattern, no numeral */
};

/* The most bits of a format whose patterns --all lists. */
enum { ALLBITS = 16 };

/* The forms asked for, plain flags judged once every option is read. */
struct flags {
	int	packed, words, fields, json, all;
};

/*
 * Reads the options and converts what they ask for; returns the exit
 * status: 0, 1 if a numeral was refused, or 2 for a wrong argument.
 * Messages go to standard error through the console.  The main routine
 * calls it only with arguments; without any it runs the dialogue.
 */
int	commandline(int argc, char **argv);

/*
 * Writes the line of one numeral given as an argument, len bytes at text;
 * filter() writes one for each word of standard input, up to its end.  A
 * numeral that is refused is named on standard error and its line is
 * empty.  Each returns 1 if a numeral was refused, otherwise 0.
 */
int	oneshot(const struct request &r, const char *text, size_t len);
int	filter(const struct request &r);
/*
 * Writes the line of every bit pattern of the format read, from 0 up, as
 * -P --all asks: the pattern in the input base, its class, and its exact
 * value and shortest numeral in the output base, a tab between two; or
 * its JSON line.  Returns 1 if any was refused, otherwise 0.
 */
int	allpatterns(const struct request &r);

/*
 * Writes the answer of a numeral, as it stands in a after readanswer(),
 * as one line of JSON, answering each of the request's output bases;
 * returns 1 if the line holds an error, otherwise 0.
 */
int	jsonline(const struct request &r, struct answer &a);
/* The JSON line of an input line with no numeral: no results. */
void	jsonblank(const struct request &r);

#endif
