/*
 * The core's way into JavaScript: one conversion at a time, of a numeral
 * that the caller puts into the input buffer, into one answer (answer.h)
 * that the caller reads field by field, where describe.cpp says each
 * lies.  Both are static: the page and the module run one conversion at a
 * time, and read the answer before the next.
 */

#include "numerals/answer.h"

/* A sign, 79 bytes and one more, which tells a longer numeral. */
static char input[NUMBUF + 1];
/*
 * readanswer() refuses more than NUMBUF - 1 bytes after a sign before it
 * looks at any: it reads at most NUMBUF of them.
 */
static_assert(sizeof input >= NUMBUF, "room for all that is read");

static struct answer a;

extern "C" {

/* Where the numeral's bytes go, at most NUMBUF + 1 of them. */
char *
r68input(void)
{
	return input;
}

/*
 * Converts the len bytes in the input buffer (len counts all of the
 * numeral, whose first NUMBUF + 1 bytes are there) from inbase to
 * outbase, both from 2 to 68, rounding the exact value at places digits
 * (0 to MAXPLACES); returns the answer, with every part.  A numeral of
 * more than 79 bytes after its sign is refused before any byte past the
 * buffer would be looked at.
 */
const struct answer *
r68convert(int len, int inbase, int outbase, int places)
{
	struct ask q = { inbase, places,
	    WANTEXACT | WANTPACKED | WANTWORDS | WANTFIELDS };

	if (readanswer(input, (size_t)len, q, a) == 0)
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
