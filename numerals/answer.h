#ifndef ANSWER_H
#define ANSWER_H

#include <cstddef>
#include <cstdint>

#include "numerals.h"

/*
 * The one answer that every front end shows: what a numeral becomes, put
 * together in a struct answer that the caller gives, for the command line,
 * its filter and the page alike.  A front end says what it asks (struct
 * ask), hands over the numeral's bytes and then reads the answer's fields:
 * it never decides a refusal or works out a digit or a field itself.
 * answer.cpp is where a numeral becomes an answer.
 */

/* The parts of an answer a front end asks for; it pays for no other. */
enum {
	WANTEXACT = 1 << 0,	/* the exact value, rounded at places digits */
	WANTPACKED = 1 << 1,	/* the packed digits and the two words */
	WANTWORDS = 1 << 2,	/* the words in hexadecimal too */
	WANTFIELDS = 1 << 3,	/* each word's fields too */
	/*
	 * The packed form is the answer: a numeral that has none is
	 * refused, rather than answered without it.
	 */
	NEEDPACKED = 1 << 4
};

/* What a front end asks of every numeral. */
struct ask {
	int	inbase;		/* 2 to 68 */
	/*
	 * The fraction digits of the exact value, 0 to MAXPLACES, or -1 for
	 * as many as a word of the output base holds.
	 */
	int	places;
	int	parts;		/* WANTEXACT and the others */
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
 * The answer.  readanswer() fills the first part, the numeral's own: why
 * it is refused, if it is, and where.  answerbase() fills the rest for one
 * output base, as the ask has it: a front end that shows several bases
 * calls it for each.  Lengths are ints, the texts are not NUL-terminated.
 */
struct answer {
	/* The numeral. */
	int	why;		/* NOREASON, or why it is refused */
	int	bad;		/* the index of the byte refused, or -1 */
	int	inbase;
	/* One output base. */
	int	outbase;
	struct wordlayout	layout;
	/*
	 * NOREASON, or why the output base has no answer: with NEEDPACKED,
	 * a value too large for its words.
	 */
	int	fails;
	int	exactlen;	/* the exact value, in exact */
	int	missing;	/* NOREASON, or why there is no packed form */
	int	packedlen;	/* the packed digits, in packed */
	uint32_t	intout, fracout;
	/* Each word's fields from its top bit down: intout, then fracout. */
	int	nfields[2];
	struct field	fields[2][MAXFIELDS];
	char	intouthex[8], fracouthex[8];
	/* The words of why, fails or missing, whichever is not NOREASON. */
	int	messagelen;
	char	message[REASONSHOWN];
	char	exact[EXPANDED];
	char	packed[UNPACKED];
	/* The numeral's digits, as the reader found them. */
	struct numeral	numeral;
};

/*
 * readanswer() reads the len bytes at text, all of them, as one numeral,
 * with an optional sign; returns 0 with a.why NOREASON, or 1 with a.why
 * saying why it is refused.  judgeanswer() does the same for a numeral
 * that the front end has scanned itself (scan.h) into a.numeral, in the
 * same pass as it found its end: st is what the scan found, NUMOK, NUMBAD
 * with bad, or NUMLONG.  text stays where it is, and is read, until the
 * answer has been shown.
 */
int	readanswer(const char *text, size_t len, const struct ask &q,
	    struct answer &a);
int	judgeanswer(int st, size_t bad, const struct ask &q,
	    struct answer &a);
/*
 * Answers a numeral that readanswer() took, in an output base from 2 to
 * 68; returns a.fails, NOREASON unless the base has no answer.
 */
int	answerbase(int outbase, const struct ask &q, struct answer &a);

#endif
