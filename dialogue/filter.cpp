#include "dialogue.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "internal.h"

/*
 * The conversions asked for on the command line: each numeral given, or
 * each word of standard input, gives one line on standard output, its
 * digits or, for a numeral refused, an empty line, so that line k of the
 * output always answers numeral k; a refused numeral's reason goes to
 * standard error.
 */

/* Why a numeral is refused. */
enum { EMPTY, NODIGITS, TOOLONG, NOTDIGIT, TOOLARGE, NEGATIVE, SIGNED };

/* The reasons, each after the numeral and ": ". */
static constexpr const char *reasons[] = {
	"",
	"no digits after the sign",
	"more than 79 characters",
	"' is not a digit of base ",
	"integer part too large for base ",
	"a negative number has no packed form",
	"a sign has no packed form",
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
 * The room for a reason with what goes into it: a quote and a byte
 * shown before it, a base of two digits after it, and a hint.
 */
static constexpr size_t REASON = 1 + BYTESHOWN + longest() + 2 +
    sizeof " (X is)" - 1;

/*
 * The line that reports a refused numeral: "radix68: ", the numeral cut
 * after its sign and 79 bytes, with each byte in a form safe to show,
 * "...", ": ", the reason and the line break.
 */
static constexpr size_t REFUSAL = sizeof "radix68: " - 1 +
    NUMBUF * BYTESHOWN + sizeof "..." - 1 + sizeof ": " - 1 + REASON + 1;
static_assert(MAXBASE < 100, "a base has at most two digits");

static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

/*
 * Reports a refused numeral on standard error: the program's name, the
 * numeral, and why: for NOTDIGIT the byte at n.text[bad] that is no digit
 * of base, for TOOLARGE the output base.  Its line on standard output is
 * empty.  Returns 1, for a numeral refused.
 */
static int
refuse(const struct numeral &n, int why, size_t bad, int base)
{
	char line[REFUSAL], *p = put(line, "radix68: ");
	size_t most = NUMBUF - 1 + (n.sign != 0);
	size_t shown = n.len < most ? n.len : most;

	for (size_t i = 0; i < shown; i++)
		p = putbyte(p, n.text[i]);
	if (n.len > shown)
		p = put(p, "...");
	if (why == EMPTY)
		p = put(p, "an empty numeral");
	else {
		p = put(p, ": ");
		if (why == NOTDIGIT)
			p = putbyte(put(p, "'"), n.text[bad]);
		p = put(p, reasons[why]);
	}
	if (why == NOTDIGIT || why == TOOLARGE)
		p = putint(p, base);
	/* A lower-case letter whose upper-case form is a digit of the base. */
	char c = why == NOTDIGIT ? n.text[bad] : 0;
	if (c >= 'a' && c <= 'z' && c - 'a' + 10 < base) {
		p = put(p, " (");
		*p++ = (char)(c - 'a' + 'A');
		p = put(p, " is)");
	}
	*p++ = '\n';
	errline(line, (size_t)(p - line));
	outch('\n');
	return 1;
}

/*
 * Writes the line of a numeral in the packed form, with what the mode
 * asks for after the digits; a value too large for a word is refused
 * instead.  Returns 1 for a numeral refused, otherwise 0.
 */
static int
packed(const request &r, const struct numeral &n, const struct layout &l)
{
	uint32_t intout = 0, fracout = 0;
	char *p;

	if (pack(numsum(n, r.inbase), l, intout, fracout) != 0)
		return refuse(n, TOOLARGE, 0, r.outbase);
	/* The digits, and two words of a space and eight digits. */
	p = unpack(outroom(UNPACKED + 2 * 9 + 1), intout, fracout, l);
	if (r.mode == WORDS) {
		*p++ = ' ';
		p = puthex(p, intout);
		*p++ = ' ';
		p = puthex(p, fracout);
	}
	*p++ = '\n';
	outdone(p);
	if (r.mode == FIELDS) {
		p = drawlayout(outroom(LAYOUTSHOWN + 2 * DRAWN + 1), l);
		p = drawword(p, "intout", intout, l, 1);
		p = drawword(p, "fracout", fracout, l, 0);
		*p++ = '\n';
		outdone(p);
	}
	return 0;
}

/*
 * Answers one numeral as read, with the status of the console: writes its
 * line, or refuses it.  Returns 1 for a numeral refused, otherwise 0.
 */
static int
answer(const request &r, int st, const struct numeral &n, size_t bad,
    const struct layout &l)
{
	if (st == CON_LONG)
		return refuse(n, TOOLONG, 0, 0);
	if (st == CON_BAD)
		return refuse(n, NOTDIGIT, bad, r.inbase);
	if (n.count == 0)
		return refuse(n, n.len == 0 ? EMPTY : NODIGITS, 0, 0);
	if (r.mode != EXACT && n.sign != 0)
		return refuse(n, n.sign == '-' ? NEGATIVE : SIGNED, 0, 0);
	if (r.mode != EXACT)
		return packed(r, n, l);
	char *p = expand(outroom(EXPANDED + 1), n, r.inbase, r.outbase,
	    r.places);
	*p++ = '\n';
	outdone(p);
	return 0;
}

/* The status of the console for what numdigits() found. */
static int
constatus(int st)
{
	return st == NUMOK ? CON_OK : st == NUMBAD ? CON_BAD : CON_LONG;
}

int
filter(const request &r, char *const *numerals, int count)
{
	int refused = 0, st;
	char numbuf[NUMBUF + 1];	/* a sign, 79 bytes and the NUL */
	struct numeral n;
	struct layout l = layout(r.outbase);
	size_t bad = 0;

	for (int i = 0; i < count; i++) {
		st = numdigits(numerals[i], std::strlen(numerals[i]), r.inbase,
		    1, n, bad);
		refused |= answer(r, constatus(st), n, bad, l);
	}
	if (count > 0)
		return refused;
	while ((st = takenum(r.inbase, 1, numbuf, n, bad)) != CON_END)
		refused |= answer(r, st, n, bad, l);
	return refused;
}
