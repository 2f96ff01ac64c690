#include "read.h"

#include <cstring>

#include "bytes/bytes.h"
#include "numerals/base/rooms.h"

/*
 * What says why a numeral is refused, in the same words wherever it is
 * shown: on standard error after the command line's numeral, or beside
 * the numeral in the page.
 */

/*
 * The reasons of a numeral, in the order of their numbers; a character or
 * a number goes in, and for NODIGITS what the digits should have followed.
 * Those of a request are put by putverdict() (request.cpp).
 */
static constexpr const char *reasons[] = {
	"an empty numeral",
	"no digits",
	"more than ",
	" is not a digit of base ",
	"a ' goes only between two digits",
	"integer part too large for base ",
	"a negative number has no packed form",
	"does not fit in ",
	"",
	"its digits repeat after more than ",
	"its exponent takes it past ",
	"a bit pattern is a whole number below 2^",
	"its denominator is 0",
	"the format has no infinity",
	"the format has no NaN",
};
static_assert(sizeof reasons / sizeof reasons[0] == BADINBASE,
    "a text for every reason of a numeral");

/* The same, as a program reads them. */
const char *const reasonname[REASONS] = {
	"empty",
	"nodigits",
	"long",
	"digit",
	"separator",
	"large",
	"negative",
	"range",
	"repeat",
	"over",
	"large",
	"pattern",
	"zero",
	"noinfinity",
	"nonan",
	"inbase",
	"outbase",
	"outbases",
	"digits",
	"width",
	"group",
	"signed",
	"repeatdigits",
	"float",
	"floatwith",
	"shortest",
	"bytes",
	"saturate",
};

static constexpr size_t
length(const char *s)
{
	size_t n = 0;

	while (s[n] != '\0')
		n++;
	return n;
}

static constexpr size_t
longest(void)
{
	size_t most = 0;

	for (const char *r : reasons)
		most = length(r) > most ? length(r) : most;
	return most;
}

/*
 * What goes into a reason besides its text: a character, quoted, and its
 * code point, before it; a number of at most five digits after it, and
 * " characters" or " bits"; and a hint.
 */
static_assert(MAXBASE < 100000 && MAXLEN < 100000 && MAXWIDTH < 100000,
    "every number has at most five digits");
static_assert(MAXPLACES < 1000000 && sizeof "its digits repeat after more "
    "than 100000 digits" - 1 <= REASONSHOWN, "room for the note of a repeat");
static_assert(sizeof "a bit pattern is a whole number below 2^128 (0b is "
    "read as digits of base 68)" - 1 <= REASONSHOWN,
    "room for a pattern's reason");
static_assert(sizeof "'' (U+10FFFF)" - 1 + 4 + longest() + 5 +
    sizeof " characters" - 1 + sizeof " (0x names base 16)" - 1 <=
    REASONSHOWN, "room for every reason");

static_assert(MAXLEN < 100000 && MAXDECIMALS < 100000 && MAXHEXITS < 100000 &&
    sizeof "its exponent takes it past 16496 fraction digits or 19728 "
    "integer digits" - 1 <= REASONSHOWN, "room for the bound of an exponent");

static_assert(NUMERALSHOWN >= (1 + NUMBUF - 1) * CHARSHOWN + sizeof "..." - 1,
    "room for every numeral");

static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

/* The base a prefix's letter names: 16, 8, 2, or 0 for none. */
static int
prefixbase(char c)
{
	return c == 'x' || c == 'X' ? 16 : c == 'o' || c == 'O' ? 8 :
	    c == 'b' || c == 'B' ? 2 : 0;
}

/*
 * The character at text[bad], for a reason: quoted, and with its code
 * point after it where it is no ASCII; by its code point alone where it
 * prints nothing; a byte that begins no character as \x and two digits.
 */
static char *
putbad(char *p, const struct numeral &n, size_t bad)
{
	uint32_t cp = 0;
	int len = utf8char(n.text + bad, n.len - bad, cp);

	if (len > 0 && invisible(cp))
		return putcodepoint(p, cp);
	*p++ = '\'';
	if (len == 0)
		p = putbyte(p, n.text[bad]);
	else {
		std::memcpy(p, n.text + bad, (size_t)len);
		p += len;
	}
	*p++ = '\'';
	if (len > 1) {
		p = put(p, " (");
		p = putcodepoint(p, cp);
		*p++ = ')';
	}
	return p;
}

/*
 * A parenthesis out of place, or the byte after the repeating digits,
 * at n.text[bad], told apart by what comes before it.
 */
static char *
putrepeat(char *p, const struct numeral &n, size_t bad)
{
	const char *before = n.text, *at = n.text + bad;

	if (std::memchr(before, ')', bad) != nullptr)
		return put(putbad(p, n, bad), " after the repeating digits");
	if (*at == '(') {
		if (std::memchr(before, '.', bad) == nullptr)
			return put(p, "'(' before the point");
		if (std::memchr(before, '(', bad) != nullptr)
			return put(p, "a second '('");
		return put(p, "'(' without ')'");
	}
	if (*at == ')')
		return put(p, bad > 0 && at[-1] == '(' ? "'()' without digits" :
		    "')' without '('");
	return p;
}

char *
putreason(char *p, const struct numeral &n, int why, size_t bad, int number)
{
	if (why == REPEAT)
		return putrepeat(p, n, bad);
	if (why == NOTDIGIT)
		p = putbad(p, n, bad);
	/* The separator as it was typed: ' or _. */
	if (why == SEPARATOR && bad < n.len && n.text[bad] == '_')
		return put(p, "a _ goes only between two digits");
	p = put(p, reasons[why]);
	switch (why) {
	case NODIGITS:
		/* A lone point has digits neither before it nor after it. */
		if (n.prefix)
			return put(p, " after the prefix");
		return n.count == 0 && n.sign ? put(p, " after the sign") : p;
	case TOOLONG:
		return put(putint(p, number), " characters");
	case NOTDIGIT:
	case TOOLARGE:
		p = putint(p, number);
		break;
	case RANGE:
		return put(putint(p, number), number == 1 ? " bit" : " bits");
	case LONGREPEAT:
		return put(putint(p, number), " digits");
	case BADPATTERN:
		p = putint(p, number);
		/* A prefix of another base, read as digits of this one. */
		if (n.prefix == 0 && n.len >= (size_t)(n.sign != 0) + 2 &&
		    n.text[n.sign != 0] == '0' &&
		    prefixbase(n.text[(n.sign != 0) + 1]) != 0) {
			p = put(p, " (0");
			*p++ = n.text[(n.sign != 0) + 1];
			p = putint(put(p, " is read as digits of base "), n.base);
			*p++ = ')';
		}
		return p;
	case PASTROOM:
		p = putint(put(putint(p, MAXLEN), " fraction digits or "),
		    introom[n.base]);
		return put(p, " integer digits");
	default:
		return p;
	}
	if (why != NOTDIGIT)
		return p;
	char c = n.text[bad];
	size_t s = n.sign != 0;
	/* A lower-case letter whose upper-case form is a digit of the base. */
	if (c >= 'a' && c <= 'z' && c - 'a' + 10 < number) {
		p = put(p, " (");
		*p++ = (char)(c - 'a' + 'A');
		p = put(p, " is)");
	} else if (bad == s + 1 && n.text[s] == '0' && prefixbase(c) != 0) {
		/* The letter of a prefix that names another base. */
		p = put(p, " (0");
		*p++ = c;
		p = putint(put(p, " names base "), prefixbase(c));
		*p++ = ')';
	}
	return p;
}

char *
putnumeral(char *p, const struct numeral &n)
{
	size_t i = 0, used;
	int shown = 0, most = NUMBUF - 1 + (n.sign != 0);

	for (; i < n.len && shown < most; i += used, shown++)
		p = putcharacter(p, n.text + i, n.len - i, used);
	if (i < n.len)
		p = put(p, "...");
	return p;
}

int
charcount(const struct numeral &n, size_t k)
{
	size_t i = 0;
	int count = 0;
	uint32_t cp;

	while (i < k) {
		int len = utf8char(n.text + i, n.len - i, cp);
		i += len > 0 ? (size_t)len : 1;
		count++;
	}
	return count;
}
