#include "read.h"

#include <cstdint>
#include <cstring>

#include "numerals/base/rooms.h"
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

/* Whether c begins an exponent of a numeral of the base, with or
 * without a prefix: e in base 10, p after 0x, and @ in every base, for
 * no base has @ for a digit. */
static int
exponentletter(unsigned char c, int base, int prefix)
{
	if (c == '@')
		return 1;
	if (c == 'e' || c == 'E')
		return base == 10 && prefix == 0;
	return (c == 'p' || c == 'P') && base == 16 && prefix != 0;
}

/* Whether c stands between two digits as a separator: ', and _ where
 * it is no digit. */
static int
separator(unsigned char c, int base)
{
	return c == '\'' || (c == '_' && base <= 40);
}

/*
 * An exponent stops growing once it passes EXPONENTMOST: any exponent
 * that far either way, even a power of two's, a quarter of it in
 * hexadecimal places, moves a numeral of at most MAXLEN digits past the
 * rooms, unless it is zero.  The next digit is added to at most
 * EXPONENTMOST, in 64 bits on every machine.
 */
const int64_t EXPONENTMOST = 1000000000;
static_assert(EXPONENTMOST / 4 > (int64_t)MAXDIGITS + 2 * MAXLEN,
    "an exponent past the most takes every numeral past the rooms");
static_assert(EXPONENTMOST <= (INT64_MAX - 9) / 10,
    "an exponent's next digit is added without overflow");

/*
 * The exponent from p[k] on, the byte after its letter: an optional sign
 * and decimal digits to the end of the word, into e, which stops growing
 * past EXPONENTMOST.  Returns NUMOK, NUMMORE, or NUMBAD at bad, the letter
 * itself where no digit follows it.
 */
static int
exponent(const char *p, size_t k, size_t avail, int whole, int64_t &e,
    size_t &len, size_t &bad)
{
	const size_t letter = k - 1;
	int negative = 0, digits = 0;

	e = 0;
	if (k < avail && (p[k] == '-' || p[k] == '+'))
		negative = p[k++] == '-';
	for (; k < avail && !white((unsigned char)p[k]); k++) {
		if (p[k] < '0' || p[k] > '9') {
			bad = digits ? k : letter;
			return NUMBAD;
		}
		if (e <= EXPONENTMOST)
			e = e * 10 + (p[k] - '0');
		digits = 1;
	}
	if (k == avail && !whole)
		return NUMMORE;
	if (!digits) {
		bad = letter;
		return NUMBAD;
	}
	e = negative ? -e : e;
	len = k;
	return NUMOK;
}

/*
 * The digits of n, a numeral without a repeat, times 2^twos (twos from 0
 * to 3, for a hexadecimal float) and then times base^shift, the point
 * moved: its value once its exponent is applied, with no zeros before its
 * first nonzero digit, and those typed after its last.  Returns NUMROOM
 * where that passes the base's introom[] integer digits or MAXLEN
 * fraction digits (rooms.h); for a value rounded to a float, where
 * floating is set, it has up to floatroom[] fraction digits, and one past
 * the rooms is 0 and marked beyond every float.
 */
static int
scale(struct numeral &n, int twos, int64_t shift, int floating)
{
	unsigned char *d = n.digits;
	size_t total = n.count, ints = n.point;

	if (n.point < n.count)
		std::memmove(d + n.point, d + n.point + 1, --total - n.point);
	if (twos > 0) {
		unsigned carry = 0;
		for (size_t i = total; i-- > 0;) {
			unsigned v = ((unsigned)d[i] << twos) + carry;
			d[i] = (unsigned char)(v & 15);
			carry = v >> 4;
		}
		if (carry != 0) {
			std::memmove(d + 1, d, total++);
			d[0] = (unsigned char)carry;
			ints++;
		}
	}
	size_t first = 0;
	while (first < total && d[first] == 0)
		first++;
	if (first == total) {
		/* Zero, whatever the exponent. */
		d[0] = 0;
		n.count = n.point = n.repeat = n.divisor = 1;
		return NUMOK;
	}
	/* The zeros after the last nonzero digit are kept, as typed: they
	 * count among the digits the numeral was typed with. */
	total -= first;
	std::memmove(d, d + first, total);
	/*
	 * The integer digits once the point is moved, and the fraction's, in
	 * 64 bits: ints, first and total are at most MAXDIGITS, and shift
	 * at most EXPONENTMOST and a little either way.  Past the check,
	 * point lies from -places to most, and frac from -most to places.
	 */
	const int64_t most = introom[n.base], tiny = tinyroom[n.base];
	const int64_t places = floating ? (int64_t)floatroom[n.base] :
	    (int64_t)MAXLEN;
	const int64_t point = (int64_t)ints - (int64_t)first + shift;
	const int64_t frac = (int64_t)total - point;
	if (floating && (point > most || point <= -tiny)) {
		/* Rounded to a float: above every one, or below half the
		 * least, where it rounds to zero. */
		d[0] = 0;
		n.count = n.point = n.repeat = n.divisor = 1;
		n.beyond = point > most ? 1 : -1;
		return NUMOK;
	}
	/* Past the first check, a float's first digit is within tiny of
	 * the point, and its digits within its places: in base 10 and 16
	 * every numeral typed out whose value a float can hold. */
	static_assert(MAXLEN + TINYDECIMALS <= FLOATPLACES,
	    "room for a float's digits");
	if (point > most || frac > places)
		return NUMROOM;
	if (point <= 0) {
		/* Zeros after the point, before the digits. */
		std::memmove(d + 1 - point, d, total);
		std::memset(d + 1, 0, (size_t)-point);
		d[0] = POINT;
		n.point = 0;
		n.count = total + 1 + (size_t)-point;
	} else if (frac <= 0) {
		std::memset(d + total, 0, (size_t)-frac);
		n.point = n.count = (size_t)point;
	} else {
		std::memmove(d + point + 1, d + point, (size_t)frac);
		d[point] = POINT;
		n.point = (size_t)point;
		n.count = total + 1;
	}
	n.repeat = n.divisor = n.count;
	return NUMOK;
}

/*
 * The numeral from p[at] on, a byte at a time: digits, one point, a
 * separator between two digits, which is left out, after the point,
 * repeating digits in parentheses at the end, or else an exponent.  As
 * readnumeral(), with bad the index in p.  No base has a parenthesis for
 * a digit, so a numeral's parentheses are never its digits.
 */
static int
slowly(const char *p, size_t at, size_t avail, int whole,
    const unsigned char *values, const struct readrules &r,
    struct numeral &n, size_t &bad)
{
	const size_t most = r.most;
	const int base = n.base;
	size_t k = at, count = 0, point = NOPOINT, repeat = NOPOINT, open = 0;
	size_t slash = NOPOINT, over = 0;	/* p/q: its slash, at over */
	int digit = 0;		/* the byte before was a digit */
	int digits = 0;		/* a digit has been read */
	int64_t e = 0;

	for (;; k++) {
		if (k == avail) {
			if (!whole)
				return NUMMORE;
			break;
		}
		unsigned char c = (unsigned char)p[k];
		if (white(c))
			break;
		if (separator(c, base)) {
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
			    !white((unsigned char)p[k + 1]) &&
			    !separator((unsigned char)p[k + 1], base) &&
			    p[k + 1] != '(' && p[k + 1] != ')' &&
			    !exponentletter((unsigned char)p[k + 1], base,
			    n.prefix)) {
				bad = k + 1;
				return NUMBAD;
			}
			bad = k;
			return NUMSEP;
		}
		if (c == '/') {
			/* Between two whole numbers, once: p/q. */
			if (!digit || point != NOPOINT || slash != NOPOINT) {
				bad = k;
				return NUMBAD;
			}
			if (count == most)
				return NUMLONG;
			slash = count;
			over = k;
			n.digits[count++] = POINT;
			digit = 0;
			continue;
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
		if (digits && repeat == NOPOINT && slash == NOPOINT &&
		    exponentletter(c, base, n.prefix)) {
			int st = exponent(p, k + 1, avail, whole, e, k, bad);
			if (st != NUMOK)
				return st;
			n.exponent = c == '@' ? '@' : c | 0x20;
			break;
		}
		unsigned char v = values[c];
		/* A character past the most. */
		if (count == most)
			return NUMLONG;
		if (v >= base && (v != POINT || point != NOPOINT ||
		    slash != NOPOINT)) {
			bad = k;
			return NUMBAD;
		}
		if (v == POINT)
			point = count;
		n.digits[count++] = v;
		digit = v != POINT;
		digits |= digit;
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
	n.divisor = count;
	if (slash != NOPOINT) {
		/* q has digits, not all 0. */
		if (slash + 1 == count) {
			bad = over;
			return NUMBAD;
		}
		size_t i = slash + 1;
		while (i < count && n.digits[i] == 0)
			i++;
		if (i == count) {
			bad = over + 1;
			return NUMZERO;
		}
		n.point = slash;
		n.divisor = slash + 1;
	}
	if (n.exponent == 'e' || n.exponent == '@')
		return scale(n, 0, e, r.floating);
	if (n.exponent == 'p') {
		/* 2^e is 2^(e mod 4) 16^(e div 4), rounded down. */
		int64_t twos = ((e % 4) + 4) % 4;
		return scale(n, (int)twos, (e - twos) / 4, r.floating);
	}
	return NUMOK;
}

int
readnumeral(const char *p, size_t avail, int whole,
    const struct readrules &rules, struct numeral &n, size_t &bad)
{
	/* A copy, which the numeral's stores cannot be taken to change. */
	const struct readrules r = rules;
	size_t s = signlen(p, avail, r.signs), len;
	int base = r.inbase != 0 ? r.inbase : 10;

	n.text = p;
	n.sign = s ? p[0] : 0;
	n.prefix = 0;
	n.exponent = 0;
	n.beyond = 0;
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
		n.count = n.repeat = n.divisor = len;
		return NUMOK;
	case SCANBAD:
		bad += at;
		if (r.extras && (separator((unsigned char)p[bad], base) ||
		    p[bad] == '(' || p[bad] == ')' || p[bad] == '/' ||
		    exponentletter((unsigned char)p[bad], base, n.prefix)))
			return slowly(p, at, avail, whole, values, r, n, bad);
		return NUMBAD;
	default:
		/* No end within the bytes at hand, or too long: separators
		 * may make up the difference. */
		if (r.extras)
			return slowly(p, at, avail, whole, values, r, n, bad);
		return avail - at > r.most ? NUMLONG : NUMMORE;
	}
}

int
readdigits(const char *text, size_t len, int inbase, int signs, numeral &n,
    size_t &bad)
{
	const struct readrules r = { inbase, signs, 0, NUMBUF - 1, 0 };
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
