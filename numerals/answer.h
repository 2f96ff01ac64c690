#ifndef ANSWER_H
#define ANSWER_H

#include <cstddef>
#include <cstdint>

#include "expand.h"
#include "numerals.h"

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
	NEEDPACKED = 1 << 4
};

/*
 * The most output bases one numeral is answered in at a time, and the
 * most digits in a group, as every front end takes them.
 */
enum { MAXOUT = 16, MAXGROUP = 1000 };

/* What a front end asks of every numeral. */
struct ask {
	/* 2 to 68, or 0 for 10 where a prefix may name another base. */
	int	inbase;
	/* The fraction digits, 0 to MAXPLACES, or -1 for the default. */
	long	places;
	int	parts;		/* WANTEXACT and the others */
	int	width;		/* two's complement bits, 0 for none */
	int	issigned;	/* numerals read in two's complement */
	int	group;		/* digits between separators, 0 for none,
				   or 1 to MAXGROUP */
	int	prefix;		/* 0x, 0o and 0b before those bases' digits */
};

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
 * The texts of an answer, each at most: the exact value, a sign, its
 * digits, a point and its fraction's; the same with a prefix and a
 * separator between every two digits; and the packed digits so.
 */
enum {
	EXACTTEXT = 1 + BIGBITS + BIGSPARE + 1 + FRACDIGITS,
	SHOWNTEXT = 3 + 2 * (BIGBITS + BIGSPARE) + 1 + 2 * FRACDIGITS,
	PACKEDSHOWN = 2 + 2 * UNPACKED
};

/*
 * The answer.  readanswer() fills the first part, the numeral's own: why
 * it is refused, if it is, and where.  answerbase() fills the rest for one
 * output base, as the ask has it: a front end that shows several bases
 * calls it for each.  The texts are not NUL-terminated; shown and
 * packedshown point to the text a line shows, the digits with the
 * separators and the prefix asked for, or to exact and packed themselves.
 */
struct answer {
	/* The numeral. */
	int	why;		/* NOREASON, or why it is refused */
	int	bad;		/* the byte refused, or -1 */
	int	badchar;	/* the same, counted in characters */
	int	inbase;		/* the base it is read in */
	/* One output base. */
	int	outbase;
	struct wordlayout	layout;
	/*
	 * NOREASON, or why the output base has no answer: a value beyond
	 * the width, or with NEEDPACKED, one too large for its words.
	 */
	int	fails;
	int	rounded;	/* -1 for exact digits, or the digits kept */
	int	exactlen, shownlen;
	const char	*shown;
	int	missing;	/* NOREASON, or why there is no packed form */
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
	/* The numeral's digits, as the reader found them. */
	struct numeral	numeral;
	/* The room the core works in: no part of the answer. */
	struct expandwork	work;
};

/*
 * readanswer() reads the len bytes at text, all of them, as one numeral,
 * with an optional sign and prefix; returns 0 with a.why NOREASON, or 1
 * with a.why saying why it is refused.  takeanswer() does the same for
 * the word at p, of which avail bytes are at hand, up to white space, in
 * one pass where it can: it returns -1, and fills nothing, where the word
 * may run past the bytes at hand or a fault needs the whole of it, for
 * the front end to read it whole and give it to readanswer(); or, where
 * the front end kept only the first avail bytes of a longer word (cut),
 * it refuses that as too long, unless a fault comes first.  The numeral's
 * bytes stay where they are, and are read, until the answer has been
 * shown.
 */
int	readanswer(const char *text, size_t len, const struct ask &q,
	    struct answer &a);
/* How the answer's numerals are read, for a front end that must know. */
struct readrules	answerrules(const struct ask &q);
int	takeanswer(const char *p, size_t avail, int cut, const struct ask &q,
	    struct answer &a);
/*
 * Answers a numeral that readanswer() took, in an output base from 2 to
 * 68; returns a.fails, NOREASON unless the base has no answer.
 */
int	answerbase(int outbase, const struct ask &q, struct answer &a);

#endif
