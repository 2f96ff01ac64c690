#include "cli.h"

#include <cstring>

#include "console/console.h"

/*
 * --json: a numeral's answer as one JSON object on one line, for a
 * program to read: the numeral and the base it was read in, then either
 * the error that refused it, or a result for each output base.
 */

static void
put(const char *s)
{
	outstr(s);
}

/*
 * The n bytes at s as a JSON string: valid UTF-8 as it stands, each byte
 * that begins no character as U+FFFD, and \u and four hexadecimal digits
 * for the controls, C0 and C1, and the line and paragraph separators,
 * which some readers of JSON take for line ends.
 */
static void
putstring(const char *s, size_t n)
{
	outch('"');
	for (size_t i = 0; i < n;) {
		uint32_t cp = 0;
		int len = utf8char(s + i, n - i, cp);
		char *p = outroom(8);
		if (len == 0) {
			std::memcpy(p, "\xEF\xBF\xBD", 3);
			outdone(p + 3);
			i++;
			continue;
		}
		if (cp == '"' || cp == '\\') {
			*p++ = '\\';
			*p++ = (char)cp;
		} else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||
		    cp == 0x2028 || cp == 0x2029) {
			*p++ = '\\';
			*p++ = 'u';
			p = puthexbyte(p, (unsigned char)(cp >> 8));
			p = puthexbyte(p, (unsigned char)cp);
		} else {
			std::memcpy(p, s + i, (size_t)len);
			p += len;
		}
		outdone(p);
		i += (size_t)len;
	}
	outch('"');
}

/*
 * A key and a number, after a comma unless it is the first: every number
 * here is an int, from -1 up.
 */
static void
putnumber(const char *key, int v)
{
	char buf[INTSHOWN + 8], *p = buf;

	put(key);
	if (v < 0)
		*p++ = '-';
	p = putint(p, v < 0 ? -v : v);
	outmem(buf, (size_t)(p - buf));
}

/* An error or a missing part: its kind, index and message. */
static void
putreasonof(const char *key, int why, int index, const struct answer &a)
{
	put(key);
	put("{\"kind\":\"");
	put(reasonname[why]);
	put("\"");
	if (index != -2)
		putnumber(",\"index\":", index);
	put(",\"message\":");
	putstring(a.message, (size_t)a.messagelen);
	put("}");
}

/* A word in hexadecimal, as a string. */
static void
puthexword(const char *key, const char *hex)
{
	put(key);
	outch('"');
	outmem(hex, 8);
	outch('"');
}

/*
 * Where the digits repeat: from the digit start after the point, length
 * of them; null where they end; or past how many digits they would.
 */
static void
putrepeat(int over, int start, int length)
{
	if (over)
		putnumber(",\"repeat\":{\"over\":", over);
	else if (start < 0) {
		put(",\"repeat\":null");
		return;
	} else {
		putnumber(",\"repeat\":{\"start\":", start);
		putnumber(",\"length\":", length);
	}
	put("}");
}

/* The digits a text is rounded at, or null for every digit. */
static void
putrounded(int rounded)
{
	if (rounded < 0)
		put(",\"rounded\":null");
	else
		putnumber(",\"rounded\":", rounded);
}

/*
 * The float of a numeral under a format: its format, class, sign,
 * exponent (null for a zero, an infinity or a NaN), fraction field and
 * pattern in hexadecimal, and whether it is not the value, and whether
 * it became an infinity past the largest finite.
 */
static void
putfloat(const struct request &r, const struct answer &a)
{
	const struct floatparts &f = a.floatparts;

	put(",\"float\":{\"format\":\"");
	char name[FORMATNAME];
	outmem(name, (size_t)(putformat(name, (int)(r.ask.writefloat != 0 ?
	    r.ask.writefloat : r.ask.readfloat)) - name));
	put("\",\"class\":\"");
	put(classname[f.kind]);
	putnumber("\",\"sign\":", f.sign);
	if (f.kind == FNORMAL || f.kind == FSUBNORMAL)
		putnumber(",\"exponent\":", f.exponent);
	else
		put(",\"exponent\":null");
	put(",\"fraction\":");
	putstring(a.fractionhex, (size_t)a.fractionhexlen);
	if (a.quiet < 0)
		put(",\"quiet\":null,\"payload\":null");
	else {
		put(a.quiet ? ",\"quiet\":true" : ",\"quiet\":false");
		put(",\"payload\":");
		putstring(a.payloadhex, (size_t)a.payloadhexlen);
	}
	put(",\"pattern\":");
	putstring(a.patternhex, (size_t)a.patternhexlen);
	put(",\"exact\":");
	putstring(a.floatexact, (size_t)a.floatexactlen);
	putrounded(a.floatrounded);
	putrepeat(a.floatover, a.floatrepstart, a.floatreplen);
	put(",\"shortest\":");
	putstring(a.floatshortest, (size_t)a.floatshortestlen);
	if (r.ask.writefloat != 0) {
		put(a.inexact ? ",\"inexact\":true" : ",\"inexact\":false");
		put(a.overflow ? ",\"overflow\":true" : ",\"overflow\":false");
		put(",\"error\":");
		if (a.floaterrorlen < 0)
			put("null");
		else
			putstring(a.floaterror, (size_t)a.floaterrorlen);
	}
	put("}");
}

int
jsonline(const struct request &r, struct answer &a)
{
	int errors = 0;

	put("{\"numeral\":");
	putstring(a.numeral.text, a.numeral.len);
	if (a.cut)
		put(",\"cut\":true");
	putnumber(",\"inbase\":", a.inbase);
	if (a.why != NOREASON) {
		putreasonof(",\"error\":", a.why, a.badchar, a);
		put("}\n");
		return 1;
	}
	put(",\"results\":[");
	for (int i = 0; i < r.ask.nout; i++) {
		putnumber(i > 0 ? ",{\"outbase\":" : "{\"outbase\":",
		    (int)r.ask.outbase[i]);
		if (answerbase(i, a) != NOREASON) {
			put(",\"digits\":null,\"rounded\":null,\"repeat\":null,"
			    "\"packed\":null,"
			    "\"intout\":null,\"fracout\":null,\"missing\":null");
			putreasonof(",\"error\":", a.fails, -1, a);
			put("}");
			errors = 1;
			continue;
		}
		put(",\"digits\":");
		putstring(a.exact, (size_t)a.exactlen);
		putrounded(a.rounded);
		putrepeat(a.over, a.repstart, a.replen);
		if (a.missing != NOREASON) {
			put(",\"packed\":null,\"intout\":null,\"fracout\":null");
			putreasonof(",\"missing\":", a.missing, -2, a);
		} else if (a.nopacked) {
			put(",\"packed\":null,\"intout\":null,\"fracout\":null,"
			    "\"missing\":null");
		} else {
			put(",\"packed\":");
			putstring(a.packed, (size_t)a.packedlen);
			puthexword(",\"intout\":", a.intouthex);
			puthexword(",\"fracout\":", a.fracouthex);
			put(",\"missing\":null");
		}
		if (r.ask.writefloat != 0 || r.ask.readfloat != 0)
			putfloat(r, a);
		put("}");
	}
	put("]}\n");
	return errors;
}

void
jsonblank(const struct request &r)
{
	putnumber("{\"numeral\":\"\",\"inbase\":", r.ask.inbase != UNSET ?
	    (int)r.ask.inbase : 10);
	put(",\"results\":[]}\n");
}
