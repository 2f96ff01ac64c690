/*
 * Writes what the module's JavaScript must know of the core, as
 * JSON: where each field of the answer lies in WebAssembly's memory,
 * the alphabet, the limits and the reasons' names.  Built with the same
 * toolchain as the module and run under node as the module is built, so
 * that every number is the wasm32 compiler's own (its size_t is 4 bytes,
 * its int 4) and none is written out by hand.
 */

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "numerals/answer/answer.h"

/* The fields of the answer that the module reads. */
#define ANSWERFIELDS(F) \
	F(why) F(bad) F(badchar) F(inbase) F(outbase) F(layout) F(fails) \
	F(rounded) F(repstart) F(replen) F(over) F(complement) F(exactlen) \
	F(shownlen) F(shown) F(missing) F(nopacked) F(packedlen) \
	F(packedshownlen) F(packedshown) F(intout) F(fracout) F(nfields) \
	F(fields) F(intouthex) F(fracouthex) F(messagelen) F(message) \
	F(exact) F(packed) F(floatparts) F(inexact) F(overflow) \
	F(patternhexlen) F(patternhex) F(fractionhexlen) F(fractionhex) \
	F(quiet) F(payloadhexlen) F(payloadhex) \
	F(floatexactlen) F(floatexact) F(floatrounded) F(floatrepstart) \
	F(floatreplen) F(floatover) F(floatshortestlen) F(floatshortest) \
	F(floaterrorlen) F(floaterror)

static_assert(sizeof(int) == 4 && sizeof(void *) == 4,
    "the module reads ints and pointers of 4 bytes");

int
main(void)
{
	std::printf("{\n\t\"answer\": {\n");
	/* The last field has no comma after it. */
	const char *sep = "";
#define FIELD(name) std::printf("%s\t\t\"%s\": %zu", sep, #name, \
	    offsetof(struct answer, name)), sep = ",\n";
	ANSWERFIELDS(FIELD)
	std::printf("\n\t},\n\t\"layout\": { \"base\": %zu, \"bits\": %zu, "
	    "\"ndigits\": %zu },\n", offsetof(struct wordlayout, base),
	    offsetof(struct wordlayout, bits),
	    offsetof(struct wordlayout, ndigits));
	std::printf("\t\"field\": { \"size\": %zu, \"at\": %zu, \"width\": %zu, "
	    "\"value\": %zu, \"used\": %zu },\n", sizeof(struct field),
	    offsetof(struct field, at), offsetof(struct field, width),
	    offsetof(struct field, value), offsetof(struct field, used));
	std::printf("\t\"maxfields\": %d,\n", MAXFIELDS);
	std::printf("\t\"parts\": { \"sign\": %zu, \"kind\": %zu, "
	    "\"exponent\": %zu },\n", offsetof(struct floatparts, sign),
	    offsetof(struct floatparts, kind),
	    offsetof(struct floatparts, exponent));
	std::printf("\t\"formats\": [");
	for (int f = 0; f < FLOATFORMATS; f++)
		std::printf("%s\"%s\"", f > 0 ? ", " : "", floatformats[f].name);
	std::printf("],\n\t\"classes\": [");
	for (const char *c : classname)
		std::printf("%s\"%s\"", c != classname[0] ? ", " : "", c);
	/* The classes that have a value. */
	std::printf("],\n\t\"valued\": [");
	const int classes = (int)(sizeof classname / sizeof classname[0]);
	for (int k = 0, n = 0; k < classes; k++)
		if (isfinite(k))
			std::printf("%s%d", n++ > 0 ? ", " : "", k);
	std::printf("],\n");
	std::printf("\t\"alphabet\": \"");
	for (int v = 0; v < MAXBASE; v++) {
		char c = digitchar(v);
		std::printf(c == '\\' ? "\\\\" : "%c", c);
	}
	std::printf("\",\n\t\"minbase\": %d,\n\t\"maxbase\": %d,\n"
	    "\t\"maxlen\": %d,\n\t\"maxplaces\": %d,\n\t\"maxwidth\": %d,\n"
	    "\t\"maxbases\": %d,\n\t\"maxgroup\": %d,\n\t\"firstask\": %d,\n"
	    "\t\"reasons\": [", MINBASE, MAXBASE, MAXLEN, MAXPLACES, MAXWIDTH,
	    MAXOUT, MAXGROUP, BADINBASE);
	for (int r = 0; r < REASONS; r++)
		std::printf("%s\"%s\"", r > 0 ? ", " : "", reasonname[r]);
	/* The kinds an error may have, each once: every reason but the note
	 * that a repeat passes the most digits. */
	std::printf("],\n\t\"kinds\": [");
	for (int r = 0, n = 0; r < REASONS; r++) {
		int first = r != LONGREPEAT;
		for (int k = 0; k < r; k++)
			if (std::strcmp(reasonname[k], reasonname[r]) == 0)
				first = 0;
		if (first)
			std::printf("%s\"%s\"", n++ > 0 ? ", " : "",
			    reasonname[r]);
	}
	std::printf("]\n}\n");
	return 0;
}
