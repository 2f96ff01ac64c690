#include "answer.h"

#include <cassert>
#include <cstring>

#include "numerals/base/divide.h"

/*
 * Where a numeral becomes an answer: every front end but the dialogue
 * comes here, with what it asks, and shows what it finds in the answer.
 * The refusals are decided here and nowhere else, and so are the parts:
 * the exact value (expand.cpp), the packed digits (pack.cpp, unpack.cpp)
 * and the fields of the words.
 */

struct readrules
answerrules(const struct ask &q)
{
	return { q.inbase != UNSET ? (int)q.inbase : 0, 1, 1,
	    q.parts & NEEDPACKED ? (size_t)NUMBUF - 1 : (size_t)MAXLEN,
	    q.writefloat != 0 };
}

/* Puts the words of a reason into the answer's message. */
static void
say(struct answer &a, int why, size_t bad, int number)
{
	a.messagelen = (int)(putreason(a.message, a.numeral, why, bad,
	    number) - a.message);
}

/* The digits of a numeral, its point not counted. */
static size_t
digitcount(const struct numeral &n)
{
	return n.count - (n.point < n.count);
}

/*
 * A numeral read as a bit pattern of the format asked: a whole number of
 * at most its bits, 0 or more, into a.floatpattern; returns 0 for any
 * other.
 */
static int
readpattern(struct answer &a)
{
	const struct numeral &n = a.numeral;
	struct bignum &w = a.work.w;
	const int bits = formatof((int)a.q.readfloat).bits;

	if (n.sign == '-' && !iszero(n))
		return 0;
	for (size_t i = n.point + 1; i < n.count; i++)
		if (n.digits[i] != 0)
			return 0;
	bigfromdigits(w, n.digits, n.point, n.base);
	if (bigbits(w) > bits)
		return 0;
	a.floatpattern.lo = w.n > 0 ? w.limb[0] : 0;
	a.floatpattern.hi = w.n > 1 ? w.limb[1] : 0;
	return 1;
}

/*
 * Under a float format written, a word of a float that is no number
 * (floatword()): 'i' or 'n', or 0.
 */
static int
special(const struct answer &a)
{
	const struct numeral &n = a.numeral;

	return a.q.writefloat == 0 ? 0 : floatword(n.text, n.len, n.base);
}

/* The refusal of a numeral that the reader found st. */
static int
judge(int st, size_t bad, struct answer &a)
{
	const struct numeral &n = a.numeral;
	int number = 0;

	a.inbase = n.base;
	a.bad = a.badchar = -1;
	a.messagelen = 0;
	const int written = (int)a.q.writefloat;
	if (st == NUMBAD && (a.special = special(a)) != 0) {
		/* A word of a float the format cannot hold: an infinity
		 * without --saturate, or a NaN. */
		a.why = a.special == 'n' ? (hasnan(written) ? NOREASON : NONAN) :
		    hasinfinity(written) || a.q.saturate ? NOREASON :
		    NOINFINITY;
		if (a.why == NOREASON)
			return 0;
		a.special = 0;
	} else if (st == NUMLONG) {
		a.why = TOOLONG;
		number = (int)a.rules.most;
	} else if (st == NUMROOM)
		a.why = PASTROOM;
	else if (st == NUMZERO) {
		a.why = ZERODIVISOR;
		a.bad = (int)bad;
		a.badchar = charcount(n, bad);
	}
	else if (st == NUMBAD || st == NUMSEP || st == NUMREPEAT) {
		a.why = st == NUMBAD ? NOTDIGIT : st == NUMSEP ? SEPARATOR :
		    REPEAT;
		number = n.base;
		a.bad = (int)bad;
		a.badchar = charcount(n, bad);
	} else if (digitcount(n) == 0)
		a.why = n.len == 0 ? EMPTY : NODIGITS;
	else if ((a.q.parts & NEEDPACKED) && a.q.width == UNSET &&
	    n.sign == '-' && !iszero(n))
		a.why = NEGATIVE;
	else if (a.q.readfloat != 0 && !readpattern(a)) {
		a.why = BADPATTERN;
		number = formatof((int)a.q.readfloat).bits;
	} else if (a.q.readfloat != 0 && written != 0 && !hasnan(written) &&
	    !isfinite(floatsplit(a.floatpattern, (int)a.q.readfloat).kind) &&
	    floatsplit(a.floatpattern, (int)a.q.readfloat).kind !=
	    FINFINITE)
		/* A NaN into a format that has none. */
		a.why = NONAN;
	else {
		a.why = NOREASON;
		return 0;
	}
	say(a, a.why, bad, number);
	return 1;
}

/* The parts of an answer in one output base, all empty. */
static void
emptybase(struct answer &a)
{
	a.fails = a.missing = NOREASON;
	a.messagelen = 0;
	a.rounded = -1;
	a.repstart = -1;
	a.replen = 0;
	a.over = 0;
	a.notelen = 0;
	a.complement = 0;
	a.inexact = a.overflow = 0;
	a.patternhexlen = a.fractionhexlen = a.payloadhexlen = 0;
	a.quiet = -1;
	a.floatexactlen = a.floatshortestlen = 0;
	a.floaterrorlen = -1;
	a.floatrounded = -1;
	a.floatrepstart = -1;
	a.floatreplen = 0;
	a.floatover = 0;
	a.exactlen = a.shownlen = a.packedlen = a.packedshownlen = 0;
	a.shown = a.exact;
	a.packedshown = a.packed;
	a.nfields[0] = a.nfields[1] = 0;
	a.nopacked = 0;
}

static int	dressed(const struct ask &q, int outbase);

int
answerready(const struct ask &q, struct answer &a)
{
	checkask(q, a.verdict);
	a.q = q;
	a.rules = answerrules(q);
	/* The packed form alone, as a filter of packed digits asks, is
	 * answered by packedbase(). */
	a.packedonly = a.verdict.why == NOREASON && !(q.parts & WANTEXACT) &&
	    q.width == UNSET && q.writefloat == 0 && q.readfloat == 0;
	/* And in one base, its digits shown as they are, without the words
	 * or their fields: packednext()'s common way. */
	a.packedplain = a.packedonly && q.nout == 1 &&
	    !dressed(q, (int)q.outbase[0]) &&
	    !(q.parts & (WANTWORDS | WANTFIELDS));
	emptybase(a);
	return a.verdict.why;
}

/*
 * Starts the answer of a numeral of len bytes at text; returns 0, or 1
 * with the answer refused where its request is, the numeral's text kept
 * for the front end to show.
 */
static int
startnumeral(const char *text, size_t len, struct answer &a)
{
	const struct ask &q = a.q;

	a.cut = 0;
	a.special = 0;
	a.bad = a.badchar = -1;
	if (a.verdict.why == NOREASON)
		return 0;
	a.why = a.verdict.why;
	a.inbase = q.inbase >= MINBASE && q.inbase <= MAXBASE ? (int)q.inbase :
	    10;
	a.numeral.text = text;
	a.numeral.len = len;
	a.numeral.sign = 0;
	a.numeral.prefix = 0;
	a.numeral.count = a.numeral.point = a.numeral.repeat = 0;
	a.numeral.divisor = 0;
	a.numeral.base = a.inbase;
	a.messagelen = (int)(putverdict(a.message, a.verdict, nullptr, 0) -
	    a.message);
	return 1;
}

int
readnext(const char *text, size_t len, struct answer &a)
{
	size_t bad = 0;

	if (startnumeral(text, len, a) != 0)
		return 1;
	int st = readnumeral(text, len, 1, a.rules, a.numeral, bad);
	/* The reader stops at white space, which is no digit either,
	 * unless it comes past the most. */
	if (st == NUMOK && a.numeral.len < len) {
		st = a.numeral.count >= a.rules.most ? NUMLONG : NUMBAD;
		bad = a.numeral.len;
	}
	a.numeral.len = len;
	return judge(st, bad, a);
}

int
takenext(const char *p, size_t avail, int cut, struct answer &a)
{
	size_t bad = 0;

	if (startnumeral(p, avail, a) != 0)
		return 0;
	int st = readnumeral(p, avail, 0, a.rules, a.numeral, bad);
	if (!cut) {
		if (st != NUMOK)
			return -1;
		/*
		 * Most numerals are good: the common way, in short, for a
		 * digit and no '-', where no bit pattern is read.
		 */
		if (digitcount(a.numeral) > 0 && a.numeral.sign != '-' &&
		    a.q.readfloat == 0) {
			a.why = NOREASON;
			a.inbase = a.numeral.base;
			return 0;
		}
		judge(st, bad, a);
		return 0;
	}
	a.numeral.len = avail;
	a.cut = 1;
	judge(st == NUMOK || st == NUMMORE ? NUMLONG : st, bad, a);
	return 0;
}

int
readanswer(const char *text, size_t len, const struct ask &q,
    struct answer &a)
{
	answerready(q, a);
	return readnext(text, len, a);
}

int
takeanswer(const char *p, size_t avail, int cut, const struct ask &q,
    struct answer &a)
{
	answerready(q, a);
	return takenext(p, avail, cut, a);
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

/* The prefix of a base's digits: 0x, 0o or 0b, or none. */
static const char *
prefixof(int base)
{
	return base == 16 ? "0x" : base == 8 ? "0o" : base == 2 ? "0b" : "";
}

/*
 * Puts a number's text at p as it is shown: its sign, the prefix, then
 * its digits with a ' before each group of group digits counted from the
 * point both ways (none for a group of 0).  The text comes as a sign, if
 * any, integer digits, and a point and fraction digits, if any.  Returns
 * where it ends.
 */
static char *
putshown(char *p, const char *text, size_t len, const char *prefix, int group)
{
	size_t i = 0;

	if (len > 0 && text[0] == '-')
		*p++ = text[i++];
	size_t n = std::strlen(prefix);
	std::memcpy(p, prefix, n);
	p += n;
	const char *point = (const char *)std::memchr(text + i, '.', len - i);
	size_t whole = (point != nullptr ? (size_t)(point - text) : len) - i;
	for (size_t j = 0; j < whole; j++) {
		if (group > 0 && j > 0 && (whole - j) % (size_t)group == 0)
			*p++ = '\'';
		*p++ = text[i + j];
	}
	if (point == nullptr)
		return p;
	*p++ = '.';
	/* Digits are counted from the point, the parentheses not, and no
	 * separator stands beside one. */
	const char *end = text + len;
	size_t j = 0;
	for (const char *c = point + 1; c < end; c++) {
		if (*c == '(' || *c == ')') {
			*p++ = *c;
			continue;
		}
		if (group > 0 && j > 0 && j % (size_t)group == 0 &&
		    c[-1] != '(')
			*p++ = '\'';
		*p++ = *c;
		j++;
	}
	return p;
}

/* The digits in a group of the base, or 0 for none. */
static int
groupof(const struct ask &q, int outbase)
{
	if (q.group == AUTOGROUP)
		return outbase == 2 || outbase == 16 ? 4 :
		    outbase == 8 || outbase == 10 ? 3 : 0;
	return q.group != UNSET ? (int)q.group : 0;
}

/* Whether the texts are shown otherwise than as they are. */
static int
dressed(const struct ask &q, int outbase)
{
	return groupof(q, outbase) > 0 ||
	    (q.prefix && *prefixof(outbase) != '\0');
}

/*
 * The len digits at text as a line shows them: at text itself, or with
 * the separators and prefix asked for at room.  Points shown at them and
 * returns their length.
 */
static inline int
show(const struct ask &q, int outbase, const char *text, int len,
    char *room, const char *&shown)
{
	shown = text;
	if (!dressed(q, outbase))
		return len;
	shown = room;
	return (int)(putshown(room, text, (size_t)len, q.prefix ?
	    prefixof(outbase) : "", groupof(q, outbase)) - room);
}

/*
 * The characters of n digits' values at out: the two never overlap, so
 * that the compiler may take several at once.
 */
static char *
putchars(char *__restrict out, const unsigned char *__restrict d, size_t n)
{
	for (size_t i = 0; i < n; i++)
		out[i] = digitchar(d[i]);
	return out + n;
}

/*
 * An expansion's text at p: its sign, its integer digits (0 for none),
 * and a point and its fraction's, the repeating ones in parentheses.
 * Returns where it ends.
 */
static char *
putexpansion(char *p, const struct expansion &e)
{
	if (e.negative)
		*p++ = '-';
	if (e.whole == 0)
		*p++ = '0';
	p = putchars(p, e.intd, e.whole);
	if (e.frac > 0)
		*p++ = '.';
	if (e.repstart < 0)
		return putchars(p, e.fracd, e.frac);
	p = putchars(p, e.fracd, (size_t)e.repstart);
	*p++ = '(';
	p = putchars(p, e.fracd + e.repstart, (size_t)e.replen);
	*p++ = ')';
	return p;
}

/*
 * With the exponent form asked for, the value's digits shown in it where
 * that is shorter than they are shown otherwise.
 */
static void
express(const struct ask &q, struct answer &a)
{
	if (!q.exponent)
		return;
	int n = putexponent(a.expressed, a.exact, a.exactlen, a.outbase,
	    q.prefix);
	if (n > 0 && n < a.shownlen) {
		a.shown = a.expressed;
		a.shownlen = n;
	}
}

/*
 * The same of a float's text, len bytes at text, rewritten in place
 * where the exponent form is shorter: its new length.
 */
static int
expressfloat(const struct ask &q, struct answer &a, char *text, int len)
{
	if (!q.exponent)
		return len;
	int n = putexponent(a.floatexpressed, text, len, a.outbase, q.prefix);
	if (n <= 0 || n >= len)
		return len;
	std::memcpy(text, a.floatexpressed, (size_t)n);
	return n;
}

/* The exact value's texts, from its digits. */
static void
exacttext(const struct ask &q, const struct expansion &e, struct answer &a)
{
	char *p = putexpansion(a.exact, e);

	a.exactlen = (int)(p - a.exact);
	a.rounded = (int)e.rounded;
	a.shownlen = show(q, a.outbase, a.exact, a.exactlen, a.grouped,
	    a.shown);
	express(q, a);
}

/*
 * The packed form, as the ask has it; sets a.missing.  With a width the
 * value written is packed, as the double nearest it, and has no packed
 * form where it is negative (read as two's complement and written with
 * its sign); a numeral with an exponent, as the double nearest its exact
 * value; otherwise the numeral's value as the dialogue reads it.
 */
static void
packedform(const struct ask &q, const struct expansion &e, struct answer &a)
{
	const struct numeral &n = a.numeral;
	/* Copies, which the answer's stores cannot be taken to change. */
	const struct wordlayout l = a.layout;
	const int parts = q.parts;
	uint32_t intout = 0, fracout = 0;
	int number = a.outbase, missing;

	if (q.width != UNSET)
		missing = e.negative ? NEGATIVE : e.large ||
		    pack(e.value, l, intout, fracout) ? TOOLARGE : NOREASON;
	else if (n.sign == '-' && !iszero(n))
		missing = NEGATIVE;
	else if (n.beyond > 0)
		missing = TOOLARGE;
	else if (n.exponent != 0)
		missing = pack(ratvalue(n, a.work), l, intout, fracout) ?
		    TOOLARGE : NOREASON;
	else if (n.count > NUMBUF - 1) {
		missing = TOOLONG;
		number = NUMBUF - 1;
	} else
		missing = pack(n.repeat < n.count || n.divisor < n.count ?
		    ratvalue(n, a.work) : doublevalue(n), l, intout, fracout) ?
		    TOOLARGE : NOREASON;
	a.missing = missing;
	if (missing != NOREASON) {
		say(a, missing, 0, number);
		return;
	}
	a.intout = intout;
	a.fracout = fracout;
	a.packedlen = (int)(unpack(a.packed, intout, fracout, l) - a.packed);
	a.packedshownlen = show(q, a.outbase, a.packed, a.packedlen,
	    a.packedgrouped, a.packedshown);
	if (parts & WANTWORDS) {
		puthex(a.intouthex, intout);
		puthex(a.fracouthex, fracout);
	}
	if (parts & WANTFIELDS) {
		a.nfields[0] = wordfields(intout, l, 1, a.fields[0]);
		a.nfields[1] = wordfields(fracout, l, 0, a.fields[1]);
	}
}

/* The len low hexadecimal digits of a pattern at p, upper case. */
static int
puthexpattern(char *p, struct pattern v, int len)
{
	for (int i = 0; i < len; i++) {
		int at = 4 * (len - 1 - i);
		uint64_t half = at >= 64 ? v.hi >> (at - 64) : v.lo >> at;
		p[i] = digitchar((int)(half & 15));
	}
	return len;
}

/* A float's pattern and fraction field in hexadecimal, and its parts. */
static void
floathex(struct answer &a, struct pattern p, int f)
{
	a.floatpattern = p;
	a.floatparts = floatsplit(p, f);
	const struct floatformat ff = formatof(f);
	a.patternhexlen = puthexpattern(a.patternhex, p, (ff.bits + 3) / 4);
	a.fractionhexlen = puthexpattern(a.fractionhex, a.floatparts.fraction,
	    (ff.fracbits + 3) / 4);
	/* A NaN's quiet bit and payload, the fraction less that bit. */
	a.quiet = -1;
	a.payloadhexlen = 0;
	if (a.floatparts.kind == FNAN && floatquiet(p, f) >= 0) {
		a.quiet = floatquiet(p, f);
		a.payloadhexlen = puthexpattern(a.payloadhex,
		    floatpayload(p, f), (ff.fracbits - 1 + 3) / 4);
	}
}

/*
 * The n bytes of a pattern at t, in memory's order, the lowest first, or
 * with big set the highest: each as digits of base, as many as 255 has
 * there, a space between two.  Returns where they end.
 */
static char *
putbytes(char *t, struct pattern p, int n, int base, int big)
{
	int width = 1;

	for (int v = 255; v >= base; v /= base)
		width++;
	for (int k = 0; k < n; k++) {
		int at = big ? n - 1 - k : k;
		int v = (int)((at >= 8 ? p.hi >> 8 * (at - 8) : p.lo >> 8 * at) &
		    255);
		if (k > 0)
			*t++ = ' ';
		for (int i = width; i-- > 0; v /= base)
			t[i] = digitchar(v % base);
		t += width;
	}
	return t;
}

/*
 * The float nearest the numeral, in the format asked for: its pattern as
 * an unsigned number in the output base, padded to the format's bits in
 * a base that is a power of two, or its bytes as the ask has them, and
 * its parts.
 */
static void
floatform(const struct ask &q, struct answer &a)
{
	const struct numeral &n = a.numeral;
	const int f = (int)q.writefloat;
	const struct floatformat ff = formatof(f);
	struct expandwork &x = a.work;

	struct pattern p;
	a.inexact = a.overflow = 0;
	if (q.readfloat != 0) {
		/* A float of one format to the nearest of another: an
		 * infinity to an infinity, or where there is none or it
		 * saturates as the format overflows; a NaN, and an x87 pattern its processor
		 * refuses, to a NaN (judge() refused it where there is
		 * none). */
		const int from = (int)q.readfloat;
		struct floatparts parts = floatsplit(a.floatpattern, from);
		if (parts.kind == FINFINITE && hasinfinity(f) && !q.saturate)
			p = floatspecial(f, parts.sign, 0);
		else if (parts.kind == FINFINITE) {
			p = floatover(f, parts.sign, q.saturate);
			a.inexact = a.overflow = 1;
		} else if (parts.kind == FNAN)
			/* Its payload kept, as far as the format holds it. */
			p = floatnan(a.floatpattern, from, f);
		else if (!isfinite(parts.kind))
			p = floatspecial(f, parts.sign, 1);
		else {
			floatvalue(a.floatpattern, from, x);
			p = tofloat(x, parts.sign, f, q.saturate, a.inexact,
			    a.overflow);
		}
	} else if (a.special == 'n') {
		/* The quiet NaN without a payload, or the format's NaN. */
		p = floatspecial(f, n.sign == '-', 1);
	} else if (a.special == 'i' && hasinfinity(f) && !q.saturate) {
		p = floatspecial(f, n.sign == '-', 0);
	} else if (a.special == 'i') {
		/* Saturated, or judge() refused it. */
		p = floatover(f, n.sign == '-', q.saturate);
		a.inexact = a.overflow = 1;
	} else if (n.beyond != 0) {
		/* Past the rooms: below every float, or above. */
		p = n.beyond < 0 ? floatzero(f, n.sign == '-') :
		    floatover(f, n.sign == '-', q.saturate);
		a.inexact = 1;
		a.overflow = n.beyond > 0;
	} else if (!(q.parts & (WANTFLOAT | WANTFLOATIN)) && n.base == 10 &&
	    n.prefix == 0 && fastfloat(n.text, n.len, f, p)) {
		/* The library's correctly rounded decimal, where nothing asks
		 * whether it was rounded. */
		a.inexact = a.overflow = 0;
	} else {
		numvalue(n, x);
		/* -0 keeps its sign. */
		p = tofloat(x, n.sign == '-', f, q.saturate, a.inexact,
		    a.overflow);
	}
	floathex(a, p, f);
	if (q.bytes != 0) {
		a.exactlen = (int)(putbytes(a.exact, p, (ff.bits + 7) / 8,
		    a.outbase, q.bytes == BYTESBIG) - a.exact);
		a.shown = a.exact;
		a.shownlen = a.exactlen;
		return;
	}
	/* The pattern's digits, at the end of x.intd. */
	x.w.n = p.hi != 0 ? 2 : p.lo != 0 ? 1 : 0;
	x.w.limb[0] = p.lo;
	x.w.limb[1] = p.hi;
	size_t count;
	unsigned char *d = bigdigits(x.w, a.outbase, x.intd, count);
	int b = powerof2(a.outbase);
	size_t width = b != 0 ? (size_t)((ff.bits + b - 1) / b) : 1;
	char *t = a.exact;
	for (size_t i = count; i < width; i++)
		*t++ = '0';
	for (size_t i = 0; i < count; i++)
		*t++ = digitchar(d[i]);
	a.exactlen = (int)(t - a.exact);
	a.shownlen = show(q, a.outbase, a.exact, a.exactlen, a.grouped,
	    a.shown);
}

/*
 * The shortest numeral of the output base that reads back to a finite
 * float that is not zero, written out at t, its sign aside; returns
 * where it ends, and sets frac to its fraction digits.
 */
static char *
putshortest(char *t, struct pattern p, int f, struct answer &a, int &frac)
{
	int place;
	unsigned char *d = a.work.fracd;
	int n = fastshortest(p, f, a.outbase, d, place);
	if (n == 0)
		n = floatshortest(p, f, a.outbase, a.floatwork.shortest, d,
		    place);

	/* 0.d[0]d[1]... times base^place, written out. */
	frac = n > place ? (int)(n - place) : 0;
	if (place <= 0) {
		*t++ = '0';
		*t++ = '.';
		for (int i = 0; i < -place; i++)
			*t++ = '0';
		return putchars(t, d, (size_t)n);
	}
	for (int i = 0; i < place; i++)
		*t++ = i < n ? digitchar(d[i]) : '0';
	if (n > place) {
		*t++ = '.';
		t = putchars(t, d + place, (size_t)(n - place));
	}
	return t;
}

/*
 * The value of the float of pattern p, format f, in the output base, at
 * t: its exact digits as the ask has them, or, where they would repeat
 * past the most, or with shortest set, the shortest numeral that reads
 * back to it, marked rounded in the first case (with a.over and the
 * note set); the words of an infinity and a NaN, with a sign, for the
 * rest (putfloatword()), and -0 for a negative zero.  Returns where it
 * ends; sets rounded, and where the digits repeat, a.repstart and
 * a.replen.
 */
static char *
putfloatvalue(char *t, const struct ask &q, struct answer &a,
    struct pattern p, int f, int shortest, int &rounded)
{
	struct floatparts parts = floatsplit(p, f);
	struct expansion e;

	rounded = -1;
	if (!isfinite(parts.kind) || parts.kind == FZERO) {
		/* A NaN where there is no value: x87's patterns its
		 * processor refuses, too. */
		if (parts.sign && (parts.kind != FNAN ||
		    formatof(f).specials != FNANZERO))
			*t++ = '-';
		if (parts.kind == FZERO) {
			*t++ = '0';
			return t;
		}
		return putfloatword(t, parts.kind == FINFINITE ? 'i' : 'n',
		    a.outbase);
	}
	unsigned char *intd;
	size_t whole;
	int frac;
	if (!shortest && q.places == UNSET && a.outbase % 2 == 0 &&
	    (frac = evenvalue(p, f, a.outbase, a.work, intd, whole)) >= 0) {
		/* It ends: a multiplication and a whole number's digits. */
		if (parts.sign)
			*t++ = '-';
		if (whole == 0)
			*t++ = '0';
		t = putchars(t, intd, whole);
		if (frac > 0)
			*t++ = '.';
		return putchars(t, a.work.fracd, (size_t)frac);
	}
	if (!shortest) {
		/* Its sign goes with it, and not before a value rounded to
		 * 0: -0 is a float's negative zero alone. */
		const struct expandrules r = { a.outbase, q.places != UNSET ?
		    (int)q.places : -1, 0, 0 };
		floatvalue(p, f, a.work);
		/*
		 * Its repeating digits, where there are at most MAXPLACES
		 * and a numeral of them reads back: at most MAXLEN
		 * characters, its point and MAXLEN - 1 digits.
		 */
		int most = MAXPLACES;
		if (expandratio(r, 2, parts.sign, a.work, e)) {
			if (e.repstart < 0 || e.whole + e.frac <= MAXLEN - 1) {
				a.repstart = e.repstart;
				a.replen = e.replen;
				rounded = (int)e.rounded;
				return putexpansion(t, e);
			}
			most = MAXLEN - 1;
		}
		a.over = most;
		a.notelen = (int)(putreason(a.note, a.numeral, LONGREPEAT, 0,
		    most) - a.note);
		a.notebase = a.outbase;
	}
	int digits;
	if (parts.sign)
		*t++ = '-';
	t = putshortest(t, p, f, a, digits);
	if (!shortest)
		rounded = digits;
	return t;
}

/*
 * The float written less the numeral's value, exactly, in the output
 * base: where it ends, every digit, and otherwise its repeating digits,
 * or past the most, none.
 */
static void
errortext(struct answer &a, int f)
{
	struct floatparts parts = a.floatparts;
	struct expansion e;
	int negative, inbase;

	a.floaterrorlen = -1;
	if (!isfinite(parts.kind) || a.special != 0 ||
	    a.numeral.beyond != 0 || a.q.readfloat != 0 || !floaterror(a.floatpattern, f, a.numeral,
	    a.floatwork.error, a.work, negative, inbase))
		return;
	const struct expandrules r = { a.outbase, REPEATS, 0, 0 };
	/* The error's sign: the numeral's, turned where the float's
	 * magnitude is below it. */
	negative ^= a.numeral.sign == '-';
	if (!expandratio(r, inbase, negative, a.work, e))
		return;
	a.floaterrorlen = (int)(putexpansion(a.floaterror, e) - a.floaterror);
}

/* With WANTFLOAT: the float's exact value and shortest numeral. */
static void
floattexts(const struct ask &q, struct answer &a, int f)
{
	int rounded;
	int start = a.repstart, length = a.replen;
	int over = a.over;

	a.repstart = -1;
	a.replen = 0;
	a.over = 0;
	a.floatexactlen = (int)(putfloatvalue(a.floatexact, q, a,
	    a.floatpattern, f, 0, a.floatrounded) - a.floatexact);
	a.floatrepstart = a.repstart;
	a.floatreplen = a.replen;
	a.floatover = a.over;
	a.floatshortestlen = (int)(putfloatvalue(a.floatshortest, q, a,
	    a.floatpattern, f, 1, rounded) - a.floatshortest);
	a.floatexactlen = expressfloat(q, a, a.floatexact, a.floatexactlen);
	a.floatshortestlen = expressfloat(q, a, a.floatshortest,
	    a.floatshortestlen);
	a.repstart = start;
	a.replen = length;
	a.over = over;
}

/*
 * The answer in output base k of a numeral read by a request that asks
 * for the packed form alone (a.packedonly): only the packed form's parts
 * are set, and emptied, here; every other part of a base was emptied as
 * the request was kept (answerready()), and no way of answering such a
 * request sets it, which a debug build checks.
 */
static int
packedbase(int k, struct answer &a)
{
	static const struct expansion none = {};

	assert(a.exactlen == 0 && a.rounded == -1 && a.repstart == -1 &&
	    a.notelen == 0 && a.floatexactlen == 0 && a.patternhexlen == 0);
	a.fails = a.missing = NOREASON;
	a.messagelen = 0;
	a.packedlen = a.packedshownlen = 0;
	a.packedshown = a.packed;
	a.nfields[0] = a.nfields[1] = 0;
	a.outbase = (int)a.q.outbase[k];
	a.layout = layoutof.l[a.outbase];
	packedform(a.q, none, a);
	if ((a.q.parts & NEEDPACKED) && a.missing != NOREASON)
		a.fails = a.missing;
	return a.fails;
}

int
packednext(const char *p, size_t avail, int k, struct answer &a, char *to)
{
	if (takenext(p, avail, 0, a) != 0)
		return 1;
	if (a.why != NOREASON || !a.packedplain || k != 0) {
		answerbase(k, a);
		return 0;
	}
	/* The common way, in short: a numeral the dialogue reads alike,
	 * its double packed.  Any other, and one too large for its words,
	 * goes the way that says why. */
	const struct numeral &n = a.numeral;
	const int outbase = (int)a.q.outbase[0];
	const struct wordlayout &l = layoutof.l[outbase];
	uint32_t intout, fracout;
	if (n.exponent != 0 || n.beyond != 0 || n.count > NUMBUF - 1 ||
	    n.repeat < n.count || n.divisor < n.count ||
	    pack(doublevalue(n), l, intout, fracout) != 0) {
		packedbase(k, a);
		return 0;
	}
	a.fails = a.missing = NOREASON;
	a.messagelen = 0;
	a.outbase = outbase;
	a.layout = l;
	a.intout = intout;
	a.fracout = fracout;
	char *at = to != nullptr ? to : a.packed;
	a.packedlen = a.packedshownlen = (int)(unpack(at, intout, fracout, l) -
	    at);
	a.packedshown = at;
	return 0;
}

int
answerbase(int k, struct answer &a)
{
	const struct ask &q = a.q;
	/* Filled by expand(), and read only where it was called. */
	struct expansion e;

	if (a.packedonly && a.why == NOREASON && k >= 0 && k < q.nout)
		return packedbase(k, a);
	if (a.why != NOREASON) {
		/* The numeral, or its request, is refused: so is every base,
		 * in the words put when it was read. */
		const int said = a.messagelen;
		emptybase(a);
		a.messagelen = said;
		a.fails = a.why;
		return a.fails;
	}
	emptybase(a);
	if (k < 0 || k >= q.nout) {
		struct verdict v = { BADCOUNT, -1, k < 0 ? k : k + 1 };
		a.fails = BADCOUNT;
		a.messagelen = (int)(putverdict(a.message, v, nullptr, 0) -
		    a.message);
		return a.fails;
	}
	const int outbase = (int)q.outbase[k];
	a.outbase = outbase;
	a.layout = layout(outbase);
	if (q.readfloat != 0 && q.writefloat == 0) {
		const int f = (int)q.readfloat;
		floathex(a, a.floatpattern, f);
		a.exactlen = (int)(putfloatvalue(a.exact, q, a, a.floatpattern,
		    f, q.shortest, a.rounded) - a.exact);
		/* inf and nan are words, not digits: never grouped or
		 * given a prefix. */
		if (isfinite(a.floatparts.kind)) {
			a.shownlen = show(q, a.outbase, a.exact, a.exactlen,
			    a.grouped, a.shown);
			express(q, a);
		} else
			a.shownlen = a.exactlen;
		if (q.parts & WANTFLOAT)
			floattexts(q, a, f);
		/* The packed form: of the double nearest the value; an
		 * infinity or a NaN has none, and lacks nothing. */
		if (!isfinite(a.floatparts.kind))
			a.nopacked = 1;
		else if ((q.parts & (WANTPACKED | NEEDPACKED)) &&
		    a.floatparts.sign && a.floatparts.kind != FZERO) {
			a.missing = NEGATIVE;
			say(a, NEGATIVE, 0, 0);
		} else if (q.parts & (WANTPACKED | NEEDPACKED)) {
			struct expansion w;
			w.negative = 0;
			floatvalue(a.floatpattern, (int)q.readfloat, a.work);
			w.value = wordvalue(a.work);
			w.large = w.value >= 4294967296.0;
			struct ask wq = q;
			wq.width = 32;
			packedform(wq, w, a);
		}
		return a.fails;
	}
	if (q.writefloat != 0) {
		floatform(q, a);
		if (q.parts & (WANTFLOAT | WANTFLOATIN)) {
			/* Of the float written, by the rules of its own, in
			 * the output base, or for its picture in the input
			 * base. */
			struct ask wq = q;
			wq.places = UNSET;
			wq.group = UNSET;
			wq.prefix = 0;
			a.outbase = q.parts & WANTFLOATIN ? a.numeral.base :
			    outbase;
			floattexts(wq, a, (int)q.writefloat);
			a.outbase = outbase;
			if (q.parts & WANTFLOAT)
				errortext(a, (int)q.writefloat);
		}
		/* The packed form is the numeral's own, as without a format;
		 * a word has none, and lacks nothing. */
		e.negative = 0;
		if (a.special != 0)
			a.nopacked = 1;
		else if (q.parts & (WANTPACKED | NEEDPACKED))
			packedform(q, e, a);
		return a.fails;
	}
	if ((q.parts & WANTEXACT) || q.width != UNSET) {
		const struct expandrules r = { outbase, q.places != UNSET ?
		    (int)q.places : q.repeat ? REPEATS : -1, q.width != UNSET ?
		    (int)q.width : 0, q.issigned };
		expand(a.numeral, r, a.work, e);
		if (!e.fits) {
			a.fails = RANGE;
			say(a, RANGE, 0, (int)q.width);
			return a.fails;
		}
		a.complement = e.complement;
		a.repstart = e.repstart;
		a.replen = e.replen;
		a.over = e.over ? MAXPLACES : 0;
		/* Said only where the digits are shown. */
		if (e.over && (q.parts & WANTEXACT)) {
			a.notelen = (int)(putreason(a.note, a.numeral,
			    LONGREPEAT, 0, MAXPLACES) - a.note);
			a.notebase = outbase;
		}
		if (q.parts & WANTEXACT)
			exacttext(q, e, a);
	}
	if (q.parts & (WANTPACKED | NEEDPACKED)) {
		packedform(q, e, a);
		if ((q.parts & NEEDPACKED) && a.missing != NOREASON)
			a.fails = a.missing;
	}
	return a.fails;
}
