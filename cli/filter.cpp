#include "cli.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"

/*
 * The conversions asked for on the command line: each numeral given, or
 * each word of standard input, gives one line on standard output, its
 * answer in a column for each output base, a tab between two, or, for a
 * numeral refused, an empty line, so that line k of the output always
 * answers numeral k; a refused numeral's reason goes to standard error.
 * What the line holds is the core's answer (answer.h).  An input line
 * with no numeral on it gives an empty line, and one with several a line
 * for each.
 */

/* The answer of the numeral at hand, kept from one to the next. */
static struct answer a;

/*
 * A word of standard input that is not all at hand where it is read: a
 * sign, a prefix, the longest numeral with a separator after each digit
 * but the last, and one more, which tells a longer word.
 */
static char word[3 + 2 * MAXLEN + 1];

/*
 * The line that reports a refused numeral: "radix68: ", the numeral and
 * ": " before the reason, or the reason alone for an empty numeral, then
 * " (base B)" for an output base it could not be written in, and the line
 * break.
 */
static const char name[] = "radix68: ";
static constexpr size_t REFUSAL = sizeof name - 1 + NUMERALSHOWN +
    sizeof ": " - 1 + REASONSHOWN + sizeof " (base 68)" - 1 + 1;

/*
 * Puts the line that reports why at p, in the words of the len bytes at
 * message; returns where it ends.
 */
static char *
putline(char *p, int why, const char *message, int len, int base)
{
	std::memcpy(p, name, sizeof name - 1);
	p += sizeof name - 1;
	if (why != EMPTY) {
		p = putnumeral(p, a.numeral);
		*p++ = ':';
		*p++ = ' ';
	}
	std::memcpy(p, message, (size_t)len);
	p += len;
	if (base != 0) {
		std::memcpy(p, " (base ", 7);
		p = putint(p + 7, base);
		*p++ = ')';
	}
	*p++ = '\n';
	return p;
}

/* The line of a refusal, in the answer's message. */
static char *
putrefusal(char *p, int why, int base)
{
	return putline(p, why, a.message, a.messagelen, base);
}

/* The words of a field picture: its layout and both words drawn. */
static constexpr size_t PICTURE = LAYOUTSHOWN + 2 * DRAWN + 1;

/*
 * Writes the column of one output base, as the mode asks: the exact
 * value, or the packed digits, and with WORDS the two words.
 */
/*
 * The picture's line for a numeral past a format's largest finite value:
 * where the format took it, its infinity, its NaN, or the largest finite
 * value itself where it has neither or --saturate held it there.
 */
static const char *
overflowline(struct pattern v, int f)
{
	switch (floatsplit(v, f).kind) {
	case FINFINITE:
		return "overflow       rounded to infinity\n";
	case FNAN:
		return "overflow       rounded to nan, the format has no infinity\n";
	default:
		return "overflow       held at the largest finite value\n";
	}
}

static void
column(const struct request &r)
{
	if (r.mode == EXACT || r.ask.writefloat != 0) {
		outmem(a.shown, (size_t)a.shownlen);
		return;
	}
	outmem(a.packedshown, (size_t)a.packedshownlen);
	if (r.mode == WORDS) {
		char *p = outroom(2 * 9);
		*p++ = ' ';
		std::memcpy(p, a.intouthex, 8);
		p[8] = ' ';
		std::memcpy(p + 9, a.fracouthex, 8);
		outdone(p + 17);
	}
}

/*
 * Writes the line of the numeral that the answer holds, or refuses it;
 * an output base it cannot be written in leaves its column empty, and is
 * named on standard error, before the line if it is its only column, and
 * after it otherwise, as is one whose digits repeat past the most, which
 * is no refusal.  Returns 1 for anything refused, otherwise 0.
 */
static int
answerline(const struct request &r)
{
	static char later[MAXOUT * REFUSAL], line[REFUSAL];
	char *p = later;
	int refused = 0;
	/* A copy, which the stores below cannot be taken to change. */
	const int nout = r.ask.nout;

	if (r.mode == JSON)
		return jsonline(r, a);
	if (a.why != NOREASON) {
		errline(line, (size_t)(putrefusal(line, a.why, 0) - line));
		outch('\n');
		return 1;
	}
	for (int i = 0; i < nout; i++) {
		if (i > 0)
			outch('\t');
		if (answerbase(i, a) == NOREASON) {
			column(r);
			/* Repeating digits past the most: said, not refused. */
			if (a.notelen > 0)
				p = putline(p, LONGREPEAT, a.note, a.notelen,
				    a.notebase);
			continue;
		}
		refused = 1;
		if (nout == 1)
			errline(line, (size_t)(putrefusal(line, a.fails, 0) -
			    line));
		else
			p = putrefusal(p, a.fails, a.fails == RANGE ?
			    (int)r.ask.outbase[i] : 0);
	}
	outch('\n');
	if (p > later)
		errline(later, (size_t)(p - later));
	if (r.mode == FIELDS && !refused && r.ask.writefloat != 0) {
		/* The float's bits, and its value, or where its digits
		 * would repeat past the most that value rounded, and its
		 * shortest numeral, in the input base. */
		outdone(drawfloat(outroom(FLOATDRAWN), a.floatpattern,
		    (int)r.ask.writefloat));
		outstr(a.floatrounded < 0 ? "exact          " :
		    "rounded        ");
		outmem(a.floatexact, (size_t)a.floatexactlen);
		outstr("\nshortest       ");
		outmem(a.floatshortest, (size_t)a.floatshortestlen);
		outstr("\n");
		if (a.overflow)
			outstr(overflowline(a.floatpattern,
			    (int)r.ask.writefloat));
		outstr("\n");
	} else if (r.mode == FIELDS && !refused) {
		char *f = drawlayout(outroom(PICTURE), a.layout);
		f = drawword(f, "intout", a.fields[0], a.nfields[0]);
		f = drawword(f, "fracout", a.fields[1], a.nfields[1]);
		*f++ = '\n';
		outdone(f);
	}
	return refused;
}

int
oneshot(const struct request &r, const char *text, size_t len)
{
	readanswer(text, len, r.ask, a);
	return answerline(r);
}

/*
 * Takes the next word of standard input as a numeral into the answer, in
 * one pass over the bytes read where it can, and otherwise whole, into
 * word, or as much of it as fits there.  Returns 0, or -1 at the end of
 * the input.
 */
static int
takeword(void)
{
	size_t avail, len;
	const char *p = wordat(avail);

	if (p == nullptr)
		return -1;
	if (takenext(p, avail, 0, a) == 0) {
		tookword(a.numeral.len);
		return 0;
	}
	if (readword(word, sizeof word, len) == CON_LONG)
		takenext(word, sizeof word - 1, 1, a);
	else
		readnext(word, len, a);
	return 0;
}

/*
 * The line of an input line with no numeral: empty, so that the lines of
 * the output still pair with those of the input; with JSON, an object
 * with no results.
 */
static void
blankline(const struct request &r)
{
	if (r.mode == JSON)
		jsonblank(r);
	else
		outch('\n');
}

/*
 * The line of a numeral of the packed digits alone in one output base,
 * where the request asks for nothing else, as -p does with its digits
 * neither grouped nor prefixed: the word is read in one pass where it
 * can be, and answered at once, and its digits are the line; a word read
 * whole, or refused, goes the way of every other (answerline()).
 * Returns 1 for a refusal, otherwise 0, or -1 at the end of the input.
 */
static int
packedword(const struct request &r)
{
	size_t avail;
	const char *p = wordat(avail);

	if (p == nullptr)
		return -1;
	/* The packed digits are put where the line goes. */
	char *out = outroom(UNPACKED + 1);
	if (packednext(p, avail, 0, a, out) != 0) {
		size_t len;
		if (readword(word, sizeof word, len) == CON_LONG)
			takenext(word, sizeof word - 1, 1, a);
		else
			readnext(word, len, a);
		return answerline(r);
	}
	tookword(a.numeral.len);
	if (a.why != NOREASON || a.fails != NOREASON)
		return answerline(r);
	/* Where packednext() put them, or in the answer. */
	if (a.packedshown != out)
		std::memcpy(out, a.packedshown, (size_t)a.packedshownlen);
	out[a.packedshownlen] = '\n';
	outdone(out + a.packedshownlen + 1);
	return 0;
}

int
filter(const struct request &r)
{
	int refused = 0, st;

	/* The request is judged once, for every word. */
	answerready(r.ask, a);
	skipmark();
	if (r.mode == PACKED && r.ask.nout == 1 && a.packedonly) {
		for (;;) {
			if (skipblank()) {
				outch('\n');
				continue;
			}
			if ((st = packedword(r)) < 0)
				return refused;
			refused |= st;
		}
	}
	for (;;) {
		if (skipblank()) {
			blankline(r);
			continue;
		}
		if (takeword() != 0)
			return refused;
		refused |= answerline(r);
	}
}

int
allpatterns(const struct request &r)
{
	const int f = (int)r.ask.readfloat, base = (int)r.ask.inbase;
	const uint32_t count = (uint32_t)1 << formatof(f).bits;
	int refused = 0, width = 1;
	static_assert(ALLBITS < 32, "every pattern's count fits 32 bits");

	/* Every pattern with as many digits as the last has. */
	for (uint32_t last = count - 1; last >= (uint32_t)base;
	    last /= (uint32_t)base)
		width++;
	answerready(r.ask, a);
	for (uint32_t v = 0; v < count; v++) {
		char text[32];
		uint32_t rest = v;
		for (int i = width; i-- > 0; rest /= (uint32_t)base)
			text[i] = digitchar((int)(rest % (uint32_t)base));
		readnext(text, (size_t)width, a);
		if (r.mode == JSON) {
			refused |= jsonline(r, a);
			continue;
		}
		if (a.why != NOREASON || answerbase(0, a) != NOREASON) {
			refused |= answerline(r);
			continue;
		}
		char *p = outroom((size_t)width + 1);
		std::memcpy(p, text, (size_t)width);
		p[width] = '\t';
		outdone(p + width + 1);
		outstr(classname[a.floatparts.kind]);
		outch('\t');
		outmem(a.shown, (size_t)a.shownlen);
		outch('\t');
		outmem(a.floatshortest, (size_t)a.floatshortestlen);
		outch('\n');
	}
	return refused;
}
