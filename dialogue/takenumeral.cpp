#include "internal.h"

#include "console/console.h"
#include "numerals/base/scan.h"

/* The status of the console for what readdigits() found. */
static int
constatus(int st)
{
	return st == NUMOK ? CON_OK : st == NUMBAD ? CON_BAD : CON_LONG;
}

/*
 * A numeral taken from the console's input, in one pass over the bytes
 * read where it can: the reader's scan finds the end of the word as it
 * takes its digits, and only a word that runs past what has been read, or
 * has a bad byte, is taken again, whole.
 */
int
takenumeral(int inbase, int signs, char *numbuf, numeral &n, size_t &bad)
{
	size_t avail, s;
	const char *p = wordat(avail);

	if (p == nullptr)
		return CON_END;
	s = signlen(p, avail, signs);
	if (scanword(p + s, avail - s, 0, inbase, scanvalue.data(), NUMBUF - 1,
	    n.digits, n.count, n.point, bad) == SCANNED) {
		n.text = p;
		n.len = s + n.count;
		n.sign = s ? p[0] : 0;
		n.base = inbase;
		n.prefix = 0;
		tookword(n.len);
		return CON_OK;
	}
	/*
	 * A word that runs past the bytes at hand, a long one, or one with a
	 * bad byte: taken whole, the long way, and looked at again.  The
	 * buffer holds a sign, 79 bytes and the NUL where signs are taken.
	 */
	n.text = numbuf;
	n.sign = s ? p[0] : 0;
	if (readword(numbuf, signs ? NUMBUF + 1 : NUMBUF, n.len) == CON_LONG)
		return CON_LONG;
	return constatus(readdigits(numbuf, n.len, inbase, signs, n, bad));
}


int
readnum(char *numbuf, int inbase, double &value)
{
	numeral n;
	size_t bad;
	int st = takenumeral(inbase, 0, numbuf, n, bad);

	if (st == CON_OK)
		value = doublevalue(n);
	else if (st == CON_BAD) {
		outstr("'digit' ");
		outdone(putbyte(outroom(BYTESHOWN), n.text[bad]));
		outstr(" too big for base ");
		outint(inbase);
		outch('\n');
	}
	return st;
}
