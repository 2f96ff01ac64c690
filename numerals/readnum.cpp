#include "numerals.h"

#include <array>
#include <cstring>

#include "exact.h"
#include "console/bytes.h"
#include "console/console.h"

/*
 * The reader: a numeral's bytes are looked at once, eight at a time, for
 * its end, its point and its digits' values, which are checked against
 * the input base as they go; then addup() adds the digits up.
 */

/*
 * The value of every byte in a numeral: a digit's value, POINT for the
 * point, and NODIGIT for any other byte.  Both lie above every digit of
 * every base, and below 128.  Values rise with the codes of the digit
 * characters, and the bytes from z up are no digits, so a byte's code is
 * at most that of the base's last digit, and it is a digit, exactly when
 * its value here is below the base.
 */
enum { POINT = 100, NODIGIT = 127 };

static constexpr std::array<unsigned char, 256>
makescan(void)
{
	std::array<unsigned char, 256> t{};

	for (int c = 0; c < 256; c++)
		t[c] = (unsigned char)(c >= '0' && c <= '9' ? c - '0' :
		    c >= 'A' && c <= 'z' ? c - 'A' + 10 :
		    c == '.' ? POINT : NODIGIT);
	return t;
}

static constexpr std::array<unsigned char, 256> scanvalue = makescan();

/* What scan() found. */
enum {
	SCANNED,	/* a numeral of good digits, its end found */
	SCANBAD,	/* a byte that is no digit of the base, at bad */
	SCANMORE	/* no end within the bytes at hand, or no end yet after
			   79 bytes, which is too long */
};

/* Sets point to len where the numeral has no point. */
static int
scanned(size_t len, size_t &point)
{
	if (point == NUMBUF)
		point = len;
	return SCANNED;
}

/*
 * Scans the word at p, of which avail bytes are at hand, ending at white
 * space, or at avail if whole is set.  Puts each byte's value into
 * digits, which has room for NUMBUF + 8 of them, and sets len to the
 * word's length and point to its first point, or len if it has none.
 * Eight bytes at a time, where eight are at hand: one test of the word
 * for white space and one of its values against the base, and a look at
 * single bytes only where one of them fails, at the point, at a bad byte
 * or at the end.  Looks at no more than NUMBUF + 7 bytes.
 */
[[gnu::always_inline]] static inline int
scan(const char *p, size_t avail, int whole, int inbase, unsigned char *digits,
    size_t &len, size_t &point, size_t &bad)
{
	const uint64_t over = (128 - (uint64_t)inbase) * ONES;
	size_t k = 0;

	point = NUMBUF;
	for (; k + 8 <= avail && k < NUMBUF; k += 8) {
		uint64_t ends = below33(load8(p + k));
		size_t n = ends != 0 ? firstmark(ends) : 8;
		if (inbase <= 10) {
			/*
			 * Up to base 10, a byte c is a digit exactly when
			 * c ^ '0' is below the base: that is its value, and
			 * any other byte gives 10 or more, the point too.
			 * Bytewise, so the machine's own order serves.
			 */
			uint64_t w;
			std::memcpy(&w, p + k, sizeof w);
			w ^= '0' * ONES;
			std::memcpy(digits + k, &w, sizeof w);
		} else
			for (size_t j = 0; j < 8; j++)
				digits[k + j] =
				    scanvalue[(unsigned char)p[k + j]];
		/*
		 * The values at or above the base, of the bytes before the
		 * first one below 33: for a value below 128, adding
		 * 128 - inbase carries into its top bit exactly when it is the
		 * base or more, and no further.  A value of 128 or more, which
		 * only the XOR above makes, is marked by its own top bit, and
		 * may carry into the next byte's; but it is a bad byte itself,
		 * and the first one marked.
		 */
		uint64_t v = load8(digits + k);
		uint64_t high = (v | (v + over)) & 128 * ONES;
		if (n < 8)
			high &= ((uint64_t)1 << 8 * n) - 1;
		for (; high != 0; high &= high - 1) {
			size_t j = k + firstmark(high);
			if (p[j] != '.' || point != NUMBUF) {
				bad = j;
				return SCANBAD;
			}
			point = j;
		}
		if (n < 8) {
			/* A control code that is no white space is a bad byte. */
			len = k + n;
			if (!white((unsigned char)p[len])) {
				bad = len;
				return SCANBAD;
			}
			return scanned(len, point);
		}
	}
	/* Fewer than eight at hand, or 80 scanned: one at a time. */
	for (;; k++) {
		if (k >= NUMBUF)
			return SCANMORE;
		if (k == avail) {
			if (!whole)
				return SCANMORE;
			break;
		}
		unsigned char c = (unsigned char)p[k];
		if (white(c))
			break;
		digits[k] = scanvalue[c];
		if (digits[k] < inbase)
			continue;
		if (digits[k] != POINT || point != NUMBUF) {
			bad = k;
			return SCANBAD;
		}
		point = k;
	}
	len = k;
	return scanned(len, point);
}

/* The sign that a numeral may start with, 1 if it has one, or 0. */
static size_t
signof(const char *p, size_t avail, int signs)
{
	return signs && avail > 0 && (p[0] == '-' || p[0] == '+');
}

int
numdigits(const char *text, size_t len, int inbase, int signs, numeral &n,
    size_t &bad)
{
	size_t s = signof(text, len, signs), count;

	n.text = text;
	n.len = len;
	n.sign = s ? text[0] : 0;
	if (len - s > NUMBUF - 1)
		return NUMLONG;
	if (scan(text + s, len - s, 1, inbase, n.digits, count, n.point,
	    bad) == SCANBAD) {
		bad += s;
		return NUMBAD;
	}
	/* The scan stops at white space, which is no digit either. */
	if (count < len - s) {
		bad = s + count;
		return NUMBAD;
	}
	n.count = count;
	return NUMOK;
}

double
numsum(const numeral &n, int inbase)
{
	return addup(n.digits, n.point, n.count, inbase);
}

int
numvalue(const char *text, size_t len, int inbase, double &value,
    size_t &bad)
{
	numeral n;
	int st = numdigits(text, len, inbase, 0, n, bad);

	if (st == NUMOK)
		value = numsum(n, inbase);
	return st;
}

int
takenum(int inbase, int signs, char *numbuf, numeral &n, size_t &bad)
{
	size_t avail, s;
	const char *p = wordat(avail);

	if (p == nullptr)
		return CON_END;
	s = signof(p, avail, signs);
	if (scan(p + s, avail - s, 0, inbase, n.digits, n.count, n.point,
	    bad) == SCANNED) {
		n.text = p;
		n.len = s + n.count;
		n.sign = s ? p[0] : 0;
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
	switch (numdigits(numbuf, n.len, inbase, signs, n, bad)) {
	case NUMOK:
		return CON_OK;
	case NUMBAD:
		return CON_BAD;
	default:
		return CON_LONG;
	}
}

int
readnum(char *numbuf, int inbase, double &value)
{
	numeral n;
	size_t bad;
	int st = takenum(inbase, 0, numbuf, n, bad);

	if (st == CON_OK)
		value = numsum(n, inbase);
	else if (st == CON_BAD) {
		outstr("'digit' ");
		outdone(putbyte(outroom(BYTESHOWN), n.text[bad]));
		outstr(" too big for base ");
		outint(inbase);
		outch('\n');
	}
	return st;
}
