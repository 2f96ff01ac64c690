#ifndef ANSWER_H
#define ANSWER_H

#include <climits>
#include <cstddef>
#include <cstdint>

#include "numerals/exact/expand.h"
#include "numerals/exact/floats.h"
#include "numerals/base/numerals.h"
#include "numerals/packed/packed.h"
#include "numerals/read/read.h"

/*
 * The one answer that every front end but the dialogue shows: what a
 * numeral becomes, put together in a struct answer that the caller gives,
 * for the command line, its filter and the page alike.  A front end says
 * what it asks (struct ask), hands over the numeral's bytes and then reads
 * the answer's fields: it never decides a refusal or works out a digit or
 * a field itself.  answer.cpp is where a numeral becomes an answer.
 */

/* The parts of an answer a front end asks for; it pays for no other. */
enum {
	WANTEXACT = 1 << 0,	/* the exact value */
	WANTPACKED = 1 << 1,	/* the packed digits and the two words */
	WANTWORDS = 1 << 2,	/* the words in hexadecimal too */
	WANTFIELDS = 1 << 3,	/* each word's fields too */
	/*
	 * The packed form is the answer: a numeral is read as the dialogue
	 * reads it, 79 characters at most, and one that has no packed form
	 * is refused, rather than answered without it.
	 */
	NEEDPACKED = 1 << 4,
	/* With a float format read or written, the float's exact value
	 * and its shortest numeral in the output base too. */
	WANTFLOAT = 1 << 5,
	/* With a float format written, the same in the input base, for
	 * the float's picture. */
	WANTFLOATIN = 1 << 6
};

/*
 * The most output bases one numeral is answered in at a time, and the
 * most digits in a group, as every front end takes them.
 */
enum { MAXOUT = 16, MAXGROUP = 1000 };

/*
 * A setting a front end leaves out, for its default; and one it was
 * given as text that is no whole number, which is refused as out of
 * range.  Both lie outside every setting's range, and below any number
 * a person would give.
 */
const int64_t NOTNUMBER = INT64_MIN, UNSET = INT64_MIN + 1;
/*
 * A group that suits the base, as people write digits: 4 in bases 2 and
 * 16, 3 in 8 and 10, and none in the others.  Outside every range too.
 */
const int64_t AUTOGROUP = INT64_MIN + 2;

/*
 * What a front end asks of every numeral: a request.  checkask() judges
 * it, and every entry below refuses one that breaks a rule.
 */
struct ask {
	/* 2 to 68, or UNSET for 10 where a prefix may name another base. */
	int64_t	inbase;
	/* The output bases, 2 to 68, nout of them, 1 to MAXOUT; those past
	 * MAXOUT are not kept. */
	int	nout;
	int64_t	outbase[MAXOUT];
	/* The fraction digits, 0 to MAXPLACES, or UNSET for the default. */
	int64_t	places;
	int	parts;		/* WANTEXACT and the others */
	int64_t	width;		/* two's complement bits, 1 to MAXWIDTH, or
				   UNSET for none */
	int	issigned;	/* numerals read in two's complement */
	int64_t	group;		/* digits between separators, 1 to
				   MAXGROUP, AUTOGROUP, or UNSET for
				   none */
	int	prefix;		/* 0x, 0o and 0b before those bases' digits */
	/* Repeating digits in parentheses, where a fraction does not end,
	 * rather than the default digits; never with places. */
	int	repeat;
	/*
	 * 0, or the float format each numeral is rounded to, 1 + its index
	 * in floatformats[] (floats.h): the answer is then the float's bit
	 * pattern, as an unsigned number; never with a width, signed
	 * reading, places or repeat.
	 */
	int64_t	writefloat;
	/*
	 * 0, or the float format each numeral is a bit pattern of, as
	 * writefloat: the answer is then the float's exact value, or
	 * with shortest set, the shortest numeral that reads back to it;
	 * never with a width or signed reading.
	 */
	int64_t	readfloat;
	int	shortest;
	/*
	 * With a float written: 0 for its pattern as a number, or its
	 * bytes, BYTESLITTLE in the order a little-endian memory holds
	 * them, the lowest first, or BYTESBIG, the highest first.
	 */
	int	bytes;
	/* With a float written: an overflow to the largest finite float,
	 * whatever the format's way. */
	int	saturate;
	/* The value's digits, and a float's, in exponent form where that
	 * is shorter (putexponent()); never a pattern's or packed digits. */
	int	exponent;
};
enum { BYTESLITTLE = 1, BYTESBIG = 2 };

/*
 * The verdict on a request: NOREASON, or the first rule it breaks (a
 * reason from BADINBASE on), with the value at fault, or the number of
 * output bases, and for an output base which one it is, from 0.
 */
struct verdict {
	int	why;
	int	which;
	int64_t	value;
};

/*
 * The settings a request gives, as bits, for the rules of which of them
 * go together; a front end names its own forms with bits from ASKFRONT
 * up, for rules of its own.
 */
enum {
	ASKWIDTH = 1 << 0,
	ASKSIGNED = 1 << 1,
	ASKPLACES = 1 << 2,
	ASKREPEAT = 1 << 3,
	ASKWRITEFLOAT = 1 << 4,
	ASKREADFLOAT = 1 << 5,
	ASKSHORTEST = 1 << 6,
	ASKBYTES = 1 << 7,
	ASKSATURATE = 1 << 8,
	ASKEXPONENT = 1 << 9,
	ASKFRONT = 1 << 10
};

/*
 * A rule of which settings go together: a request that gives setting
 * must give every one of needs and none of without, or it is refused
 * with the reason why.  togethers[] holds the core's rules, in the order
 * they are judged, which every front end reads to say them in its own
 * words; asked() is the bits of the settings a request gives.
 */
struct together {
	int	setting, needs, without, why;
};
enum { TOGETHERS = 7 };
extern const struct together togethers[TOGETHERS];
int	asked(const struct ask &q);

/*
 * Judges a request by every rule of the core: the ranges of its bases,
 * how many output bases, its digits, width, group and float formats,
 * then which settings go together (togethers[]).  Returns v.why.  Which
 * forms a front end shows, and which of them go together, is the front
 * end's own rule.
 */
int	checkask(const struct ask &q, struct verdict &v);
/*
 * Puts the words of a verdict at p and returns where they end: the rule,
 * then the value at fault, as the len bytes at typed where the front end
 * has its text (the first TYPEDSHOWN of them), at most VERDICTSHOWN bytes
 * in all; or, with typed null, as the number, or as not a whole number, at
 * most REASONSHOWN bytes.
 */
enum { TYPEDSHOWN = 40, VERDICTSHOWN = 64 + TYPEDSHOWN * BYTESHOWN + 3 };
char	*putverdict(char *p, const struct verdict &v, const char *typed,
	    size_t len);
/* The layout of an output base, or null for a base outside the rules. */
const struct wordlayout	*outlayout(int64_t base);

/*
 * A field of a packed word: width bits from bit at up, and the value they
 * hold; used is 0 for the bits that no digit's field takes.
 */
struct field {
	unsigned char	at, width, value, used;
};

/* The most fields of a word: 32 of 1 bit; or fewer, and the unused bits. */
enum { MAXFIELDS = 32 };

/*
 * The fields of a word w in a layout, from its top bit down, into f;
 * returns how many.  The bits that no field takes are the top ones of
 * intout (sparetop) and the bottom ones of fracout.
 */
int	wordfields(uint32_t w, const struct wordlayout &l, int sparetop,
	    struct field *f);

/*
 * Draws a word's n fields bit by bit, with the digit of each field under
 * it, in two lines of at most 78 columns, labelled with the word's name,
 * "bits" and "digits": see fields.cpp.  At most DRAWN bytes.
 * drawlayout() writes the line that names the layout above them, such as
 * "base 68: 4 fields of 7 bits, 4 bits unused", at most LAYOUTSHOWN
 * bytes.
 */
enum { DRAWN = 2 * 80, LAYOUTSHOWN = 48 };
char	*drawword(char *p, const char *name, const struct field *f, int n);
char	*drawlayout(char *p, const struct wordlayout &l);
/*
 * drawfloat() writes a float's picture at p: a line naming its format,
 * class, sign and exponent, such as "float 32: normal, sign 0, exponent
 * -4", or for a NaN whether it is quiet and its payload, then its bits
 * in rows of 32, most significant first, a space between its fields,
 * each under a line of s, e, i (x87's integer bit) and f that names the
 * field of each bit; at
 * most FLOATDRAWN bytes.
 */
enum { FLOATDRAWN = 80 + 4 * 2 * 64 };
static_assert(sizeof "float 128: nan, sign 1, signalling, payload 0x" - 1 +
    (112 - 1 + 3) / 4 + 1 <= 80, "room for the line of the widest NaN");
char	*drawfloat(char *p, struct pattern v, int f);

/*
 * The texts of an answer, each at most: the exact value, a sign, its
 * digits, a point and its fraction's, with two parentheses; the same with a prefix and a
 * separator between every two digits; and the packed digits so.
 */
enum {
	EXACTTEXT = 1 + BIGBITS + 1 + FRACDIGITS + 2,
	/* A float's shortest numeral: a sign, its integer digits (binary128
	 * is below 2^16384), a point, and the zeros before its digits
	 * (from 2^-16494). */
	SHORTESTTEXT = 1 + 16384 + 1 + 16494 + SHORTEST,
	SHOWNTEXT = 3 + 2 * BIGBITS + 1 + 2 * FRACDIGITS + 2,
	PACKEDSHOWN = 2 + 2 * UNPACKED
};

/*
 * putexponent() puts the len bytes at text, a value's digits in base as
 * the answer has them (a sign, integer digits, and a point and fraction
 * digits), at p in exponent form (exponent.cpp): the first significant
 * digit, a point and the others, then the power of the base, e and the
 * power of 10 in base 10, 0x1.hhh and p and the power of 2 in base 16,
 * and @ and the power in every other base, after 0b or 0o where prefix is
 * set.  Returns its length, or 0 where the digits have no such form:
 * zero, repeating digits, a word.  It takes at most len + EXPONENTROOM
 * bytes: a sign, 0x1. and a digit more than the value's, a letter and
 * the power, below 2^23 in every base as len is below 2^20, at most 8
 * characters with its sign, and it works 8 bytes ahead of what it has
 * written.
 */
enum { EXPONENTROOM = 32 };
int	putexponent(char *p, const char *text, int len, int base, int prefix);

/*
 * The answer.  readanswer() fills the first part, the numeral's own: why
 * it is refused, if it is, and where, or why the request is; and keeps
 * the request it was read by.  answerbase() fills the rest for one of the
 * request's output bases: a front end that shows several bases calls it
 * for each.  The texts are not NUL-terminated; shown and packedshown point
 * to the text a line shows, the digits with the separators and the
 * prefix asked for, or to exact and packed themselves.
 */
struct answer {
	/* The numeral. */
	int	why;		/* NOREASON, or why it, or the request, is
				   refused */
	int	bad;		/* the byte refused, or -1 */
	int	badchar;	/* the same, counted in characters */
	int	inbase;		/* the base it is read in */
	int	cut;		/* only the numeral's first bytes were kept */
	/* Under a float format, 'i' for the word inf and 'n' for nan, read
	 * for an infinity and a NaN; 0 for a numeral. */
	int	special;
	/* One output base. */
	int	outbase;
	struct wordlayout	layout;
	/*
	 * NOREASON, or why the output base has no answer: a value beyond
	 * the width, or with NEEDPACKED, one too large for its words.
	 */
	int	fails;
	int	rounded;	/* -1 for exact digits, or the digits kept */
	/*
	 * The fraction digits repeat from digit repstart after the point,
	 * replen of them, in parentheses in the texts; repstart is -1 where
	 * they do not, or where they would pass over digits, 0 where they
	 * do not, and note says so: MAXPLACES, or for a float's exact
	 * value, where a numeral of them would pass MAXLEN characters,
	 * MAXLEN - 1.
	 */
	int	repstart, replen;	/* at most MAXPLACES + 1 */
	int	over;
	/* The note, and the base of the digits it is about. */
	int	notelen, notebase;
	char	note[REASONSHOWN];
	/* The value written is a negative one's plus 2^width. */
	int	complement;
	/*
	 * With a float format: the float's pattern and its parts; whether
	 * it is not the numeral's value (inexact), and whether it became an
	 * infinity past the largest finite (overflow); the pattern, padded
	 * to the format's bits, and the fraction field in upper-case
	 * hexadecimal.
	 */
	struct pattern		floatpattern;
	struct floatparts	floatparts;
	int	inexact, overflow;
	int	patternhexlen, fractionhexlen;
	char	patternhex[MAXFLOATBITS / 4], fractionhex[MAXFLOATBITS / 4];
	/* A NaN's quiet bit, 1 or 0, or -1 for no NaN; and its payload,
	 * the fraction field less that bit, in hexadecimal. */
	int	quiet, payloadhexlen;
	char	payloadhex[MAXFLOATBITS / 4];
	/*
	 * With WANTFLOAT: the float's exact value, and whether it is
	 * rounded (past the most repeating digits), where its digits
	 * repeat, as for the answer's own digits above, and its shortest
	 * numeral, in the output base; with WANTFLOATIN, in the input base.
	 */
	int	floatexactlen, floatrounded, floatshortestlen;
	int	floatrepstart, floatreplen, floatover;
	char	floatexact[EXACTTEXT], floatshortest[SHORTESTTEXT];
	/* With WANTFLOAT and a float written: the float less the numeral,
	 * exactly, its repeating digits in parentheses, in the output
	 * base, or -1 for none (an infinity, a NaN, or past the rooms). */
	int	floaterrorlen;
	char	floaterror[EXACTTEXT];
	int	exactlen, shownlen;
	const char	*shown;
	int	missing;	/* NOREASON, or why there is no packed form */
	/* A float that is no number, which has no packed form and lacks
	 * none: missing is NOREASON. */
	int	nopacked;
	int	packedlen, packedshownlen;
	const char	*packedshown;
	uint32_t	intout, fracout;
	/* Each word's fields from its top bit down: intout, then fracout. */
	int	nfields[2];
	struct field	fields[2][MAXFIELDS];
	char	intouthex[8], fracouthex[8];
	/* The words of why, fails or missing, whichever is not NOREASON. */
	int	messagelen;
	char	message[REASONSHOWN];
	char	exact[EXACTTEXT];
	char	packed[UNPACKED];
	char	grouped[SHOWNTEXT];
	char	packedgrouped[PACKEDSHOWN];
	/* The request the numeral was read by, the verdict on it, and
	 * the rules of reading that follow from it. */
	struct ask	q;
	struct verdict	verdict;
	struct readrules	rules;
	int		packedonly;	/* it asks for the packed form alone */
	int		packedplain;	/* that, in one base, as it is shown */
	/* The numeral's digits, as the reader found them. */
	struct numeral	numeral;
	/* The room the core works in: no part of the answer. */
	struct expandwork	work;
	struct floatwork	floatwork;
	/* The digits shown, and a float's exact value and shortest
	 * numeral, in exponent form; the second the room they are made in
	 * before they take the place of the others.  Last, where the
	 * answer's other parts lie as close together as they did without
	 * them. */
	char	expressed[EXACTTEXT + EXPONENTROOM];
	char	floatexpressed[EXACTTEXT + EXPONENTROOM];
};

static_assert((int64_t)MAXPLACES + 1 <= INT_MAX,
    "a repeat's start and length fit an int");
static_assert(EXACTTEXT < (1 << 20) && SHORTESTTEXT <= EXACTTEXT,
    "an exponent form's power has at most 8 characters");

/*
 * readanswer() judges the request (checkask()) and reads the len bytes at
 * text, all of them, as one numeral, with an optional sign and prefix;
 * returns 0 with a.why NOREASON, or 1 with a.why saying why the request
 * or the numeral is refused.  takeanswer() does the same for the word at
 * p, of which avail bytes are at hand, up to white space, in one pass
 * where it can: it returns -1, and fills nothing, where the word may run
 * past the bytes at hand or a fault needs the whole of it, for the front
 * end to read it whole and give it to readanswer(); or, where the front
 * end kept only the first avail bytes of a longer word (cut), it refuses
 * that as too long, unless a fault comes first.  The numeral's bytes stay
 * where they are, and are read, until the answer has been shown.
 *
 * For a run of numerals read by one request, as a filter reads them:
 * answerready() judges the request once and keeps it in the answer, and
 * returns the verdict's reason, NOREASON for none; readnext() and
 * takenext() then read each numeral as readanswer() and takeanswer()
 * do, by the request kept, which they do not judge again.  readanswer()
 * and takeanswer() are answerready() and one of them.
 */
int	readanswer(const char *text, size_t len, const struct ask &q,
	    struct answer &a);
int	takeanswer(const char *p, size_t avail, int cut, const struct ask &q,
	    struct answer &a);
int	answerready(const struct ask &q, struct answer &a);
int	readnext(const char *text, size_t len, struct answer &a);
int	takenext(const char *p, size_t avail, int cut, struct answer &a);
/* How the answer's numerals are read, for a front end that must know. */
struct readrules	answerrules(const struct ask &q);
/*
 * Answers the numeral that readanswer() took in its request's output base
 * k, from 0; returns a.fails, NOREASON unless the base has no answer.  A
 * numeral that was refused, or a k that names no output base of the
 * request, fails with the reason.
 */
int	answerbase(int k, struct answer &a);
/*
 * For a run of words, takenext() and answerbase() of output base k in
 * one: the word at p taken and answered, and for a request of the packed
 * form alone (a.packedonly), the common numeral, which the dialogue reads
 * alike, packed in one pass, its packed digits put at to, UNPACKED bytes
 * of room, where it is not null, rather than in a.packed, and
 * a.packedshown pointing there.  Returns 1 where takenext() returns -1,
 * for the front end to read the word whole, and otherwise 0, with a.why
 * and a.fails saying whether it was answered.
 */
int	packednext(const char *p, size_t avail, int k, struct answer &a,
	    char *to);

#endif
