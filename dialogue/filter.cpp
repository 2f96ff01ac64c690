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

/*
 * The line that reports a refused numeral: "radix68: ", the numeral and
 * ": " before the reason, or the reason alone for an empty numeral, and
 * the line break.
 */
static const char name[] = "radix68: ";
static constexpr size_t REFUSAL = sizeof name - 1 + NUMERALSHOWN +
    sizeof ": " - 1 + REASONSHOWN + 1;

/*
 * Reports a refused numeral on standard error: the program's name, the
 * numeral, and why (putreason()).  Its line on standard output is empty.
 * Returns 1, for a numeral refused.
 */
static int
refuse(const struct numeral &n, int why, size_t bad, int base)
{
	char line[REFUSAL], *p = line + sizeof name - 1;

	std::memcpy(line, name, sizeof name - 1);
	if (why != EMPTY) {
		p = putnumeral(p, n);
		*p++ = ':';
		*p++ = ' ';
	}
	p = putreason(p, n, why, bad, base);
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
