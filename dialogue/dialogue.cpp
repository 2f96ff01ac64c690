#include "dialogue.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "internal.h"

/*
 * The banner, then the 68 digit values over their characters, in blocks
 * of 20 columns of three, which fit a line of 80: 0 to 19, 20 to 39, 40
 * to 59, and 60 to 67.
 */
enum { BLOCK = 20 };

static void
startup(void)
{
	outstr("Converts any Base (<=68) Input to any Base (<=68) Output\n");
	outstr("Enter 0 to go back or exit.\n");
	outstr("Table of 'digit' characters\n");
	for (int first = 0; first < MAXBASE; first += BLOCK) {
		int end = first + BLOCK < MAXBASE ? first + BLOCK : MAXBASE;
		for (int v = first; v < end; v++) {
			if (v < 10)
				outch(' ');
			outint(v);
			outch(' ');
		}
		outstr("\n ");
		for (int v = first; v < end; v++) {
			putdigit(v, MAXBASE);
			outstr("  ");
		}
		outstr("\n\n");
	}
}

/*
 * Asks for a base.  A base answer with no digit is reported here and
 * counts as CON_BAD; so does a base above 68.
 */
static int
askbase(const char *prompt, int &base)
{
	outstr(prompt);
	int st = readbase(base);
	if (st == CON_BAD)
		outstr("Base must be a decimal number!\n");
	else if (st == CON_OK && base > MAXBASE) {
		outstr("Base must be <=68!\n");
		st = CON_BAD;
	}
	return st;
}

/*
 * The texts around every numeral, the same for a whole pass: each a text
 * before a base, the base, and a text after it.
 */
static const char promptbefore[] = "\n\nEnter Base ";
static const char promptafter[] = " Input Number: ";
static const char equalsbefore[] = "Base ";
static const char equalsafter[] = " equals: ";

/*
 * The room for a text before, a base and a text after: sizeof counts a
 * NUL for each text, which is not put.
 */
#define ROOM(before, after)	(sizeof before - 1 + INTSHOWN + sizeof after - 1)

/* At a terminal the editor shows the number prompt, all but its two
 * line breaks, as its own. */
static_assert(ROOM(promptbefore, promptafter) - 2 < PROMPTROOM,
    "the number prompt fits the editor's");

/* Puts before, v in decimal and after into buf; returns their length. */
static size_t
text(char *buf, const char *before, int v, const char *after)
{
	size_t n = std::strlen(before), m = std::strlen(after);
	char *p;

	std::memcpy(buf, before, n);
	p = putint(buf + n, v);
	std::memcpy(p, after, m);
	return (size_t)(p - buf) + m;
}

/*
 * Asks for numerals in the input base and shows each in the output base
 * with its packed words, until a numeral of value 0 (CON_OK) or the end of
 * the input (CON_END).  A rejected numeral has been named by the reader,
 * and the prompt comes again.
 */
static int
numbers(int inbase, const struct wordlayout &l, char *numbuf, uint32_t &intout,
    uint32_t &fracout)
{
	char prompt[ROOM(promptbefore, promptafter)];
	char equals[ROOM(equalsbefore, equalsafter)];
	size_t promptlen = text(prompt, promptbefore, inbase, promptafter);
	size_t equalslen = text(equals, equalsbefore, l.base, equalsafter);
	double value;

	for (;;) {
		outmem(prompt, promptlen);
		int st = readnum(numbuf, inbase, value);
		if (st == CON_END)
			return CON_END;
		if (st == CON_LONG) {
			outstr("Number entered too long!\n");
			continue;
		}
		if (st == CON_BAD)
			continue;
		if (value == 0)
			return CON_OK;
		outmem(equals, equalslen);
		convert(value, l, intout, fracout);
		outstr("intout=");
		dumpword(intout);
		outstr("fracout=");
		dumpword(fracout);
	}
}

int
dialogue(void)
{
	int inbase, outbase, st;
	char lastin, lastout;
	char numbuf[NUMBUF];
	uint32_t intout = 0, fracout = 0;

	conprompts();
	startup();
	for (;;) {
		st = askbase("Enter Input Base (In decimal):", inbase);
		if (st == CON_END)
			break;
		if (st == CON_BAD)
			continue;
		if (inbase < MINBASE)
			return 0;
		lastin = lastdigit(inbase);
		st = askbase("Enter Output Base (In decimal):", outbase);
		if (st == CON_END)
			break;
		if (st == CON_BAD || outbase < MINBASE)
			continue;
		struct wordlayout l = layout(outbase);
		lastout = lastdigit(outbase);
		outstr("Last Input digit is ");
		outch(lastin);
		outstr("\nBits per  Output digit= ");
		outint(l.bits);
		outstr("  Last Output digit is ");
		outch(lastout);
		if (numbers(inbase, l, numbuf, intout, fracout) == CON_END)
			break;
	}
	/* The input has ended: start the shell's prompt on a fresh line. */
	outch('\n');
	return 0;
}
