#include "numerals.h"

#include <cstring>

#include "bytes/bytes.h"

/*
 * What says why a numeral is refused, in the same words wherever it is
 * shown: on standard error after the command line's numeral, or beside
 * the numeral in the page.
 */

/* The reasons, in the order of their numbers; a byte and a base go in. */
static constexpr const char *reasons[] = {
	"an empty numeral",
	"no digits after the sign",
	"more than 79 characters",
	"' is not a digit of base ",
	"integer part too large for base ",
	"a negative number has no packed form",
	"a sign has no packed form",
};
static_assert(sizeof reasons / sizeof reasons[0] == REASONS,
    "a text for every reason");

/* The same, as a program reads them. */
const char *const reasonname[REASONS] = {
	"empty",
	"nodigits",
	"long",
	"digit",
	"large",
	"negative",
	"signed",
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
 * What goes into a reason besides its text: a quote and a byte shown
 * before it, a base of at most two digits after it, and a hint.
 */
static_assert(MAXBASE < 100, "a base has at most two digits");
static_assert(1 + BYTESHOWN + longest() + 2 + sizeof " (X is)" - 1 <=
    REASONSHOWN, "room for every reason");

static_assert(NUMERALSHOWN >= NUMBUF * BYTESHOWN + sizeof "..." - 1,
    "room for every numeral");

static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

char *
putreason(char *p, const struct numeral &n, int why, size_t bad, int base)
{
	char c = why == NOTDIGIT ? n.text[bad] : 0;

	if (why == NOTDIGIT)
		p = putbyte(put(p, "'"), c);
	p = put(p, reasons[why]);
	if (why == NOTDIGIT || why == TOOLARGE)
		p = putint(p, base);
	/* A lower-case letter whose upper-case form is a digit of the base. */
	if (c >= 'a' && c <= 'z' && c - 'a' + 10 < base) {
		p = put(p, " (");
		*p++ = (char)(c - 'a' + 'A');
		p = put(p, " is)");
	}
	return p;
}

char *
putnumeral(char *p, const struct numeral &n)
{
	size_t most = NUMBUF - 1 + (n.sign != 0);
	size_t shown = n.len < most ? n.len : most;

	for (size_t i = 0; i < shown; i++)
		p = putbyte(p, n.text[i]);
	if (n.len > shown)
		p = put(p, "...");
	return p;
}
