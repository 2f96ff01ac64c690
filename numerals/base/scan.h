#ifndef SCAN_H
#define SCAN_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numerals.h"
#include "bytes/bytes.h"

/*
 * The reader's scan: a numeral's bytes are looked at once, eight at a
 * time, for its end, its point and its digits' values, which are checked
 * against the input base as they go.  Inline, for a front end that finds
 * the end of a word in the bytes it has read in the same pass: the one
 * way the reader's speed is kept where the numeral is taken.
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
static_assert((int)POINT >= (int)MAXBASE && (int)NODIGIT >= (int)MAXBASE &&
    POINT < 128 && NODIGIT < 128,
    "above every digit of every base, and below 128");

constexpr std::array<unsigned char, 256>
makescan(void)
{
	std::array<unsigned char, 256> t{};

	for (int c = 0; c < 256; c++)
		t[c] = (unsigned char)(c >= '0' && c <= '9' ? c - '0' :
		    c >= 'A' && c <= 'z' ? c - 'A' + 10 :
		    c == '.' ? POINT : NODIGIT);
	return t;
}

inline constexpr std::array<unsigned char, 256> scanvalue = makescan();

/*
 * The same, but with each lower-case letter the value of its upper-case
 * one: for bases up to 42, where no lower-case letter is a digit, on the
 * command line and the page.
 */
constexpr std::array<unsigned char, 256>
makefolded(void)
{
	std::array<unsigned char, 256> t = makescan();

	for (int c = 'a'; c <= 'z'; c++)
		t[c] = (unsigned char)(c - 'a' + 10);
	return t;
}

inline constexpr std::array<unsigned char, 256> foldvalue = makefolded();
static_assert('z' - 'a' + 10 < 42 + 1 && (int)MAXBASE - 1 == 'z' - 'A' + 10,
    "lower case is no digit up to base 42");

/* What scanword() found. */
enum {
	SCANNED,	/* a numeral of good digits, its end found */
	SCANBAD,	/* a byte that is no digit of the base, at bad */
	SCANMORE	/* no end within the bytes at hand, or no end yet after
			   most bytes, which is too long */
};

/* The point of a numeral that has none, while it is scanned. */
const size_t NOPOINT = SIZE_MAX;

/* Sets point to len where the numeral has no point. */
inline int
scanned(size_t len, size_t &point)
{
	if (point == NOPOINT)
		point = len;
	return SCANNED;
}

/*
 * Scans the word at p, of which avail bytes are at hand, ending at white
 * space, or at avail if whole is set, with the values of its bytes in
 * values (scanvalue or foldvalue).  Puts each byte's value into digits,
 * which has room for most + 8 of them, and sets len to the word's length,
 * at most most, and point to its first point, or len if it has none.
 * Eight bytes at a time, where eight are at hand: one test of the word
 * for white space and one of its values against the base, and a look at
 * single bytes only where one of them fails, at the point, at a bad byte
 * or at the end.  Looks at no more than most + 8 bytes.
 */
[[gnu::always_inline]] inline int
scanword(const char *p, size_t avail, int whole, int inbase,
    const unsigned char *values, size_t most, unsigned char *digits,
    size_t &len, size_t &point, size_t &bad)
{
	const uint64_t over = (128 - (uint64_t)inbase) * ONES;
	size_t k = 0;

	point = NOPOINT;
	for (; k + 8 <= avail && k <= most; k += 8) {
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
				digits[k + j] = values[(unsigned char)p[k + j]];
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
			if (j >= most)
				return SCANMORE;
			if (p[j] != '.' || point != NOPOINT) {
				bad = j;
				return SCANBAD;
			}
			point = j;
		}
		if (n < 8) {
			/* A control code that is no white space is a bad byte. */
			len = k + n;
			if (len > most || (len == most &&
			    !white((unsigned char)p[len])))
				return SCANMORE;
			if (!white((unsigned char)p[len])) {
				bad = len;
				return SCANBAD;
			}
			return scanned(len, point);
		}
	}
	/* Fewer than eight at hand, or more than most scanned: one at a
	 * time. */
	for (;; k++) {
		if (k > most)
			return SCANMORE;
		if (k == avail) {
			if (!whole)
				return SCANMORE;
			break;
		}
		unsigned char c = (unsigned char)p[k];
		if (white(c))
			break;
		/* A character past the most. */
		if (k == most)
			return SCANMORE;
		digits[k] = values[c];
		if (digits[k] < inbase)
			continue;
		if (digits[k] != POINT || point != NOPOINT) {
			bad = k;
			return SCANBAD;
		}
		point = k;
	}
	len = k;
	return scanned(len, point);
}

/*
 * The length of the sign that a numeral of avail bytes at p starts with,
 * where signs are taken: 1 if it has one, or 0.
 */
inline size_t
signlen(const char *p, size_t avail, int signs)
{
	return signs && avail > 0 && (p[0] == '-' || p[0] == '+');
}

#endif
