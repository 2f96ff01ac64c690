#include "read.h"

#include "numerals/base/scan.h"

/*
 * The reader: a numeral is scanned (scan.h), eight bytes at a time, and
 * then addup() may add its digits up.  A sign and a prefix are taken
 * before the scan, and a numeral with separators between its digits is
 * taken again, a byte at a time, where the scan stops at one.
 */

/* The base a prefix's letter names: 16, 8, 2, or 0 for none. */
static int
prefixbase(char c)
{
	return c == 'x' || c == 'X' ? 16 : c == 'o' || c == 'O' ? 8 :
	    c == 'b' || c == 'B' ? 2 : 0;
}

/*
 * The numeral from p[at] on, a byte at a time: digits, one point, a '
 * between two digits, which is left out, and after the point, repeating
 * digits in parentheses at the end.  As readnumeral(), with bad the index
 * in p.  No base has a parenthesis for a digit, so a numeral's
 * parentheses are never its digits.
 */
static int
slowly(const char *p, size_t at, size_t avail, int whole,
    const unsigned char *values, size_t most, struct numeral &n, size_t &bad)
{
	const int base = n.base;
	size_t k = at, count = 0, point = NOPOINT, repeat = NOPOINT, open = 0;
	int digit = 0;		/* the byte before was a digit */

	for (;; k++) {
		if (k == avail) {
			if (!whole)
				return NUMMORE;
			break;
		}
		unsigned char c = (unsigned char)p[k];
		if (white(c))
			break;
		if (c == '\'') {
			if (k + 1 == avail && !whole)
				return NUMMORE;
			/* After a digit, a byte that is no digit of the base
			 * is refused as itself; a point, a parenthesis, a ',
			 * white space or the end, as a ' out of place. */
			unsigned char after = k + 1 < avail ?
			    values[(unsigned char)p[k + 1]] : (unsigned char)POINT;
			if (digit && after < base) {
				digit = 0;
				continue;
			}
			if (digit && after != POINT &&
			    !white((unsigned char)p[k + 1]) && p[k + 1] != '\'' &&
			    p[k + 1] != '(' && p[k + 1] != ')') {
				bad = k + 1;
				return NUMBAD;
			}
			bad = k;
			return NUMSEP;
		}
		if (c == '(') {
			/* After the point, once. */
			if (point == NOPOINT || repeat != NOPOINT) {
				bad = k;
				return NUMREPEAT;
			}
			repeat = count;
			open = k;
			digit = 0;
			continue;
		}
		if (c == ')') {
			/* After a ( and a digit, and at the end. */
			if (repeat == NOPOINT || repeat == count) {
				bad = k;
				return NUMREPEAT;
			}
			if (k + 1 == avail && !whole)
				return NUMMORE;
			if (k + 1 < avail && !white((unsigned char)p[k + 1])) {
				bad = k + 1;
				return NUMREPEAT;
			}
			open = 0;
			k++;
			break;
		}
		unsigned char v = values[c];
		/* A character past the most. */
		if (count == most)
			return NUMLONG;
		if (v >= base && (v != POINT || point != NOPOINT)) {
			bad = k;
			return NUMBAD;
		}
		if (v == POINT)
			point = count;
		n.digits[count++] = v;
		digit = v != POINT;
	}
	/* A ( that no ) closes. */
	if (repeat != NOPOINT && open != 0) {
		bad = open;
		return NUMREPEAT;
	}
	n.len = k;
	n.count = count;
	n.point = point == NOPOINT ? count : point;
	n.repeat = repeat == NOPOINT ? count : repeat;
	return NUMOK;
}

int
readnumeral(const char *p, size_t avail, int whole, const struct readrules &r,
    struct numeral &n, size_t &bad)
{
	size_t s = signlen(p, avail, r.signs), len;
	int base = r.inbase != 0 ? r.inbase : 10;

	n.text = p;
	n.sign = s ? p[0] : 0;
	n.prefix = 0;
	const unsigned char *values = r.extras && base <= 42 ?
	    foldvalue.data() : scanvalue.data();
	/* A prefix, where its letter is no digit of the base. */
	if (r.extras && avail >= s + 2 && p[s] == '0' &&
	    prefixbase(p[s + 1]) != 0 && values[(unsigned char)p[s + 1]] >= base) {
		int named = prefixbase(p[s + 1]);
		if (r.inbase != 0 && named != r.inbase) {
			bad = s + 1;
			n.base = base;
			return NUMBAD;
		}
		base = named;
		n.prefix = 2;
		values = foldvalue.data();
	}
	n.base = base;
	size_t at = s + (size_t)n.prefix;
	switch (scanword(p + at, avail - at, whole, base, values, r.most,
	    n.digits, len, n.point, bad)) {
	case SCANNED:
		n.len = at + len;
		n.count = n.repeat = len;
		return NUMOK;
	case SCANBAD:
		bad += at;
		if (r.extras && (p[bad] == '\'' || p[bad] == '(' ||
		    p[bad] == ')'))
			return slowly(p, at, avail, whole, values, r.most, n, bad);
		return NUMBAD;
	default:
		/* No end within the bytes at hand, or too long: separators
		 * may make up the difference. */
		if (r.extras)
			return slowly(p, at, avail, whole, values, r.most, n, bad);
		return avail - at > r.most ? NUMLONG : NUMMORE;
	}
}

int
readdigits(const char *text, size_t len, int inbase, int signs, numeral &n,
    size_t &bad)
{
	const struct readrules r = { inbase, signs, 0, NUMBUF - 1 };
	int st = readnumeral(text, len, 1, r, n, bad);

	/* The scan stops at white space, which is no digit either, unless
	 * it comes past the most. */
	if (st == NUMOK && n.len < len) {
		if (n.count >= r.most)
			return NUMLONG;
		bad = n.len;
		return NUMBAD;
	}
	n.len = len;
	return st;
}
