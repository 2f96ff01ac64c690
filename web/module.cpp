/*
 * The core's way into JavaScript: one numeral at a time, which the caller
 * puts into the input buffer, read into one answer (answer.h), and then
 * answered in one output base after another; the caller reads the answer
 * field by field, where describe.cpp says each lies.  Both are static:
 * the page and the module run one conversion at a time, and read each
 * answer before the next.
 */

#include "numerals/answer.h"

/*
 * A numeral: a sign, a prefix, the longest with a separator between each
 * two of its digits, and one more byte, which tells a longer one.
 */
enum { INPUT = 3 + 2 * MAXLEN + 1 };
static char input[INPUT];

static struct answer a;
static struct ask q;

extern "C" {

/* Where the numeral's bytes go, at most INPUT of them. */
char *
r68input(void)
{
	return input;
}

/* The size of the input buffer. */
int
r68inputsize(void)
{
	return INPUT;
}

/*
 * Reads the len bytes of a numeral, of which the first INPUT at most are
 * in the input buffer, in inbase (0 for 10 or a prefix's) with the rest of
 * what is asked, and returns the answer with its numeral's part.  A
 * longer numeral is refused as too long, unless a fault comes within the
 * bytes at hand.
 */
const struct answer *
r68read(int len, int inbase, int places, int width, int issigned,
    int group, int prefix)
{
	q = { inbase, places, WANTEXACT | WANTPACKED | WANTWORDS | WANTFIELDS,
	    width, issigned, group, prefix };
	if (len > INPUT)
		takeanswer(input, INPUT, 1, q, a);
	else
		readanswer(input, (size_t)len, q, a);
	return &a;
}

/* The answer of the numeral read, in an output base from 2 to 68. */
const struct answer *
r68answer(int outbase)
{
	answerbase(outbase, q, a);
	return &a;
}

/* The layout of an output base from 2 to 68. */
const struct wordlayout *
r68layout(int base)
{
	static struct wordlayout l;

	l = layout(base);
	return &l;
}

}
