#include "answer.h"

/*
 * Where a numeral becomes an answer: every front end but the dialogue
 * comes here, with what it asks, and shows what it finds in the answer.
 * The refusals are decided here and nowhere else, and so are the parts:
 * the exact value (expand.cpp), the packed digits (pack.cpp, unpack.cpp)
 * and the fields of the words.
 */

/* Puts the words of a reason into the answer's message. */
static void
say(struct answer &a, int why, size_t bad, int base)
{
	a.messagelen = (int)(putreason(a.message, a.numeral, why, bad, base) -
	    a.message);
}

int
judgeanswer(int st, size_t bad, const struct ask &q, struct answer &a)
{
	const struct numeral &n = a.numeral;

	a.inbase = q.inbase;
	a.bad = -1;
	if (st == NUMLONG)
		a.why = TOOLONG;
	else if (st == NUMBAD) {
		a.why = NOTDIGIT;
		a.bad = (int)bad;
	} else if (n.count == 0)
		a.why = n.len == 0 ? EMPTY : NODIGITS;
	else if ((q.parts & NEEDPACKED) && n.sign != 0)
		a.why = n.sign == '-' ? NEGATIVE : SIGNED;
	else {
		a.why = NOREASON;
		a.messagelen = 0;
		return 0;
	}
	say(a, a.why, bad, q.inbase);
	return 1;
}

int
readanswer(const char *text, size_t len, const struct ask &q,
    struct answer &a)
{
	size_t bad = 0;
	int st = readdigits(text, len, q.inbase, 1, a.numeral, bad);

	return judgeanswer(st, bad, q, a);
}

/* A field for each digit, and one for the bits that none takes. */
static_assert(mostoflayouts([](struct wordlayout l) {
	return l.ndigits + (l.ndigits * l.bits < 32);
    }) <= MAXFIELDS, "room for every word's fields");

int
wordfields(uint32_t w, const struct wordlayout &l, int sparetop,
    struct field *f)
{
	const int spare = 32 - l.ndigits * l.bits;
	int bit = 32, n = 0;

	for (int g = 0; g < l.ndigits + 2; g++) {
		int used = g > 0 && g <= l.ndigits;
		int width = used ? l.bits : (g == 0) == (sparetop != 0) ? spare : 0;
		if (width == 0)
			continue;
		bit -= width;
		f[n++] = { (unsigned char)bit, (unsigned char)width,
		    (unsigned char)(w >> bit & ((1u << width) - 1)),
		    (unsigned char)used };
	}
	return n;
}

/* The packed form, as the ask has it; sets a.missing. */
static void
packedform(const struct ask &q, struct answer &a)
{
	const struct numeral &n = a.numeral;
	const struct wordlayout &l = a.layout;

	a.missing = n.sign == '-' ? NEGATIVE : n.sign == '+' ? SIGNED :
	    NOREASON;
	if (a.missing == NOREASON &&
	    pack(doublevalue(n, a.inbase), l, a.intout, a.fracout) != 0)
		a.missing = TOOLARGE;
	if (a.missing != NOREASON) {
		a.packedlen = 0;
		a.nfields[0] = a.nfields[1] = 0;
		say(a, a.missing, 0, a.outbase);
		return;
	}
	a.packedlen = (int)(unpack(a.packed, a.intout, a.fracout, l) -
	    a.packed);
	if (q.parts & WANTWORDS) {
		puthex(a.intouthex, a.intout);
		puthex(a.fracouthex, a.fracout);
	}
	if (q.parts & WANTFIELDS) {
		a.nfields[0] = wordfields(a.intout, l, 1, a.fields[0]);
		a.nfields[1] = wordfields(a.fracout, l, 0, a.fields[1]);
	}
}

int
answerbase(int outbase, const struct ask &q, struct answer &a)
{
	a.outbase = outbase;
	a.layout = layout(outbase);
	a.fails = NOREASON;
	a.exactlen = 0;
	if (q.parts & WANTEXACT) {
		int places = q.places >= 0 ? q.places : a.layout.ndigits;
		a.exactlen = (int)(expand(a.exact, a.numeral, a.inbase, outbase,
		    places) - a.exact);
	}
	a.missing = NOREASON;
	if (q.parts & (WANTPACKED | NEEDPACKED)) {
		packedform(q, a);
		if ((q.parts & NEEDPACKED) && a.missing != NOREASON)
			a.fails = a.missing;
	}
	return a.fails;
}
