/*
 * Writes what the module's JavaScript must know of the core, as
 * JavaScript: where each field of the answer lies in WebAssembly's memory,
 * the alphabet, the limits and the reasons' names.  Built with the same
 * toolchain as the module and run under node as the module is built, so
 * that every number is the wasm32 compiler's own (its size_t is 4 bytes,
 * its int 4) and none is written out by hand.
 */

#include <cstddef>
#include <cstdio>

#include "numerals/answer/answer.h"
#include "web/marks.h"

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
	std::printf("var C = {\n\tanswer: {\n");
#define FIELD(name) std::printf("\t\t%s: %zu,\n", #name, \
	    offsetof(struct answer, name));
	ANSWERFIELDS(FIELD)
	std::printf("\t},\n\tlayout: { base: %zu, bits: %zu, ndigits: %zu },\n",
	    offsetof(struct wordlayout, base), offsetof(struct wordlayout, bits),
	    offsetof(struct wordlayout, ndigits));
	std::printf("\tfield: { size: %zu, at: %zu, width: %zu, value: %zu, "
	    "used: %zu },\n", sizeof(struct field), offsetof(struct field, at),
	    offsetof(struct field, width), offsetof(struct field, value),
	    offsetof(struct field, used));
	std::printf("\tmaxfields: %d,\n", MAXFIELDS);
	std::printf("\tparts: { sign: %zu, kind: %zu, exponent: %zu },\n",
	    offsetof(struct floatparts, sign), offsetof(struct floatparts, kind),
	    offsetof(struct floatparts, exponent));
	std::printf("\tformats: [");
	for (int f = 0; f < FLOATFORMATS; f++)
		std::printf("%s\"%s\"", f > 0 ? ", " : "", floatformats[f].name);
	std::printf("],\n\tclasses: [");
	for (const char *c : classname)
		std::printf("%s\"%s\"", c != classname[0] ? ", " : "", c);
	/* The classes that have a value. */
	std::printf("],\n\tvalued: [");
	const int classes = (int)(sizeof classname / sizeof classname[0]);
	for (int k = 0, n = 0; k < classes; k++)
		if (isfinite(k))
			std::printf("%s%d", n++ > 0 ? ", " : "", k);
	std::printf("],\n");
	std::printf("\talphabet: \"");
	for (int v = 0; v < MAXBASE; v++) {
		char c = digitchar(v);
		std::printf(c == '\\' ? "\\\\" : "%c", c);
	}
	std::printf("\",\n\tminbase: %d,\n\tmaxbase: %d,\n\tmaxlen: %d,\n"
	    "\tmaxplaces: %d,\n\tmaxwidth: %d,\n\tmaxbases: %d,\n"
	    "\tmaxgroup: %d,\n\tunset: %d,\n\tnotnumber: %d,\n"
	    "\tautogroup: %d,\n\tfirstask: %d,\n\treasons: [", MINBASE,
	    MAXBASE, MAXLEN, MAXPLACES, MAXWIDTH, MAXOUT, MAXGROUP, (int)JSUNSET,
	    (int)JSNOTNUMBER, (int)JSAUTOGROUP, BADINBASE);
	for (int r = 0; r < REASONS; r++)
		std::printf("%s\"%s\"", r > 0 ? ", " : "", reasonname[r]);
	std::printf("]\n};\n");
	return 0;
}
