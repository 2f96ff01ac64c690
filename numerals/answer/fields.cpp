#include "answer.h"

#include <cstring>

#include "bytes/bytes.h"

/*
 * The columns before a word's bits and digits: the longest label,
 * "fracout digits", and one.
 */
enum { LABEL = 15 };

/* Puts n copies of c at p; returns where they end. */
static char *
repeat(char *p, char c, int n)
{
	while (n-- > 0)
		*p++ = c;
	return p;
}

/* Puts s and then v in decimal at p; returns where they end. */
static char *
putnum(char *p, const char *s, int v)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return putint(p + n, v);
}

/* Puts the label name + what at p, padded to LABEL columns. */
static char *
label(char *p, const char *name, const char *what)
{
	size_t n = std::strlen(name), w = std::strlen(what);

	std::memcpy(p, name, n);
	std::memcpy(p + n, what, w);
	return repeat(p + n + w, ' ', LABEL - (int)(n + w));
}

/* The longest line, with the most digits of every number in it. */
static_assert(sizeof "base 68: 32 fields of 1 bits, 32 bits unused\n" - 1
    <= LAYOUTSHOWN, "room for the line of every layout");

char *
drawlayout(char *p, const struct wordlayout &l)
{
	const int bits = l.bits;
	int spare = 32 - l.ndigits * bits;

	p = putnum(p, "base ", l.base);
	p = putnum(p, ": ", l.ndigits);
	p = putnum(p, " fields of ", bits);
	std::memcpy(p, bits == 1 ? " bit" : " bits", 5);
	p += bits == 1 ? 4 : 5;
	if (spare == 0) {
		std::memcpy(p, ", none unused", 13);
		p += 13;
	} else {
		p = putnum(p, ", ", spare);
		std::memcpy(p, " bits unused", 12);
		p += 12;
	}
	*p++ = '\n';
	return p;
}

/*
 * Draws a packed word in two lines at p, from its fields.  The first
 * holds the word's name and its 32 bits as 0 and 1, most significant
 * first, a group for each field, with a space between groups.  The second
 * line has, under the last bit of each field that holds a digit, that
 * digit.  Returns where the lines end, at most DRAWN bytes on.
 */
/*
 * Each line: the label, 32 bits, a space between each two of at most
 * MAXFIELDS groups, and the line break.
 */
static_assert(LABEL + 32 + (MAXFIELDS - 1) + 1 <= DRAWN / 2,
    "room for both lines of a word");

char *
drawword(char *p, const char *name, const struct field *f, int n)
{
	/* The second line, put together beside the first. */
	char under[DRAWN / 2], *u = label(under, name, " digits");
	int blanks = 0;		/* blanks owed under the second line */

	p = label(p, name, " bits");
	for (int g = 0; g < n; g++) {
		if (g > 0) {
			*p++ = ' ';
			blanks++;
		}
		for (int bit = f[g].width; bit-- > 0;)
			*p++ = (char)('0' + (f[g].value >> bit & 1));
		if (!f[g].used) {
			blanks += f[g].width;
			continue;
		}
		/* Only a digit puts the blanks before it: none trail. */
		u = repeat(u, ' ', blanks + f[g].width - 1);
		*u++ = digitchar(f[g].value);
		blanks = 0;
	}
	*p++ = '\n';
	*u++ = '\n';
	size_t len = (size_t)(u - under);
	std::memcpy(p, under, len);
	return p + len;
}

/* The bit at of a pattern. */
static int
bitof(struct pattern v, int at)
{
	return (int)((at >= 64 ? v.hi >> (at - 64) : v.lo >> at) & 1);
}

/* The longest header, its numbers at their widest. */
static_assert(sizeof "float e4m3fnuz: pseudo-denormal, sign 1, exponent "
    "-16382\n" - 1 <= 80 && LABEL + 32 + 3 + 1 <= 64 &&
    MAXFLOATBITS / 32 <= 4,
    "room for the header and every row of a float's picture");

/* The hexadecimal digit k of a pattern, from its lowest. */
static int
nibble(struct pattern w, int k)
{
	return (int)((k >= 16 ? w.hi >> 4 * (k - 16) : w.lo >> 4 * k) & 15);
}

char *
drawfloat(char *p, struct pattern v, int f)
{
	const struct floatformat ff = formatof(f);
	const struct floatparts parts = floatsplit(v, f);
	size_t n;

	std::memcpy(p, "float ", 6);
	p = putformat(p + 6, f);
	*p++ = ':';
	*p++ = ' ';
	n = std::strlen(classname[parts.kind]);
	std::memcpy(p, classname[parts.kind], n);
	p = putnum(p + n, ", sign ", parts.sign);
	if (isfinite(parts.kind) && parts.kind != FZERO) {
		std::memcpy(p, ", exponent ", 11);
		p += 11;
		if (parts.exponent < 0)
			*p++ = '-';
		p = putint(p, (int)(parts.exponent < 0 ? -parts.exponent :
		    parts.exponent));
	} else if (parts.kind == FNAN && floatquiet(v, f) >= 0) {
		/* Quiet or signalling, and its payload in hexadecimal. */
		const char *kind = floatquiet(v, f) ? ", quiet, payload 0x" :
		    ", signalling, payload 0x";
		n = std::strlen(kind);
		std::memcpy(p, kind, n);
		p += n;
		struct pattern w = floatpayload(v, f);
		int digits = 32;
		while (digits > 1 && nibble(w, digits - 1) == 0)
			digits--;
		while (digits-- > 0)
			*p++ = hexdigits[nibble(w, digits)];
	}
	*p++ = '\n';
	/* The sign, the exponent, x87's integer bit, and the fraction. */
	const int top = ff.bits - 1, fraction = ff.fracbits;
	const int significand = fraction + ff.intbit;
	for (int row = top; row >= 0; row -= 32) {
		const int low = row >= 31 ? row - 31 : 0;
		char name[24], *q = name;
		q = putnum(q, "bits ", row);
		*q++ = '-';
		q = putint(q, low);
		*q = '\0';
		char under[64], *u = label(under, "fields", "");
		p = label(p, name, "");
		for (int bit = row; bit >= low; bit--) {
			/* A space where a field begins, but not at a row's start. */
			if (bit != row && (bit == top - 1 ||
			    bit == significand - 1 || bit == fraction - 1)) {
				*p++ = ' ';
				*u++ = ' ';
			}
			*p++ = (char)('0' + bitof(v, bit));
			*u++ = bit == top ? 's' : bit >= significand ? 'e' :
			    bit >= fraction ? 'i' : 'f';
		}
		*p++ = '\n';
		*u++ = '\n';
		std::memcpy(p, under, (size_t)(u - under));
		p += u - under;
	}
	return p;
}
