#include "cli.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "numerals/scan.h"

/*
 * The conversions asked for on the command line: each numeral given, or
 * each word of standard input, gives one line on standard output, its
 * answer or, for a numeral refused, an empty line, so that line k of the
 * output always answers numeral k; a refused numeral's reason goes to
 * standard error.  What the line holds is the core's answer (answer.h).
 */

/* The answer of the numeral at hand, kept from one to the next. */
static struct answer a;

/*
 * The line that reports a refused numeral: "radix68: ", the numeral and
 * ": " before the reason, or the reason alone for an empty numeral, and
 * the line break.
 */
static const char name[] = "radix68: ";
static constexpr size_t REFUSAL = sizeof name - 1 + NUMERALSHOWN +
    sizeof ": " - 1 + REASONSHOWN + 1;

/*
 * Reports a refused numeral on standard error, and writes its empty line
 * on standard output.  Returns 1, for a numeral refused.
 */
static int
refuse(int why)
{
	char line[REFUSAL], *p = line + sizeof name - 1;

	std::memcpy(line, name, sizeof name - 1);
	if (why != EMPTY) {
		p = putnumeral(p, a.numeral);
		*p++ = ':';
		*p++ = ' ';
	}
	std::memcpy(p, a.message, (size_t)a.messagelen);
	p += a.messagelen;
	*p++ = '\n';
	errline(line, (size_t)(p - line));
	outch('\n');
	return 1;
}

/* The words of a field picture: its layout and both words drawn. */
static constexpr size_t PICTURE = LAYOUTSHOWN + 2 * DRAWN + 1;

/*
 * Writes the line of the numeral that the answer holds, as the mode asks,
 * or refuses it.  Returns 1 for a numeral refused, otherwise 0.
 */
static int
answerline(const struct request &r)
{
	if (a.why != NOREASON)
		return refuse(a.why);
	if (answerbase(r.outbase, r.ask, a) != NOREASON)
		return refuse(a.fails);
	if (r.mode == EXACT)
		outmem(a.exact, (size_t)a.exactlen);
	else
		outmem(a.packed, (size_t)a.packedlen);
	if (r.mode == WORDS) {
		char *p = outroom(2 * 9);
		*p++ = ' ';
		std::memcpy(p, a.intouthex, 8);
		p[8] = ' ';
		std::memcpy(p + 9, a.fracouthex, 8);
		outdone(p + 17);
	}
	outch('\n');
	if (r.mode == FIELDS) {
		char *p = drawlayout(outroom(PICTURE), a.layout);
		p = drawword(p, "intout", a.fields[0], a.nfields[0]);
		p = drawword(p, "fracout", a.fields[1], a.nfields[1]);
		*p++ = '\n';
		outdone(p);
	}
	return 0;
}

int
oneshot(const struct request &r, const char *text, size_t len)
{
	readanswer(text, len, r.ask, a);
	return answerline(r);
}

/*
 * Takes the next word of standard input as a numeral into the answer, in
 * one pass over the bytes read where it can: the reader's scan finds the
 * end of the word as it takes its digits, and only a word that runs past
 * what has been read, or has a bad byte, is taken again, whole, into
 * numbuf.  Returns 0, or -1 at the end of the input.
 */
static int
takeword(const struct ask &q, char *numbuf)
{
	struct numeral &n = a.numeral;
	size_t avail, s, bad = 0;
	const char *p = wordat(avail);

	if (p == nullptr)
		return -1;
	s = signlen(p, avail, 1);
	int sign = s ? p[0] : 0;
	if (scanword(p + s, avail - s, 0, q.inbase, n.digits, n.count, n.point,
	    bad) == SCANNED) {
		n.text = p;
		n.len = s + n.count;
		n.sign = sign;
		tookword(n.len);
		judgeanswer(NUMOK, 0, q, a);
		return 0;
	}
	/* A sign, 79 bytes and the NUL, and one more tells a longer word. */
	if (readword(numbuf, NUMBUF + 1, n.len) == CON_LONG) {
		n.text = numbuf;
		n.sign = sign;
		judgeanswer(NUMLONG, 0, q, a);
		return 0;
	}
	readanswer(numbuf, n.len, q, a);
	return 0;
}

int
filter(const struct request &r)
{
	char numbuf[NUMBUF + 1];
	int refused = 0;

	while (takeword(r.ask, numbuf) == 0)
		refused |= answerline(r);
	return refused;
}
