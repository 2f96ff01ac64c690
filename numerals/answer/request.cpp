#include "answer.h"

#include <cstring>

#include "bytes/bytes.h"
#include "numerals/exact/floats.h"

/*
 * The rules of a request, in one place: every front end hands its
 * settings over as they were given and shows the verdict in these words,
 * which name no front end's own controls.
 */

/*
 * The range of each numeric setting, and the words that say it, in the
 * order of the reasons from BADINBASE; unit follows the upper end.
 */
struct rule {
	const char	*what;
	int64_t		 lo, hi;
	const char	*unit;
};

static const struct rule rules[] = {
	{ "input base must be ", MINBASE, MAXBASE, "" },
	{ "output base must be ", MINBASE, MAXBASE, "" },
	{ "", 1, MAXOUT, " output bases" },
	{ "digits after the point must be ", 0, MAXPLACES, "" },
	{ "width must be ", 1, MAXWIDTH, " bits" },
	{ "digits in a group must be auto, none or ", 1, MAXGROUP, "" },
	{ "signed reading needs a width", 0, 0, "" },
	{ "repeating digits take no number of digits", 0, 0, "" },
	{ "float format must be 16, b16, 32, 64, 128, x87, e4m3fnuz, "
	  "e5m2fnuz or eXmY", 1, FLOATFORMATS, "" },
	{ "a float takes no width, signed reading, digits or repeat", 0, 0,
	  "" },
	{ "the shortest numeral needs a float read, and no digits, repeat or "
	  "float written", 0, 0, "" },
	{ "a float's bytes need a float written", 0, 0, "" },
	{ "saturation needs a float written", 0, 0, "" },
};
static_assert(sizeof rules / sizeof rules[0] == REASONS - BADINBASE,
    "a rule for every reason of a request");

/*
 * The longest words of a rule, with its numbers of at most six digits,
 * and ": "; then the value at fault: as a number, with a sign, and
 * " given", in the answer's message; or on the command line as at most
 * TYPEDSHOWN bytes of its text, each shown as at most BYTESHOWN, and
 * "...".
 */
static constexpr size_t RULESHOWN = sizeof "digits after the point must be " -
    1 + 6 + sizeof " to " - 1 + 6 + sizeof " output bases" - 1 + 2;
static_assert(MAXPLACES < 1000000 && MAXWIDTH < 1000000, "six digits");
static_assert(RULESHOWN + 20 + sizeof " given" - 1 <= REASONSHOWN,
    "room for every verdict in an answer");
static_assert(sizeof "the shortest numeral needs a float read, and no "
    "digits, repeat or float written" - 1 <= REASONSHOWN &&
    sizeof "a float takes no width, signed reading, digits or "
    "repeat" - 1 <= RULESHOWN && sizeof "float format must be 16, b16, 32, "
    "64, 128, x87, e4m3fnuz, e5m2fnuz or eXmY: not a format" - 1 <= REASONSHOWN,
    "room for the floats' rules");
static_assert(RULESHOWN + TYPEDSHOWN * BYTESHOWN + 3 <= VERDICTSHOWN,
    "room for every verdict with its text");

/* Whether v lies in the range of the rule of reason why. */
static int
within(int why, int64_t v)
{
	const struct rule &r = rules[why - BADINBASE];

	return v >= r.lo && v <= r.hi;
}

/* Sets the verdict; returns why. */
static int
refuse(struct verdict &v, int why, int which, int64_t value)
{
	v.why = why;
	v.which = which;
	v.value = value;
	return why;
}

int
checkask(const struct ask &q, struct verdict &v)
{
	if (q.inbase != UNSET && !within(BADINBASE, q.inbase))
		return refuse(v, BADINBASE, -1, q.inbase);
	if (!within(BADCOUNT, q.nout))
		return refuse(v, BADCOUNT, -1, q.nout);
	for (int i = 0; i < q.nout; i++)
		if (!within(BADOUTBASE, q.outbase[i]))
			return refuse(v, BADOUTBASE, i, q.outbase[i]);
	if (q.places != UNSET && !within(BADPLACES, q.places))
		return refuse(v, BADPLACES, -1, q.places);
	if (q.width != UNSET && !within(BADWIDTH, q.width))
		return refuse(v, BADWIDTH, -1, q.width);
	if (q.group != UNSET && q.group != AUTOGROUP &&
	    !within(BADGROUP, q.group))
		return refuse(v, BADGROUP, -1, q.group);
	if (q.writefloat != 0 && !formatcode(q.writefloat))
		return refuse(v, BADFLOAT, 0, q.writefloat);
	if (q.readfloat != 0 && !formatcode(q.readfloat))
		return refuse(v, BADFLOAT, 1, q.readfloat);
	if (q.bytes != 0 && q.bytes != BYTESLITTLE && q.bytes != BYTESBIG)
		return refuse(v, NOBYTES, -1, q.bytes);
	const int given = asked(q);
	for (const struct together &t : togethers)
		if ((given & t.setting) && ((given & t.needs) != t.needs ||
		    (given & t.without)))
			return refuse(v, t.why, -1, 0);
	return refuse(v, NOREASON, -1, 0);
}

const struct together togethers[TOGETHERS] = {
	{ ASKSIGNED, ASKWIDTH, 0, NOWIDTH },
	{ ASKREPEAT, 0, ASKPLACES, BADREPEAT },
	{ ASKWRITEFLOAT, 0, ASKWIDTH | ASKSIGNED | ASKPLACES | ASKREPEAT,
	  FLOATWITH },
	{ ASKREADFLOAT, 0, ASKWIDTH | ASKSIGNED, FLOATWITH },
	{ ASKSHORTEST, ASKREADFLOAT, ASKWRITEFLOAT | ASKPLACES | ASKREPEAT,
	  NOSHORTEST },
	{ ASKBYTES, ASKWRITEFLOAT, 0, NOBYTES },
	{ ASKSATURATE, ASKWRITEFLOAT, 0, NOSATURATE },
};

int
asked(const struct ask &q)
{
	return (q.width != UNSET ? ASKWIDTH : 0) |
	    (q.issigned ? ASKSIGNED : 0) |
	    (q.places != UNSET ? ASKPLACES : 0) |
	    (q.repeat ? ASKREPEAT : 0) |
	    (q.writefloat != 0 ? ASKWRITEFLOAT : 0) |
	    (q.readfloat != 0 ? ASKREADFLOAT : 0) |
	    (q.shortest ? ASKSHORTEST : 0) |
	    (q.bytes != 0 ? ASKBYTES : 0) |
	    (q.saturate ? ASKSATURATE : 0) |
	    (q.exponent ? ASKEXPONENT : 0);
}

static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

/* A number in decimal, with its sign. */
static char *
putnumber(char *p, int64_t v)
{
	uint64_t u = v < 0 ? 0 - (uint64_t)v : (uint64_t)v;
	char digits[24], *d = digits + sizeof digits;

	if (v < 0)
		*p++ = '-';
	do {
		*--d = (char)('0' + u % 10);
		u /= 10;
	} while (u != 0);
	std::memcpy(p, d, (size_t)(digits + sizeof digits - d));
	return p + (digits + sizeof digits - d);
}

char *
putverdict(char *p, const struct verdict &v, const char *typed, size_t len)
{
	if (v.why < BADINBASE || v.why >= REASONS)
		return p;
	const struct rule &r = rules[v.why - BADINBASE];
	p = put(p, r.what);
	if (v.why == NOWIDTH || v.why == BADREPEAT || v.why == FLOATWITH ||
	    v.why == NOSHORTEST || v.why == NOBYTES || v.why == NOSATURATE)
		return p;
	if (v.why == BADFLOAT) {
		/* The formats are named, not numbered. */
		p = put(p, ": ");
		if (typed == nullptr)
			return put(p, "not a format");
		if (len == 0)
			return put(p, "''");
		for (size_t i = 0; i < len && i < TYPEDSHOWN; i++)
			p = putbyte(p, typed[i]);
		return len > TYPEDSHOWN ? put(p, "...") : p;
	}
	p = put(putnumber(p, r.lo), " to ");
	p = put(put(putnumber(p, r.hi), r.unit), ": ");
	if (v.why == BADCOUNT)
		return put(putnumber(p, v.value), " given");
	if (typed != nullptr) {
		if (len == 0)
			return put(p, "''");
		for (size_t i = 0; i < len && i < TYPEDSHOWN; i++)
			p = putbyte(p, typed[i]);
		return len > TYPEDSHOWN ? put(p, "...") : p;
	}
	if (v.value == NOTNUMBER)
		return put(p, "not a whole number");
	return putnumber(p, v.value);
}

const struct wordlayout *
outlayout(int64_t base)
{
	return within(BADOUTBASE, base) ? &layoutof.l[base] : nullptr;
}
