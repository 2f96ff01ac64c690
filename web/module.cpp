/*
 * The core's way into JavaScript: one numeral at a time, which the caller
 * puts into the input buffer, read into one answer (answer.h) by the
 * request the caller gives, and then answered in one of its output bases
 * after another; the caller reads the answer field by field, where
 * describe.cpp says each lies.  Both are static: the page and the module
 * run one conversion at a time, and read each answer before the next.
 * The core judges the request, as it does the command line's.
 */

#include <cstring>

#include "numerals/answer/answer.h"
#include "numerals/exact/floats.h"
#include "web/marks.h"

/*
 * A numeral: a sign, a prefix, the longest with a separator between each
 * two of its digits, and one more byte, which tells a longer one.
 */
enum { INPUT = 3 + 2 * MAXLEN + 1 };
static char input[INPUT];

static struct answer a;
static struct ask q;
/* The output bases as JavaScript puts them, marks and all (marks.h). */
static double bases[MAXOUT];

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

/* Where the output bases go, at most MAXOUT of them. */
double *
r68bases(void)
{
	return bases;
}

/*
 * The code of the float format named by the len bytes in the input
 * buffer, as struct ask takes it, or -1 for no format.
 */
int32_t
r68format(int len)
{
	if (len < 0 || len >= INPUT || std::memchr(input, '\0', (size_t)len))
		return -1;
	input[len] = '\0';
	return findformat(input);
}

/*
 * Reads the len bytes of a numeral, of which the first INPUT at most are
 * in the input buffer, in inbase (UNSET for 10 or a prefix's) with the
 * rest of what is asked, nout output bases, the first MAXOUT of them in
 * the bases' buffer, and a float format to write and one to read (0 for
 * none, else a code of r68format(), as struct ask has them), and returns
 * the answer with its numeral's part, or the request's refusal.  A
 * longer numeral is refused as too long, unless a fault comes within the
 * bytes at hand.  bytes asks for a float's bytes, saturate for
 * saturation and exponent for the exponent form, as struct ask has
 * them.
 */
const struct answer *
r68read(int len, double inbase, int nout, double places, double width,
    int issigned, double group, int prefix, int repeat, double writefloat,
    double readfloat, int shortest, int bytes, int saturate, int exponent)
{
	q.inbase = widen(inbase);
	q.nout = nout;
	for (int i = 0; i < nout && i < MAXOUT; i++)
		q.outbase[i] = widen(bases[i]);
	q.places = widen(places);
	q.parts = WANTEXACT | WANTPACKED | WANTWORDS | WANTFIELDS;
	q.width = widen(width);
	q.issigned = issigned;
	q.group = widen(group);
	q.prefix = prefix;
	q.repeat = repeat;
	q.writefloat = widen(writefloat);
	q.readfloat = widen(readfloat);
	q.shortest = shortest;
	q.bytes = bytes;
	q.saturate = saturate;
	q.exponent = exponent;
	if (writefloat != 0 || readfloat != 0)
		q.parts |= WANTFLOAT;
	if (len < 0)
		len = 0;
	/* Judged once, then read, as the filter reads a run of words. */
	answerready(q, a);
	if (len > INPUT)
		takenext(input, INPUT, 1, a);
	else
		readnext(input, (size_t)len, a);
	return &a;
}

/* The answer of the numeral read, in its output base k, from 0. */
const struct answer *
r68answer(int k)
{
	answerbase(k, a);
	return &a;
}

/* The layout of an output base, or null for a base outside the rules. */
const struct wordlayout *
r68layout(double base)
{
	return outlayout(widen(base));
}

}
