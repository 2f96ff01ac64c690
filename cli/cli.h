#ifndef CLI_H
#define CLI_H

#include <cstddef>

#include "numerals/answer.h"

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

/* A conversion asked for on the command line. */
struct request {
	struct ask	ask;
	int		outbase[MAXOUT];
	int		nout;
	int		mode;
};

/*
 * Reads the options and converts what they ask for; returns the exit
 * status: 0, 1 if a numeral was refused, or 2 for a wrong argument.
 * Messages go to standard error through the console.  The main routine
 * calls it only with arguments; without any it runs the dialogue.
 */
int	commandline(int argc, char **argv);

/*
 * getopt_long() forgets any earlier command line and starts afresh, as
 * commandline() has it do before reading one: for a program, such as a
 * fuzz target, that reads more than one.
 */
void	resetoptions(void);

/*
 * Writes the line of one numeral given as an argument, len bytes at text;
 * filter() writes one for each word of standard input, up to its end.  A
 * numeral that is refused is named on standard error and its line is
 * empty.  Each returns 1 if a numeral was refused, otherwise 0.
 */
int	oneshot(const struct request &r, const char *text, size_t len);
int	filter(const struct request &r);

/*
 * Writes the answer of a numeral, as it stands in a after readanswer(),
 * as one line of JSON, answering each of the request's output bases;
 * returns 1 if the line holds an error, otherwise 0.
 */
int	jsonline(const struct request &r, struct answer &a);

#endif
